// The HUD during a run and the pause panel: texts, pause and resume, restart with and without
// stamina (and right into the next run after the loading scene), home, taps that come too late,
// and the app going to the background.
#include "FrontDoorFixture.h"

#include "engine/audio/AudioListener.h"
#include "engine/input/InputEvents.h"
#include "engine/ui/Text.h"
#include "game/menus/GamePanel.h"
#include "game/menus/GameScene.h"
#include "game/menus/MainPanel.h"
#include "game/menus/PausePanel.h"
#include "game/rewards/BrawnPanel.h"
#include "game/run/ControlTypes.h"
#include "game/ui/MsgPanel.h"

namespace tw::test {
namespace {

// Adds the usual ways into a run, into the pause panel and through a loading scene. Commands()
// empties the host's list, so tests call it once to drop earlier commands and again to see just
// those of the step under test.
class HudAndPause : public FrontDoorFixture {
protected:
    // From a returning player's home screen into a run of `seconds`.
    void IntoRun(int32_t stamina, double seconds = 1.0) {
        // Must come before OpenHome, as it resets the cached stamina. Play then spends one unit,
        // so a run entered with 5 goes on with 4.
        Returning(stamina);
        OpenHome();
        host.Deliver("callImgArr", "none");
        Play();
        Seconds(seconds);
    }
    // Null when no HUD is live; one that is still fading out counts as live.
    GamePanel* Hud() { return Live<GamePanel>(); }
    void Pause() {
        Click("GamePanel/pauseBtn");
        Frames(1);
    }
    // Through the loading scene: its picture answered, its bar filled, the run scene loaded.
    void ThroughLoading() {
        // The load happens at the end of the first frame and the scene starts up on the second, so
        // the picture answer arrives after that.
        Frames(2);
        host.Deliver("callImgArr", "none");
        Seconds(3.5);
        // An ASSERT in a helper leaves just the helper; the calling test goes on.
        ASSERT_EQ(world->activeScene(), "Game");
        // Lets the run scene start up, so that either the menu is shown or the paid restart has
        // begun its run.
        Frames(2);
    }
};

TEST_F(HudAndPause, TheHudShowsTheRunsCoinsAndTheFloorOfTheScore) {
    IntoRun(5, 0.0);
    struct Case {
        Language language;
        float score;
        int coins;
        const char* scoreText;
    };
    // 12.9 shows as 12, not rounded to 13, and a large score is written out in digits without an
    // exponent.
    const Case cases[] = {
        {Language::English, 0.0f, 0, "Score: 0"},
        {Language::English, 12.9f, 3, "Score: 12"},
        {Language::Chinese, 12.9f, 3, "当前分数: 12"},
        {Language::English, 1e9f, 70, "Score: 1000000000"},
    };
    for (const Case& c : cases) {
        LanguageManager::mLanguage = c.language;
        Time::SetTimeScale(0.0f); // the score stays where it is put
        run.boat->score = c.score;
        run.boat->coins = c.coins;
        Frames(1);
        EXPECT_EQ(Hud()->ScoreText->text, c.scoreText);
        EXPECT_EQ(Hud()->CoinsText->text, std::to_string(c.coins));
    }
    // A planted text survives as long as score and coins stay the same, which shows that the HUD
    // compares values before writing.
    Hud()->ScoreText->text = "kept";
    Frames(3);
    EXPECT_EQ(Hud()->ScoreText->text, "kept") << "an unchanged value is not written again";
}

TEST_F(HudAndPause, PauseStopsTimeAndResumeStartsItAtOneEvenAfterAGasBoost) {
    IntoRun(5);
    Commands();
    // Resume does not restore the scale from before the pause: 1.5 comes back as 1.
    Time::SetTimeScale(1.5f); // a gas boost
    Pause();
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(Commands(), (Strings{"ADShowNative 101", "TestADInterstitial "}));
    const float score = run.boat->score;
    Seconds(1.0);
    EXPECT_EQ(run.boat->score, score);

    Hud()->Pause(); // the pause button's work again (the pause panel covers the button itself)
    // A second Pause() sends both commands again but opens no second panel.
    EXPECT_EQ(Commands(), (Strings{"ADShowNative 101", "TestADInterstitial "}));
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(LivePanels(), (Strings{"GamePanel", "PausePanel"}));

    Click("PausePanel/resumeBtn");
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(Commands(), Strings{"ADShowNative 108"});
    // Long enough for the pause panel to fade out and leave the list.
    Seconds(0.6);
    EXPECT_EQ(LivePanels(), Strings{"GamePanel"});
    EXPECT_GT(run.boat->score, score);
}

TEST_F(HudAndPause, RestartSpendsOneUnitAndTheNextRunStartsRightAfterTheLoadingScene) {
    IntoRun(2, 3.0);
    run.boat->AddCoin();
    run.boat->AddCoin();
    Pause();
    Commands();
    Click("PausePanel/restartBtn");
    EXPECT_FALSE(TryClick("PausePanel/restartBtn")) << "a second tap finds the panel leaving";
    EXPECT_FALSE(TryClick("PausePanel/homeBtn"));
    EXPECT_EQ(BrawnManager::Instance().Brawns(), 0);
    EXPECT_EQ(BrawnManager::Instance().Coins(), 2) << "the run's coins are credited";
    EXPECT_EQ(Time::timeScale(), 0.0f) << "held until the loading scene takes the pause panel";
    EXPECT_EQ(world->pendingScene(), "LoadScene");
    EXPECT_EQ(Commands(), Strings{"ADShowNative 108"});

    EXPECT_EQ(Keys::PaidRunOwed.Get(), 1) << "stored with the unit: the run it paid for";
    ThroughLoading();
    EXPECT_EQ(State(), "running") << "no second press, no second spend";
    EXPECT_EQ(BrawnManager::Instance().Brawns(), 0);
    EXPECT_FALSE(Store::Instance().HasKey(Keys::PaidRunOwed.name)) << "the run came";
    EXPECT_FALSE(MainPanel::runWaiting());
    Seconds(0.6);
    EXPECT_EQ(LivePanels(), Strings{"GamePanel"}) << "the menu never showed";
    run.boat->score = 42.5f;
    Frames(1);
    EXPECT_EQ(Hud()->ScoreText->text, "Score: 42") << "the HUD follows the new run's boat";
}

// The app killed in the loading scene: the next launch finds the run paid for and never started.
TEST_F(HudAndPause, AUnitSpentOnARestartThatNeverStartsComesBackAtTheNextLaunch) {
    IntoRun(2, 1.0);
    Pause();
    Click("PausePanel/restartBtn");
    EXPECT_EQ(BrawnManager::Instance().Brawns(), 0);
    MainPanel::StartRunOnNextShow(false); // a new process knows nothing of the restart
    OpenHome();
    EXPECT_EQ(State(), "idle");
    EXPECT_EQ(BrawnManager::Instance().Brawns(), 1);
    EXPECT_EQ(Keys::Brawns.Get(), 1);
    EXPECT_FALSE(Store::Instance().HasKey(Keys::PaidRunOwed.name));
    OpenHome();
    EXPECT_EQ(BrawnManager::Instance().Brawns(), 1) << "given back once";
}

TEST_F(HudAndPause, RestartWithoutStaminaOpensTheStaminaPanelAndTimeStaysStopped) {
    IntoRun(1);
    // The refused restart must leave the pause panel usable, because the same button is pressed
    // again once there is stamina.
    BrawnManager::Instance().SetBrawns(0);
    Pause();
    Click("PausePanel/restartBtn");
    EXPECT_EQ(LivePanels(), (Strings{"GamePanel", "PausePanel", "BrawnPanel"}));
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(world->pendingScene(), "");
    const float score = run.boat->score;
    Seconds(1.0);
    EXPECT_EQ(run.boat->score, score) << "the run does not go on behind two panels";

    // The scripted host grants the video straight away, so 0 becomes 10; the restart below then
    // takes one and leaves 9.
    Click("BrawnPanel/freeBtn"); // a watched video: 10 units, the stamina panel leaves
    Seconds(0.6);
    EXPECT_EQ(BrawnManager::Instance().Brawns(), 10);
    EXPECT_EQ(Time::timeScale(), 0.0f) << "leaving over the pause panel keeps time stopped";
    Click("PausePanel/restartBtn");
    EXPECT_EQ(BrawnManager::Instance().Brawns(), 9);
    EXPECT_EQ(world->pendingScene(), "LoadScene");
}

TEST_F(HudAndPause, HomeSpendsNothingCreditsTheCoinsAndOpensAtTheMenu) {
    IntoRun(3, 2.0);
    run.boat->AddCoin();
    Pause();
    Commands();
    Click("PausePanel/homeBtn");
    EXPECT_FALSE(TryClick("PausePanel/restartBtn"));
    // Once home is chosen this sends nothing, unlike a repeated Pause() during a pause: the list
    // below holds the home command alone.
    Hud()->Pause(); // nor does the HUD open the panel again
    EXPECT_EQ(Commands(), Strings{"ADShowNative 106"});
    EXPECT_EQ(world->pendingScene(), "LoadHomeScene");
    EXPECT_EQ(BrawnManager::Instance().Coins(), 1);
    ThroughLoading();
    EXPECT_EQ(State(), "idle");
    // Play took one of the 3 units and going home takes none.
    EXPECT_EQ(BrawnManager::Instance().Brawns(), 2);
    Seconds(0.6);
    EXPECT_EQ(LivePanels(), Strings{"MainPanel"});
}

// Play pressed while the HUD of the run before is still fading out after a restart.
TEST_F(HudAndPause, AQuickPlayAfterARestartKeepsTheHudForTheWholeRun) {
    IntoRun(5);
    OpenHome(); // the run controller's restart: the run scene again, the HUD fading out
    // OpenHome runs three frames, far less than the fade-out needs, so the old HUD is still there
    // when play is pressed.
    ASSERT_NE(Hud(), nullptr);
    Play();
    // Longer than the fade-out: if play did not call it off, the HUD would be gone by now.
    Seconds(2.0);
    ASSERT_NE(Hud(), nullptr);
    // A live panel can still be inactive, so being in the list is not enough.
    EXPECT_TRUE(Hud()->gameObject().activeSelf());
    EXPECT_NE(Hud()->ScoreText->text, "Score: 0");
    EXPECT_EQ(State(), "running");
}

TEST_F(HudAndPause, GoingToTheBackgroundMidRunPausesAsTheButtonWould) {
    Returning(5);
    OpenHome();
    // No run is going on here, so no pause panel may open over the menu.
    AppLifecycle::SetBackground(true); // at the home screen: nothing
    AppLifecycle::SetBackground(false);
    EXPECT_EQ(LivePanels(), Strings{"MainPanel"});

    Play();
    Seconds(1.0);
    Commands();
    // The pause happens inside this call; the checks follow without a frame in between.
    AppLifecycle::SetBackground(true);
    EXPECT_EQ(LivePanels(), (Strings{"GamePanel", "PausePanel"}));
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(Commands(), (Strings{"ADShowNative 101", "TestADInterstitial "}));
    AppLifecycle::SetBackground(false);
    // This path does nothing when already paused, whereas calling Pause() directly would send its
    // commands again.
    AppLifecycle::SetBackground(true); // already paused: nothing more
    EXPECT_EQ(Commands(), Strings{});
    AppLifecycle::SetBackground(false);
    EXPECT_EQ(Time::timeScale(), 0.0f) << "coming back leaves the pause panel up";
}

// The system may end the app while it is in the background: the run's coins so far are credited
// then, and what the run pays later is only the rest.
TEST_F(HudAndPause, GoingToTheBackgroundCreditsTheRunsCoinsAndTheRunPaysOnlyTheRest) {
    IntoRun(5, 1.0);
    run.boat->AddCoin();
    run.boat->AddCoin();
    AppLifecycle::SetBackground(true);
    EXPECT_EQ(Keys::Coins.Get(), 2);
    AppLifecycle::SetBackground(false);
    AppLifecycle::SetBackground(true); // again, with nothing new
    AppLifecycle::SetBackground(false);
    EXPECT_EQ(Keys::Coins.Get(), 2);
    Frames(1); // the pause panel the background opened
    run.boat->AddCoin();
    Click("PausePanel/homeBtn");
    EXPECT_EQ(Keys::Coins.Get(), 3) << "each coin once";
}

TEST_F(HudAndPause, TheHudsSettingsAndSidebarButtons) {
    IntoRun(5);
    // The sidebar button is hidden until the host reports a side bar, so this answer has to come
    // before the click on it.
    host.Deliver("callChannel", R"({"showSideCard":true})");
    Frames(1);
    Commands();
    Click("GamePanel/settingBtn");
    EXPECT_EQ(Commands(), Strings{"TestADShowNative 101"});
    UIManager::Instance().HidePanel("SettingPanel");
    Seconds(0.6);
    // Drops whatever the settings panel sent while leaving, so the next check sees the sidebar
    // button's command alone.
    Commands();
    Click("GamePanel/sidebarBrn");
    EXPECT_EQ(Commands(), Strings{"ADShowNative 108"});
    Frames(1);
    Click("SidebarPanel/okBtm");
    EXPECT_EQ(Commands(), Strings{"onShowSideCardView "});
    Seconds(0.6);
    EXPECT_EQ(LivePanels(), Strings{"GamePanel"});
}

TEST_F(HudAndPause, TheSidebarOfferShowsOnlyWhereTheHostHasASideBar) {
    IntoRun(5);
    EXPECT_FALSE(Hud()->sidebarBrn->gameObject().activeSelf());
    host.Deliver("callChannel", R"({"showSideCard":true})");
    // The HUD gets a frame to take up the host's answer.
    Frames(1);
    EXPECT_TRUE(Hud()->sidebarBrn->gameObject().activeSelf());
}

TEST_F(HudAndPause, AStartUpThatOpensIntoPlayShowsTheHudAndTheMessage) {
    for (Language language : {Language::English, Language::Chinese}) {
        LanguageManager::mLanguage = language;
        World::RegisterScene("Level", [this] {
            run = BuildMiniRun();
            CreateGameObject("GameScene").AddComponent<GameScene>();
        });
        world->LoadScene("Level");
        Frames(1);
        EXPECT_EQ(LivePanels(), Strings{"GamePanel"}) << "at creation";
        Frames(1);
        EXPECT_EQ(LivePanels(), (Strings{"GamePanel", "MsgPanel"}));
        EXPECT_EQ(Live<MsgPanel>()->message->text, language == Language::Chinese
                                                       ? "寻找逃离地点!尽快逃出这里!"
                                                       : "Find a place to escape! Get out of here!");
        UIManager::Instance().HidePanel<MsgPanel>();
        UIManager::Instance().HidePanel<GamePanel>();
        Seconds(0.6);
    }
}

// The hint names the control the boat takes, in the current language, and stays until the player
// has steered; then it goes for good (the stored flag), also for the next run.
TEST_F(HudAndPause, TheSteerHintShowsTheControlInUseUntilThePlayerSteersOnce) {
    IntoRun(5, 0.2);
    auto hint = [&] { return &Hud()->transform().Find("steerHint/hint")->gameObject(); };
    auto words = [&] { return hint()->transform().Find("label")->gameObject().GetComponent<Text>()->text; };
    struct Case {
        ControlTypes control;
        Language language;
        const char* words;
    };
    const Case cases[] = {
        {ControlTypes::Keyboard, Language::English, "Steer with the arrow keys"},
        {ControlTypes::TapControls, Language::English, "Tap the left or right half to steer"},
        {ControlTypes::Accelerometer, Language::English, "Tilt the phone to steer"},
        {ControlTypes::TapControls, Language::Chinese, "点击屏幕左半边或右半边转向"},
    };
    for (const Case& c : cases) {
        LanguageManager::mLanguage = c.language;
        run.boat->controlType = c.control;
        Frames(1);
        ASSERT_TRUE(hint()->activeInHierarchy());
        EXPECT_EQ(words(), c.words);
    }
    LanguageManager::mLanguage = Language::English;
    run.boat->controlType = ControlTypes::Keyboard;
    EXPECT_EQ(Keys::SteerHintDone.Get(), 0);
    InputEvents::KeyDown(Key::Left);
    Seconds(0.5);
    InputEvents::KeyUp(Key::Left);
    Frames(1);
    EXPECT_FALSE(hint()->activeInHierarchy());
    EXPECT_EQ(Keys::SteerHintDone.Get(), 1);

    Pause();
    Click("PausePanel/restartBtn");
    ThroughLoading();
    ASSERT_NE(Hud(), nullptr);
    Seconds(0.5);
    EXPECT_FALSE(hint()->activeInHierarchy()) << "the next run shows no hint";
}

} // namespace
} // namespace tw::test
