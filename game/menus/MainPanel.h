#pragma once
// MainPanel: the home screen, over the idle boat of the run scene. It shows the coins and the
// stamina with the time since the last stamina grant, grants stamina as wall-clock time passes
// while it is shown, starts a run in place for one unit, and opens the other screens.
//
//   tw::UIManager::Instance().ShowPanel<tw::MainPanel>();            // the run scene's start-up
//   tw::UIManager::Instance().GetPanel<tw::MainPanel>()->ChangeCoins(); // a reward panel after a grant
//
// The first main menu of an installation seeds the profile (full stamina, level 1, the refill
// clock at now).
#include "engine/core/Ref.h"
#include "game/menus/PanelClicks.h"
#include "game/profile/StoredKeys.h"
#include "game/ui/BasePanel.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

class Button;
class GameController;
class GameObject;
class Image;
class Text;

class MainPanel : public BasePanel {
public:
    static constexpr const char* kPanelName = "MainPanel";

    Ref<Text> coins;
    Ref<Text> brawns;     // "7/10"
    Ref<Text> brawnsTime; // minutes:seconds since the last grant; shown only below the maximum
    Ref<Button> playOneBtn, playTwoBtn, privacyBtn, moveBtn, settingBtn, coinsBtn, brawnBtn, signBtn, shopBtn,
        turnBtn, packBtn, girdBtn, drawBtn, debugBtn;
    Ref<Image> bgImg;
    std::vector<Ref<GameObject>> sceneEntrance; // switched on or off by the host, by position

    void Init() override;

    // The coin balance as a plain number.
    void ChangeCoins();
    // Stamina as "current/maximum" (never below 0); the timer is shown only below the maximum.
    void ChangeBrawn();

private:
    void FirstLaunch();

    PanelClicks clicks_;
    Ref<GameController> gameController;
    double timeSpan = 0.0; // seconds since the stored grant time, as of the latest frame
    const std::string_view firstValueName = Keys::FirstLaunch.name;
};

} // namespace tw
