#pragma once
// LostPanel: the panel that ends a run. The boat's crash end shows it; it shows the run's score and
// the best score (as the run controller stored them) and offers three ways on: revive for a
// rewarded video, restart the run scene, or go home through the home loading scene.
//
//   tw::UIManager::Instance().ShowPanel<tw::LostPanel>();     // the boat, 1 s after a crash
//
// Its Init runs on the panel's first frame, after the crash end has stored this run's scores. One
// revive per crash: a video is asked for only when the boat's revive is still offered, one at a
// time. A revive is reported as done only when the boat has really started to come back; it then
// slides the run controller's end-of-run strip out (trigger "Reset"). If the run goes on by another
// way (a gem revive, which slides the strip out itself), the panel leaves by itself.
#include "engine/core/Ref.h"
#include "game/ui/BasePanel.h"
#include "game/ui/PanelNames.h"

#include <functional>
#include <string>

namespace tw {

class BoatControllers;
class Button;
class Text;

class LostPanel : public BasePanel {
public:
    static constexpr const char* kPanelName = Panels::Lost;
    static constexpr const char* kVideoCell = "buy";
    static constexpr const char* kGameControllerName = "GameController";

    Ref<Button> restartBtn;
    Ref<Button> homeBtn;
    Ref<Button> reviveBtn;
    Ref<Text> Score;
    Ref<Text> BestScore;

    void Init() override;
    void ShowPanel() override;
    void HidePanel(std::function<void()> cellBack) override;
    void Update() override;

    void Revive();
    void Restart();
    void GoHome();

    // A label followed by the floor of `score` as a whole number ("Score: 12").
    static std::string ScoreLine(const std::string& label, float score);

private:
    void OnVideo(bool watched);
    // Revives the boat; false when there is none to revive or it did not start coming back.
    bool ReviveBoat();
    void GiveReviveBack();
    // Sets "Reset" on the run controller's end-of-run animator, when there is one.
    void SlideOutEndOfRun();
    void Leave();
    void BindButton(const Ref<Button>& button, void (LostPanel::*action)(), bool clickSound);

    Ref<BoatControllers> boat;
    bool leaving_ = false;      // a hide has started; the buttons take no more clicks
    bool videoPending_ = false; // a video was asked for and has not answered yet
    bool sawEnded_ = false;     // the boat has been seen crashed or ended while the panel was up
};

} // namespace tw
