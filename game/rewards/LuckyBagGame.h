#pragma once
// LuckyBagGame: what the two lucky-bag games (the prop game FDPanel and the bag rain FDYPanel)
// share: whether one is open, the time scale a closing game leaves behind, the launchers' tags,
// the wobbling picture and the late close button, and the prize a watched video pays.
//
//   if (tw::LuckyBagGame::IsOpen()) return;   // one game at a time
//   tw::LuckyBagGame::ResumeTime();           // 0 while the pause panel is up, else 1
//   tw::LuckyBagGame::GetReward();            // after a watched video, with or without a panel
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <string_view>

namespace tw {

class Button;
class GameObject;

class LuckyBagGame {
public:
    static constexpr const char* kPropsTag = "FD";
    static constexpr const char* kRainTag = "FDY";
    static constexpr const char* kTapSound = "Sounds/FDBtn";
    static constexpr const char* kVideoLine = "请求视频，需要制定类型 JOperate.LBR或JOperate.RP";
    static constexpr double kPictureDelay = 0.1; // real time
    static constexpr float kPicturePop = 0.3f;
    static constexpr float kPictureSwing = 20.0f; // degrees
    static constexpr float kPictureSwingTime = 0.3f;

    // A launcher or a panel of either game is alive (a closing panel counts until it is gone).
    static bool IsOpen();
    // Time scale 0 when the pause panel is live, else 1.
    static void ResumeTime();
    static void DestroyTagged(std::string_view tag);
    // Draws a prize (0 to 5), grants it, leaves the time scale as ResumeTime does and shows the tip.
    static void GetReward();

    // The picture shows, its first child pops in and then swings back and forth for ever (real time).
    static Routine PictureRoutine(Ref<GameObject> picture);
    // The close button waits at scale 0 for `wait` seconds, then bounces in over `pop` (real time).
    static Routine CloseButtonRoutine(Ref<Button> close, double wait, float pop);
};

} // namespace tw
