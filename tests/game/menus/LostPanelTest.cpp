// The run-over panel over a small run scene: the crash end shows it with the stored scores; revive
// for a video (watched, not watched, and the cases where it cannot or must not revive), restart,
// home, and the panel leaving when the run goes on by a gem revive.
#include "../run/RunFixture.h"
#include "PanelProbes.h"

#include "engine/core/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UISystem.h"
#include "game/content/menus/MenuContent.h"
#include "game/content/ui/Kit.h"
#include "game/content/ui/UiContent.h"
#include "game/host/HostBridge.h"
#include "game/host/ScriptedHost.h"
#include "game/menus/LostPanel.h"
#include "game/ui/BKMusic.h"
#include "game/ui/UIManager.h"

#include <cmath>
#include <limits>

namespace tw::test {
namespace {

using Strings = std::vector<std::string>;

const std::string kFailAlert = "ADShowAlert No reward this time";
const std::string kSuccessAlert = "ADShowAlert Revived!";

class LostPanelTest : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        RunHooks::Get().showLostPanel = nullptr; // the real panel manager
        Resources::SetRoot(TW_ASSETS_DIR);
        bridge = std::make_unique<HostBridge>(host);
        RegisterUiTemplates();
        RegisterUiScenes();
        RegisterMenuContent();
        World::RegisterScene("Game", [this] {
            run = BuildMiniRun();
            CreateGameObject("Music").AddComponent<BKMusic>();
        });
        LoadGame();
    }
    void TearDown() override {
        RunFixture::TearDown();
        bridge.reset();
    }

    // A fresh run scene; a panel left from before is hidden first (it would outlive the scene).
    void LoadGame() {
        if (UIManager::Instance().IsLive<LostPanel>()) {
            UIManager::Instance().HidePanel<LostPanel>();
            Seconds(0.6);
        }
        world->LoadScene("Game");
        Frames(1);
        host.TakeCommands();
        Log::Clear();
    }

    // Starts the run, hits an obstacle after `runFrames` and waits until the panel's first frame.
    void CrashAndShow(int runFrames = 30) {
        run.gc->StartTheGame();
        Frames(runFrames);
        Hit(run);
        Seconds(1.0);
        Frames(2);
    }

    LostPanel* Panel() {
        return UIManager::Instance().IsLive<LostPanel>() ? UIManager::Instance().GetPanel<LostPanel>() : nullptr;
    }
    std::string State() {
        BoatStatus s;
        run.boat->FillStatus(s);
        return s.state;
    }
    Strings Commands() { return HostCommandsSeen(host); }
    Strings Sounds() { return SoundsPlaying(*world); }
    void Click(const char* path) {
        std::string error;
        ASSERT_TRUE(world->GetSystem<UISystem>()->Click(path, &error)) << path << ": " << error;
    }

    ScriptedHost host;
    std::unique_ptr<HostBridge> bridge;
    MiniRun run;
};

TEST(LostPanelScoreLine, TheFloorOfTheScoreAsAWholeNumber) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::pair<float, const char*> cases[] = {
        {0.0f, "0"},  {0.4f, "0"},   {0.999f, "0"},          {12.99f, "12"}, {20.0f, "20"},
        {-0.0f, "0"}, {-0.5f, "-1"}, {1e10f, "10000000000"}, {inf, "0"},     {nan, "0"},
    };
    for (auto [score, digits] : cases)
        EXPECT_EQ(LostPanel::ScoreLine("Score: ", score), std::string("Score: ") + digits) << score;
}

// Each row is one crash end: the language, how long the run lasted, the best stored before it.
TEST_F(LostPanelTest, TheCrashEndShowsThePanelAndItsTextsShowTheStoredScores) {
    struct Case {
        Language language;
        int runFrames;
        float storedBest;
        const char* score;
        const char* best;
    };
    const Case cases[] = {
        {Language::English, 90, 200.0f, "Score: 12", "Best: 200"},  // best not beaten: the stored one
        {Language::Chinese, 1, 0.0f, "当前分数: 0", "最高分数: 0"}, // a score below 1
    };
    for (const Case& c : cases) {
        LanguageManager::mLanguage = c.language;
        Keys::BestScore.Set(c.storedBest);
        LoadGame();
        run.gc->StartTheGame();
        Frames(c.runFrames);
        Hit(run);
        Seconds(1.0);
        ASSERT_NE(Panel(), nullptr);
        EXPECT_EQ(Commands(), (Strings{"TestADShowNative 104", "onReqOperate 2"}));
        EXPECT_EQ(Sounds(), Strings{"Sounds/Lost"});
        Frames(1);
        EXPECT_EQ(Panel()->Score->text, c.score);
        EXPECT_EQ(Panel()->BestScore->text, c.best);
        EXPECT_EQ(Keys::NowScore.Get(), run.boat->score);
        EXPECT_EQ(State(), "ended");
    }
}

