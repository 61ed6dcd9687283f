#pragma once
// PausePanel: holds the run still (RunHolds) and offers restart, home and resume. Resume gives the
// hold back; restart and home keep it until the loading scene hides the panel, so the run does not
// move in between.
//
//   tw::UIManager::Instance().ShowPanel<tw::PausePanel>();   // the HUD's pause button
//
// Restart costs one stamina unit, checked first: without stamina the stamina panel opens over this
// one and the run stays held. With stamina the unit is spent here and the run starts right after
// the loading scene, without a second spend at the home screen. Restart and home credit the coins
// the run has picked up so far. Once either has begun, the panel takes no more taps.
#include "engine/core/Ref.h"
#include "game/ui/BasePanel.h"
#include "game/ui/PanelClicks.h"
#include "game/ui/PanelNames.h"
#include "game/ui/RunHold.h"

#include <functional>

namespace tw {

class BoatControllers;
class Button;

class PausePanel : public BasePanel {
public:
    static constexpr const char* kPanelName = Panels::Pause;

    Ref<Button> restartBtn;
    Ref<Button> homeBtn;
    Ref<Button> resumeBtn;

    void Init() override;
    void ShowPanel() override;
    void HidePanel(std::function<void()> cellBack) override;

    void Restart();
    void GoHome();
    void Resume();

    // A restart or home has begun: the run is being left.
    bool leaving() const { return leaving_; }

private:
    BoatControllers* Boat();
    void CreditRunCoins();

    PanelClicks clicks_;
    Ref<BoatControllers> boat;
    bool leaving_ = false;
    RunHold hold_{HoldKind::Pause};
};

} // namespace tw
