#pragma once
// FDPanel: the prop game the host launches with "Random props". One of four pictures (a lucky bag,
// a gift box, a balloon, a fortune-stick shaker) wobbles on screen; the player taps fast enough to
// fill a bar that drains by itself (one tap per second). A full bar asks the host for a video and
// closes the game at once; a watched video pays a random prize of coins or stamina on the tip panel.
// The game holds the run behind it while open (RunHolds); while something else holds the run too
// (the pause panel, the app in the background) the bar stops draining.
//
//   // FDScene (on the "FD" launcher) shows it; nothing else does.
//   tw::UIManager::Instance().ShowPanel<tw::FDPanel>();
//
// The close button appears after 5 s. Closing destroys the launcher and gives the hold back. The
// video's answer pays without the panel.
#include "engine/core/Ref.h"
#include "game/rewards/TapGauge.h"
#include "game/ui/BasePanel.h"
#include "game/ui/PanelClicks.h"
#include "game/ui/PanelNames.h"
#include "game/ui/RunHold.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace tw {

class Button;
class GameObject;
class Slider;
class Text;

class FDPanel : public BasePanel {
public:
    static constexpr const char* kPanelName = Panels::FD;
    static constexpr const char* kVideoCell = "Random props";
    static constexpr int kVariants = 4;

    std::vector<Ref<GameObject>> FdTypeObj; // the four pictures by variant
    Ref<Button> closeBtn;
    Ref<Button> openBtn; // the tap button
    Ref<Text> fdBtnText;
    Ref<Text> fdContext;
    Ref<Slider> fdSlider;

    void Init() override;
    void ShowPanel() override;
    void HidePanel(std::function<void()> cellBack) override;

    void onBtn();  // one tap
    void onDele(); // closes the game
    static void OnVideo(bool watched);

    // The instruction line and the tap button's label of variant `index` in the current language.
    static std::string Instruction(int index);
    static std::string ButtonLabel(int index);

    int32_t variant() const { return fdIndex; }
    const TapGauge& gauge() const { return gauge_; }
    bool Playing() const;

private:
    void Close();
    Routine DrainRoutine();
    void ShowProgress();

    PanelClicks clicks_;
    TapGauge gauge_;          // btnNum and btnMax
    int32_t closeBtnTime = 5; // seconds before the close button shows
    int32_t fdIndex = 0;
    bool closing_ = false;
    RunHold hold_{HoldKind::PropGame};
};

} // namespace tw
