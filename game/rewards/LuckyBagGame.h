#pragma once
// LuckyBagGame: what the two lucky-bag games (the prop game FDPanel and the bag rain FDYPanel)
// share: whether one is open, the game's own clock, the launchers' tags, the wobbling picture and
// the late close button, and the prize a watched video pays.
//
//   if (tw::LuckyBagGame::IsOpen()) return;   // one game at a time
//   for (double left = 1.0; !tw::LuckyBagGame::WaitDone(left);) {   // one second of play
//       co_await tw::NextFrame();
//       left -= tw::LuckyBagGame::PlayTime(tw::HoldKind::BagRain);
//   }
//   tw::LuckyBagGame::GetReward();            // after a watched video, with or without a panel
//
// A game runs on real time, since it holds the run itself, but it waits while something else
// holds the run (the pause panel in front of it, the app in the background).
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/ui/RunHold.h"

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
    static constexpr double kWaitTolerance = 1e-7; // seconds, as the routine scheduler's

    // A launcher or a panel of either game is alive (a closing panel counts until it is gone).
    static bool IsOpen();
    // The game's clock: this frame's real time, or 0 while a hold of another kind than the game's
    // own is taken.
    static double PlayTime(HoldKind own);
    // A wait of `left` seconds on that clock is over (with the scheduler's tolerance, so a wait of
    // whole frames ends on its last frame as a real-time wait does).
    static bool WaitDone(double left);
    static void DestroyTagged(std::string_view tag);
    // Draws a prize (0 to 5), grants it and shows the tip.
    static void GetReward();

    // The picture shows, its first child pops in and then swings back and forth for ever (real time).
    static Routine PictureRoutine(Ref<GameObject> picture);
    // The close button waits at scale 0 for `wait` seconds, then bounces in over `pop` (real time).
    static Routine CloseButtonRoutine(Ref<Button> close, double wait, float pop);
};

} // namespace tw
