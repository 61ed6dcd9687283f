#pragma once
// GamePanel: the heads-up display of a run — the run's coins and score, and the pause, settings
// and sidebar buttons (the sidebar only where the host has a side bar). The main menu's play button shows it.
//
//   tw::UIManager::Instance().ShowPanel<tw::GamePanel>();
//
// A text is rewritten only when its value changes. While a run is under way, the app going to the
// background opens the pause panel as the pause button does.
#include "engine/core/Ref.h"
#include "game/ui/BasePanel.h"
#include "game/ui/PanelClicks.h"
#include "game/ui/PanelNames.h"

#include <cstdint>
#include <functional>
#include <string>

namespace tw {

class BoatControllers;
class Button;
class Text;
struct ChannelObj;

class GamePanel : public BasePanel {
public:
    static constexpr const char* kPanelName = Panels::Game;

    Ref<Button> pauseBtn;
    Ref<Button> settingBtn;
    Ref<Button> sidebarBrn;
    Ref<Text> CoinsText;
    Ref<Text> ScoreText; // label and the floor of the score

    void Init() override;
    // Shows the panel at once (no pop-in), ending a hide still under way.
    void ShowPanel() override;
    void HidePanel(std::function<void()> cellBack) override;
    void Update() override;

    // The pause button's work: opens the pause panel unless a restart or home has begun there.
    void Pause();

    // A run is under way: the HUD is up and its boat has started and not crashed, or is reviving (a
    // paused or otherwise held run still counts). What opens over such a run holds it (RunHolds).
    static bool RunUnderWay();

private:
    void Setting();
    void Sidebar();
    void FindBoat();
    void WriteTexts();
    void OnBackground(bool background);
    bool UnderWay() const;
    void OnChannel(const ChannelObj& info);

    PanelClicks clicks_;
    Ref<BoatControllers> boat;
    int32_t shownCoins_ = INT32_MIN;
    int64_t shownScore_ = INT64_MIN;
    bool shownChinese_ = false;
};

} // namespace tw
