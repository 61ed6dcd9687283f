// Taps in any order, at any time: every button of the front door and the reward screens pressed at random over
// eight minutes of play, with host answers coming late, twice or not at all, crashes and the app going
// to the background. Nothing may break: the stamina never goes below zero, time runs at 0, 1 or
// 1.5, every live panel is one of a kind, and a run going on has its HUD.
#include "FrontDoorFixture.h"

#include "engine/core/Random.h"
#include "game/menus/GamePanel.h"
#include "game/menus/PausePanel.h"
#include "game/run/Autopilot.h"

#include <set>

namespace tw::test {
namespace {

class FrontDoorMonkey : public FrontDoorFixture {};

TEST_F(FrontDoorMonkey, RandomTapsAndRepliesBreakNothing) {
    const char* buttons[] = {
        "MainPanel/playOneBtn",
        "MainPanel/playTwoBtn",
        "MainPanel/coinsBtn",
        "MainPanel/brawnBtn",
        "MainPanel/settingBtn",
        "MainPanel/shopBtn",
        "MainPanel/turnBtn",
        "MainPanel/signBtn",
        "GamePanel/pauseBtn",
        "GamePanel/settingBtn",
        "PausePanel/resumeBtn",
        "PausePanel/restartBtn",
        "PausePanel/homeBtn",
        "BrawnPanel/freeBtn",
        "BrawnPanel/noBtn",
        "GetCoinsPanel/freeBtn",
        "GetCoinsPanel/noBtn",
        "SettingPanel/closeBtn",
        "SettingPanel/musicCloseBtn",
        "SettingPanel/musicOpenBtn",
        "MsgPanel/okBtm",
        "LostPanel/reviveBtn",
        "LostPanel/restartBtn",
        "LostPanel/homeBtn",
        "Shop/backBtn",
        "SignPanel/form/closeBtn",
        "TurnPanel/form/closeBtn",
        "TurnPanel/form/coinDrawBtn",
        "GirdPanel/form/closeBtn",
        "GirdPanel/form/freeBtn",
        "TipsPanel/getBtn",
    };
    const char* replies[][2] = {{"callMsg", "ok"},
                                {"callFail", "no"},
                                {"callImgArr", "none"},
                                {"callChannel", R"({"showExit":false,"showSideCard":true})"}};
    Random::Seed(2026);
    host.SetVideoPolicy(ScriptedHost::VideoPolicy::Hold);
    Returning(2);
    OpenHome();
    int taps = 0, runs = 0;
    bool wasRunning = false;
    for (int frame = 0; frame < 60 * 480; ++frame) {
        const int roll = Random::Range(0, 100);
        if (roll < 6 && TryClick(buttons[Random::Range(0, int(std::size(buttons)))])) ++taps;
        if (roll == 7) {
            const auto& r = replies[Random::Range(0, int(std::size(replies)))];
            host.Deliver(r[0], r[1]);
        }
        if (roll == 8 && world->activeScene() == "Game" && run.boat && State() == "running") Hit(run);
        if (roll == 9) AppLifecycle::SetBackground(Random::Range(0, 2) == 0);
        Frames(1);

        const int32_t stamina = BrawnManager::Instance().Brawns();
        ASSERT_GE(stamina, 0) << "frame " << frame;
        const float scale = Time::timeScale();
        ASSERT_TRUE(scale == 0.0f || scale == 1.0f || scale == 1.5f) << scale;
        std::set<std::string> names;
        for (auto& p : UIManager::Instance().LivePanels()) {
            ASSERT_TRUE(names.insert(p.name).second) << p.name;
        }
        const bool running = world->activeScene() == "Game" && run.boat && State() == "running";
        if (running && !wasRunning) ++runs;
        if (running && scale != 0.0f) {
            ASSERT_TRUE(UIManager::Instance().IsLive<GamePanel>()) << "frame " << frame;
        }
        wasRunning = running;
    }
    EXPECT_GT(taps, 50);
    EXPECT_GE(runs, 2); // two stamina units to start with; more only from a granted video
}

} // namespace
} // namespace tw::test