// The panel's card, the run controller's strip and the boat's own label all show the floor of the
// run's score, also when the stored best was damaged.
TEST_F(LostPanelTest, EveryPlaceThatShowsTheScoreShowsTheSameNumber) {
    struct Case {
        float score;
        float storedBest;
        const char* panel;
        const char* panelBest;
        const char* strip;
        const char* stripBest;
    };
    const Case cases[] = {
        {6.7f, 2.0f, "Score: 6", "Best: 6", "SCORE : 6", "BEST : 6"},
        {6.7f, 30.5f, "Score: 6", "Best: 30", "SCORE : 6", "BEST : 30"},
        {6.7f, std::numeric_limits<float>::quiet_NaN(), "Score: 6", "Best: 6", "SCORE : 6", "BEST : 6"},
    };
    for (const Case& c : cases) {
        Keys::BestScore.Set(c.storedBest);
        LoadGame();
        auto& label = CreateGameObject("BoatScore").AddComponent<Text>();
        run.boat->scoreText = &label;
        run.gc->StartTheGame();
        Frames(1);
        run.boat->score = c.score - run.scroller->speed / 60.0f; // the next frame adds one frame's distance
        Frames(1);
        Hit(run);
        Seconds(1.0);
        Frames(1);
        ASSERT_NE(Panel(), nullptr);
        EXPECT_EQ(Panel()->Score->text, c.panel);
        EXPECT_EQ(Panel()->BestScore->text, c.panelBest);
        EXPECT_EQ(run.gc->scoreText->text, c.strip);
        EXPECT_EQ(run.gc->bestText->text, c.stripBest);
        EXPECT_EQ(label.text, "Score: 6");
    }
}

TEST_F(LostPanelTest, AVideoNotWatchedOnlyTellsThePlayerAndTheReviveCanBePressedAgain) {
    run.uiAnimator->SetEnabled(true);
    CrashAndShow();
    host.TakeCommands();
    host.SetVideoPolicy(ScriptedHost::VideoPolicy::Fail);
    for (int attempt = 0; attempt < 2; ++attempt) {
        Click("LostPanel/reviveBtn");
        Frames(1);
        EXPECT_EQ(Commands(), (Strings{"TestADShowVideo buy", kFailAlert}));
        EXPECT_NE(Panel(), nullptr);
        EXPECT_EQ(State(), "ended");
        EXPECT_EQ(run.uiAnimator->currentState(), "Shown"); // the end-of-run strip stays
    }
    for (const std::string& s : Sounds()) EXPECT_NE(s, "Sounds/Button"); // the revive has no click sound
}

TEST_F(LostPanelTest, AWatchedVideoRevivesTheBoatOnceAndThePanelAndTheStripLeaveEveryTime) {
    run.uiAnimator->SetEnabled(true);
    for (int crash = 0; crash < 2; ++crash) {
        if (crash == 0)
            CrashAndShow();
        else {
            Hit(run);
            Seconds(1.0);
            Frames(2);
        }
        ASSERT_NE(Panel(), nullptr) << crash;
        ASSERT_EQ(run.uiAnimator->currentState(), "Shown") << crash;
        const float crashScore = run.boat->score;
        const float crashSpeed = run.scroller->holdUpSpeed;
        host.TakeCommands();
        Log::Clear();
        Click("LostPanel/reviveBtn");
        Frames(1);
        EXPECT_EQ(Commands(), (Strings{"TestADShowVideo buy", kSuccessAlert, "ADShowNative 108"}));
        EXPECT_EQ(Time::timeScale(), 1.0f);
        EXPECT_EQ(State(), "reviving");
        EXPECT_EQ(run.uiAnimator->currentState(), "Hidden") << crash; // "Reset" slid the strip out
        Seconds(0.6);
        EXPECT_EQ(Panel(), nullptr);
        EXPECT_EQ(Lines(), Strings{"删除面板"});
        Seconds(1.5);
        EXPECT_EQ(State(), "running");
        EXPECT_TRUE(run.boat->isShielded());
        EXPECT_GT(run.boat->score, crashScore);
        EXPECT_LT(run.boat->score, crashScore + 0.15f * run.scroller->speed); // on from where it stopped, ~0.1 s ago
        EXPECT_GE(run.scroller->holdUpSpeed, crashSpeed);
        Seconds(3.0); // the revive shield runs out before the next hit
    }
}

TEST_F(LostPanelTest, ABoatThatCannotComeBackIsNotReportedRevived) {
    Destroy(run.boatAnimator); // without its animator the boat's revive does nothing
    run.uiAnimator->SetEnabled(true);
    Frames(1);
    CrashAndShow();
    host.TakeCommands();
    Log::Clear();
    Click("LostPanel/reviveBtn");
    Frames(1);
    EXPECT_EQ(Commands(), (Strings{"TestADShowVideo buy", kFailAlert}));
    EXPECT_EQ(Warnings(), Strings{"LostPanel: the boat did not revive"});
    EXPECT_NE(Panel(), nullptr);
    EXPECT_EQ(State(), "ended");
    EXPECT_EQ(run.uiAnimator->currentState(), "Shown");
}

// The boat gone before the press (no video is asked for) or while the video plays.
TEST_F(LostPanelTest, WithoutABoatNothingIsRevivedAndNothingBreaks) {
    for (bool beforePress : {true, false}) {
        LoadGame();
        CrashAndShow();
        host.TakeCommands();
        Log::Clear();
        host.SetVideoPolicy(ScriptedHost::VideoPolicy::Hold);
        if (beforePress) {
            Destroy(&run.boat->gameObject());
            Frames(1);
        }
        Click("LostPanel/reviveBtn");
        if (!beforePress) {
            Destroy(&run.boat->gameObject());
            Frames(1);
            host.Deliver("callMsg", "ok");
        }
        Frames(1);
        const Strings expected = beforePress ? Strings{kFailAlert} : Strings{"TestADShowVideo buy", kFailAlert};
        EXPECT_EQ(Commands(), expected) << beforePress;
        EXPECT_EQ(Warnings(), Strings{"LostPanel: no boat to revive"}) << beforePress;
        EXPECT_NE(Panel(), nullptr);
    }
}

TEST_F(LostPanelTest, RestartReloadsTheRunSceneAndSpendsNoStamina) {
    BrawnManager::Instance().AddBrawns(4);
    const int stamina = BrawnManager::Instance().Brawns();
    CrashAndShow();
    Ref<GameController> oldController = run.gc; // a new one may take its freed memory: compare by handle
    host.TakeCommands();
    Log::Clear();
    Click("LostPanel/restartBtn");
    EXPECT_EQ(Commands(), (Strings{"ADShowNative 108", "ADShowNative 108"}));
    EXPECT_EQ(Lines(), Strings{"Rstart1"});
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(world->pendingScene(), "Game");
    Frames(1);
    EXPECT_FALSE(oldController); // a fresh run scene
    EXPECT_TRUE(Ref<GameController>(run.gc));
    EXPECT_EQ(State(), "idle");
    Seconds(0.6);
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_EQ(BrawnManager::Instance().Brawns(), stamina);
}

// The run controller's restart (a fade into the same scene) takes the panel away with the run.
TEST_F(LostPanelTest, TheRunControllersRestartLeavesNoPanelOverTheNewRun) {
    RunHooks::Get().fade = nullptr; // the real scene fader
    CrashAndShow();
    Ref<GameController> oldController = run.gc; // a new one may take its freed memory: compare by handle
    run.gc->Restart();
    Seconds(3.0);
    EXPECT_FALSE(oldController); // a fresh run scene
    EXPECT_TRUE(Ref<GameController>(run.gc));
    EXPECT_EQ(world->activeScene(), "Game");
    EXPECT_EQ(State(), "idle");
    EXPECT_EQ(Panel(), nullptr);
}

TEST_F(LostPanelTest, HomeGoesThroughTheHomeLoadingSceneAndSpendsNoStamina) {
    BrawnManager::Instance().AddBrawns(4);
    const int stamina = BrawnManager::Instance().Brawns();
    CrashAndShow();
    host.TakeCommands();
    Click("LostPanel/homeBtn");
    EXPECT_EQ(Commands(), (Strings{"ADShowNative 108", "ADShowNative 106"}));
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(world->pendingScene(), "LoadHomeScene");
    ASSERT_FALSE(Sounds().empty());
    EXPECT_EQ(Sounds().back(), "Sounds/Button");
    Frames(1);
    EXPECT_EQ(world->activeScene(), "LoadHomeScene");
    Seconds(0.6);
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_EQ(BrawnManager::Instance().Brawns(), stamina);
}

// Restart pressed while a video plays: its answer, during the fade-out or after the panel is gone,
// changes nothing.
TEST_F(LostPanelTest, AVideoAnswerAfterThePanelWasLeftChangesNothing) {
    for (int framesToAnswer : {1, 40}) {
        LoadGame();
        CrashAndShow();
        host.SetVideoPolicy(ScriptedHost::VideoPolicy::Hold);
        Click("LostPanel/reviveBtn");
        Click("LostPanel/restartBtn");
        std::string refused;
        EXPECT_FALSE(world->GetSystem<UISystem>()->Click("LostPanel/restartBtn", &refused)); // on its way out
        Frames(framesToAnswer);
        host.TakeCommands();
        host.Deliver("callMsg", "ok");
        Frames(2);
        EXPECT_EQ(Commands(), Strings{}) << framesToAnswer;
        EXPECT_EQ(State(), "idle");
    }
}

TEST_F(LostPanelTest, AGemReviveTakesTheRunOnAndThePanelLeavesByItself) {
    Keys::Gems.Set(3);
    CrashAndShow();
    host.TakeCommands();
    Log::Clear();
    run.gc->ReviveWithGems();
    EXPECT_EQ(Keys::Gems.Get(), 0);
    Frames(1);
    EXPECT_EQ(Commands(), Strings{"ADShowNative 108"});
    Seconds(0.6);
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_EQ(Lines(), Strings{"删除面板"});
}

// One revive per crash, whatever is tapped in whatever order. G: the strip's gem revive; V: the
// panel's video revive (a tap that finds no live button does nothing); S / F: the host answers the
// video (watched / not); D: the balance drops to 2 after the offer was made; '.': a frame passes.
TEST_F(LostPanelTest, EverySequenceOfReviveTapsRevivesAtMostOncePerCrash) {
    struct Case {
        int gems; // balance at the crash (3 or more: the gem offer is made)
        const char* taps;
        int gemsAfter;
        int videoRequests;
        const char* state; // 3 s after the taps
    };
    const Case cases[] = {
        {6, "GG", 3, 0, "running"},       {3, "GG", 0, 0, "running"},   {6, "G.G", 3, 0, "running"},
        {6, "V.S.G", 6, 1, "running"},    {6, "V.SG", 6, 1, "running"}, {6, "VV", 6, 1, "ended"},
        {6, "V.V.S.", 6, 1, "running"},   {6, "GV", 3, 0, "running"},   {6, "G.V", 3, 0, "running"},
        {6, "VG.S.", 6, 1, "running"},    {6, "V.G.F.", 6, 1, "ended"}, {6, "V.F.G", 3, 1, "running"},
        {6, "V.F.V.S.", 6, 2, "running"}, {6, "DG", 2, 0, "ended"},     {2, "G", 2, 0, "ended"},
        {6, "V.S.VG", 6, 1, "running"},
    };
    host.SetVideoPolicy(ScriptedHost::VideoPolicy::Hold);
    for (const Case& c : cases) {
        LoadGame();
        Keys::Gems.Set(c.gems);
        run.uiAnimator->SetEnabled(true);
        CrashAndShow();
        host.TakeCommands();
        for (const char* t = c.taps; *t; ++t) {
            std::string refused;
            switch (*t) {
            case 'G': run.gc->ReviveWithGems(); break;
            case 'V': world->GetSystem<UISystem>()->Click("LostPanel/reviveBtn", &refused); break;
            case 'S': host.Deliver("callMsg", "ok"); break;
            case 'F': host.Deliver("callFail", ""); break;
            case 'D': Keys::Gems.Set(2); break;
            case '.': Frames(1); break;
            }
        }
        int videos = 0;
        for (const HostCommand& cmd : host.TakeCommands()) videos += cmd.method == "TestADShowVideo";
        Seconds(3.0);
        EXPECT_EQ(Keys::Gems.Get(), c.gemsAfter) << c.taps << " with " << c.gems;
        EXPECT_EQ(videos, c.videoRequests) << c.taps << " with " << c.gems;
        EXPECT_EQ(State(), c.state) << c.taps << " with " << c.gems;
        host.Deliver("callFail", ""); // a video still waiting hears no, before the next case
        Frames(1);
    }
}

TEST_F(LostPanelTest, APanelShownOverABoatThatNeverEndedStays) {
    UIManager::Instance().ShowPanel<LostPanel>();
    Seconds(1.0);
    EXPECT_NE(Panel(), nullptr);
    EXPECT_EQ(State(), "idle");
}

TEST_F(LostPanelTest, ATemplateWithoutItsControlsIsReportedAndNothingBreaks) {
    World::RegisterTemplate("UI/LostPanel", [](Transform* parent) -> GameObject& {
        GameObject& root = Kit::PanelRoot(parent, LostPanel::kPanelName);
        root.AddComponent<LostPanel>();
        return root;
    });
    CrashAndShow();
    EXPECT_EQ(Warnings(), Strings(3, "LostPanel: a button is missing from the template"));
    ASSERT_NE(Panel(), nullptr);
    Panel()->Revive();
    Frames(1);
    EXPECT_EQ(State(), "reviving");
    Seconds(0.6);
    EXPECT_EQ(Panel(), nullptr);
}

} // namespace
} // namespace tw::test
