// The run controller: scene load, switches and indicators, the end-of-run bookkeeping with the gem
// revive offer, revive for gems, restart, pause, the coin credit and the automation bindings.
#include "RunFixture.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Automation.h"
#include "game/run/RunAutomation.h"
#include "game/ui/RunHolds.h"

#include <limits>

namespace tw::test {
namespace {

// A control switch paints the chosen control's indicator green and the other one black. The checks
// compare whole colours, alpha included.
constexpr glm::vec4 kGreen{0, 1, 0, 1};
constexpr glm::vec4 kBlack{0, 0, 0, 1};

// The tests call the controller directly and read the outcome from three places: the Store, which
// outlives a scene load, the scene's own labels and panels, and the recorded warnings and events.
// What a reload must remember therefore has to be in the Store, while the crash count lives with
// the scene and starts over.
class GameControllerTest : public RunFixture {
protected:
    // The scene loads as a registered scene, so a restart has a scene name to reload.
    void Load(int boats = 1) {
        // The builder assigns run afresh on every load, so after a later LoadScene("RunTest") run
        // already points into the new scene. References taken from run before a reload belong to
        // the old one. The boat count is captured by value, so reloads build the same number of
        // boats.
        World::RegisterScene("RunTest", [this, boats] { run = BuildMiniRun(boats); });
        world->LoadScene("RunTest");
        Frames(1);
    }
    // Goes straight to the end-of-run bookkeeping; no boat is struck. Tests that need the boat's
    // own end, such as a revive, use Hit and let time pass instead.
    void Crash(float score) { run.gc->EnableDisableEndPanel(EndPanel::Over, score, 0); }
    static int Gems() { return Store::Instance().GetInt("TidewakeGems", 0); }

    MiniRun run;
};

TEST_F(GameControllerTest, AFreshInstallActivatesTheFirstBoatWithTapControlsAndSound) {
    // Silenced first, so the volume of 1 checked at the end can only come from the load.
    AudioListener::SetVolume(0.0f);
    Load(3);
    std::vector<bool> active;
    for (auto& b : run.gc->allBoats) active.push_back(b->activeSelf());
    EXPECT_EQ(active, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(run.gc->currentBoat.get(), run.boat);
    // The stored value is 1 for tap and 0 for tilt. The default of -1 is neither, so the check
    // also proves that the load wrote the key.
    EXPECT_EQ(Store::Instance().GetInt("ControlType", -1), 1);
    EXPECT_EQ(run.gc->tapControlIndicator->color, kGreen);
    EXPECT_EQ(run.gc->tiltControlIndicator->color, kBlack);
    EXPECT_EQ(run.gc->soundBTN->sprite, "icon_sound_on");
    EXPECT_EQ(AudioListener::volume(), 1.0f);
}

TEST_F(GameControllerTest, TheStoredBoatIsActivatedAndABadIndexOrABoatNotBoughtFallsBackToTheFirst) {
    // Two keys are needed: SelectedBoat picks the index and UnlockedBoat2 marks that boat as
    // bought. The last part of this test shows that a selection without the second key is refused.
    Store::Instance().SetInt("SelectedBoat", 2);
    Store::Instance().SetInt("UnlockedBoat2", 1);
    Load(3);
    EXPECT_TRUE(run.gc->allBoats[2]->activeSelf());
    EXPECT_FALSE(run.gc->allBoats[0]->activeSelf());
    EXPECT_EQ(run.gc->currentBoat->gameObject().name(), "Boat2");

    // With three boats the valid indices are 0 to 2, so 9 fails on range alone.
    Store::Instance().SetInt("SelectedBoat", 9);
    // Reading the warnings also empties the list, so the comparison after the load sees that
    // load's warnings and no older ones.
    Warnings();
    world->LoadScene("RunTest");
    Frames(1);
    EXPECT_TRUE(run.gc->allBoats[0]->activeSelf());
    EXPECT_EQ(Warnings(), std::vector<std::string>{"run: stored boat 9 is not in the scene; using boat 0"});

    Store::Instance().SetInt("SelectedBoat", 1); // never bought: the run must not sail it
    world->LoadScene("RunTest");
    Frames(1);
    EXPECT_TRUE(run.gc->allBoats[0]->activeSelf());
    // Index 1 is in range and the boat exists, so here it is the missing purchase that sends the
    // run back to boat 0.
    EXPECT_FALSE(run.gc->allBoats[1]->activeSelf());
    EXPECT_EQ(Warnings(), std::vector<std::string>{"run: stored boat 1 was never bought; using boat 0"});
}

TEST_F(GameControllerTest, TheStoredControlChoiceHoldsAcrossLoads) {
    // Tilt is the opposite of the fresh-install default, so a load that wrote its default over an
    // existing choice would show here.
    Store::Instance().SetInt("ControlType", 0);
    Load();
    EXPECT_EQ(Store::Instance().GetInt("ControlType", -1), 0);
    EXPECT_EQ(run.gc->tiltControlIndicator->color, kGreen);
    EXPECT_EQ(run.gc->tapControlIndicator->color, kBlack);
    // The argument and the stored value run opposite ways: 0 asks for tap and stores 1, while 1
    // asks for tilt and stores 0. Mixing the two up swaps the controls.
    run.gc->ChangeControlType(0);
    EXPECT_EQ(Store::Instance().GetInt("ControlType", -1), 1);
    EXPECT_EQ(run.gc->tapControlIndicator->color, kGreen);
    run.gc->ChangeControlType(5); // stores nothing
    EXPECT_EQ(Store::Instance().GetInt("ControlType", -1), 1);
    world->LoadScene("RunTest");
    Frames(1);
    EXPECT_EQ(Store::Instance().GetInt("ControlType", -1), 1);
    EXPECT_EQ(run.gc->tapControlIndicator->color, kGreen);
}

// The end-of-run strip's switch, pressed after a crash, decides the input of the run after the
// restart, on the platforms that take the stored choice.
TEST_F(GameControllerTest, TheSwitchAfterACrashChangesTheNextRunsInput) {
    RunPlatform::Set(RunPlatform::Kind::Android);
    // The first round asks for tilt with argument 1, the second for tap with argument 0. The
    // second round starts with the tilt choice stored by the first, so the switch back to tap is a
    // real change too.
    for (auto [type, expected] : {std::pair{1, ControlTypes::Accelerometer}, std::pair{0, ControlTypes::TapControls}}) {
        Load();
        run.gc->StartTheGame();
        Frames(1);
        Hit(run);
        // The boat needs this time to finish its end before the run is over, which is when the
        // switch is pressed.
        Seconds(1.0);
        run.gc->ChangeControlType(type);
        world->LoadScene("RunTest"); // what the restart's fade ends in
        Frames(1);
        run.gc->StartTheGame();
        // No frame passes after StartTheGame, so the boat must have its input type by the time
        // that call returns.
        EXPECT_EQ(run.boat->controlType, expected) << type;
    }
}

// A damaged value is neither choice: the scene falls back to tap and says so.
TEST_F(GameControllerTest, AStoredControlChoiceThatIsNeitherBecomesTap) {
    Store::Instance().SetInt("ControlType", 7);
    // Emptied before the load, because the warning is raised during the load itself.
    Warnings();
    Load();
    EXPECT_EQ(Store::Instance().GetInt("ControlType", -1), 1);
    EXPECT_EQ(run.gc->tapControlIndicator->color, kGreen);
    EXPECT_EQ(Warnings(),
              std::vector<std::string>{"run: the stored control choice is neither tilt nor tap; using tap"});
}

TEST_F(GameControllerTest, TheAudioSwitchTogglesTheStoredValueThePictureAndTheVolume) {
    Load();
    // One press changes three things together: the stored value, the picture and the listener's
    // volume. Sound starts on, so the first press stores 0 and the second returns to 1.
    run.gc->SwitchAudio();
    EXPECT_EQ(Store::Instance().GetInt("SFX", -1), 0);
    EXPECT_EQ(run.gc->soundBTN->sprite, "icon_sound_off");
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    run.gc->SwitchAudio();
    EXPECT_EQ(Store::Instance().GetInt("SFX", -1), 1);
    EXPECT_EQ(run.gc->soundBTN->sprite, "icon_sound_on");
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    Store::Instance().SetInt("SFX", 4); // neither: nothing changes
    run.gc->SwitchAudio();
    EXPECT_EQ(Store::Instance().GetInt("SFX", -1), 4);
    EXPECT_EQ(run.gc->soundBTN->sprite, "icon_sound_on");
}

TEST_F(GameControllerTest, MissingIndicatorsOrPicturesAreReported) {
    Load();
    run.gc->tapControlIndicator = nullptr;
    // The press below would turn the sound off, yet the missing sound-on picture is still
    // reported, so both pictures are required whichever way the switch goes.
    run.gc->soundON.clear();
    Warnings();
    run.gc->ChangeControlType(0);
    run.gc->SwitchAudio();
    // The two calls share one message, hence two equal entries: one for the indicator and one for
    // the picture.
    EXPECT_EQ(Warnings(), std::vector<std::string>(2, "Please Assign all the variables"));
}

// One row describes the crash under test and what it must leave behind. The price is three gems
// times the crash number, and after the third crash no offer is made at any balance.
struct OfferCase {
    int crash;  // 1-based crash of the scene
    int gems;   // balance at that crash
    bool offer; // the revive panel is shown
    // Empty where no offer is made: the test clears the label first, so a text written without an
    // offer would show.
    const char* text;
    // This follows the crash number, not the offer: it is true at the first crash even with too
    // few gems, and false at the second even when no offer appears.
    bool buttonUsable;
    // Stops at 3, so a fourth and a sixth crash both leave it at 3.
    int counted; // timesSaved afterwards
};
class GemOfferTest : public GameControllerTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(GemOfferTest, ThePriceRisesByThreeAndOnlyTheFirstOfferKeepsItsButton) {
    const OfferCase& c = GetParam();
    Load();
    // With the animator disabled, the first crash would merely switch it on and leave the revive
    // panel hidden.
    run.uiAnimator->SetEnabled(true);
    // Brings the count to one below the crash under test. For crash 3 this runs twice, and both
    // crashes count although the balance for the case is not set yet.
    for (int i = 1; i < c.crash; ++i) Crash(1.0f);
    // The earlier crashes may have written the label or swapped the panels. Resetting them makes
    // what is checked below the work of the last crash.
    run.gc->gemReviveText->text = "";
    run.gc->revivePanel->SetActive(false);
    run.gc->overPanel->SetActive(true);
    Store::Instance().SetInt("TidewakeGems", c.gems);
    Crash(5.0f);
    EXPECT_EQ(run.gc->revivePanel->activeSelf(), c.offer);
    // The two panels exclude each other: an offer takes the place of the over panel.
    EXPECT_EQ(run.gc->overPanel->activeSelf(), !c.offer);
    EXPECT_EQ(run.gc->gemReviveText->text, c.text);
    EXPECT_EQ(run.gc->gemReviveButton->interactable, c.buttonUsable);
    EXPECT_EQ(run.gc->crashesCounted(), c.counted);
    // The trigger is set with or without an offer.
    EXPECT_TRUE(run.uiAnimator->IsTriggerSet("Over"));
    EXPECT_EQ(Gems(), c.gems); // an offer costs nothing until taken
}
// The rows sit around each price. Two gems miss the first price of 3 and three meet it; five miss
// the second price of 6 and seven cover it; nine exactly meet the third. Fifty gems at the fourth
// crash show that the limit is the count, not the balance.
INSTANTIATE_TEST_SUITE_P(Cases, GemOfferTest,
                         ::testing::Values(OfferCase{1, 2, false, "", true, 1},
                                           OfferCase{1, 3, true, "Needed: 3 gems\nYou have: 3 gems", true, 1},
                                           OfferCase{2, 5, false, "", false, 2},
                                           OfferCase{2, 7, true, "Needed: 6 gems\nYou have: 7 gems", false, 2},
                                           OfferCase{3, 9, true, "Needed: 9 gems\nYou have: 9 gems", false, 3},
                                           OfferCase{4, 50, false, "", false, 3},
                                           OfferCase{6, 50, false, "", false, 3}));

TEST_F(GameControllerTest, TheOfferSpeaksChineseWhenTheLanguageIsChinese) {
    LanguageManager::mLanguage = Language::Chinese;
    Load();
    Store::Instance().SetInt("TidewakeGems", 4);
    // The interface animator is still disabled here, so the panel stays hidden, but the offer's
    // text is written all the same.
    Crash(1.0f);
    EXPECT_EQ(run.gc->gemReviveText->text, "需要: 3个宝石\n 你有: 4个宝石");
}

TEST_F(GameControllerTest, ReviveWithGemsPaysTheOfferAndRevivesTheBoat) {
    Load();
    run.gc->StartTheGame();
    Frames(1);
    // Exactly the price of a first offer, so the payment must leave 0.
    Store::Instance().SetInt("TidewakeGems", 3);
    run.uiAnimator->SetEnabled(true);
    Hit(run);
    Seconds(1.0); // the boat's end hands the run over
    // An assertion, because ReviveWithGems below pays for the offer made at this crash and the
    // rest means nothing without one.
    ASSERT_TRUE(run.gc->revivePanel->activeSelf());
    run.gc->ReviveWithGems();
    EXPECT_EQ(Gems(), 0);
    EXPECT_TRUE(run.uiAnimator->IsTriggerSet("Reset"));
    BoatStatus s;
    run.gc->FillBoatStatus(s);
    // Read with no frame in between: the revive takes effect within the call.
    EXPECT_STREQ(s.state, "reviving");
}

TEST_F(GameControllerTest, ScoresAreStoredAndShownAsTheirFloor) {
    Load();
    Store::Instance().SetFloat("TidewakeBestScore", 20.0f);
    // Below the stored best of 20, so the best stays. The run's score is stored in full as 12.6
    // and only its label is cut to 12.
    Crash(12.6f);
    EXPECT_FLOAT_EQ(Store::Instance().GetFloat("TidewakeNowScore", -1), 12.6f);
    EXPECT_FLOAT_EQ(Store::Instance().GetFloat("TidewakeBestScore", -1), 20.0f);
    EXPECT_EQ(run.gc->bestText->text, "BEST : 20");
    EXPECT_EQ(run.gc->scoreText->text, "SCORE : 12");
    // The comparison uses the full values: 20.5 beats 20.0 and is stored, although both labels
    // read 20.
    Crash(20.5f);
    EXPECT_FLOAT_EQ(Store::Instance().GetFloat("TidewakeBestScore", -1), 20.5f);
    EXPECT_EQ(run.gc->bestText->text, "BEST : 20");
    EXPECT_EQ(run.gc->scoreText->text, "SCORE : 20");
    Crash(0.4f);
    EXPECT_EQ(run.gc->scoreText->text, "SCORE : 0");
    // Unlike the best, the latest score is overwritten by a lower one.
    EXPECT_FLOAT_EQ(Store::Instance().GetFloat("TidewakeNowScore", -1), 0.4f);
}

// A damaged store: a best score that is not a finite number counts as absent, is written over by
// the run's score and never shows as a huge number.
TEST_F(GameControllerTest, ABestScoreThatIsNotANumberCountsAsAbsent) {
    // A plain test for a higher score would never replace the first two, since a NaN compares
    // false with everything and no score exceeds infinity. Minus infinity would be replaced, but
    // it must be reported as well.
    const float damaged[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                             -std::numeric_limits<float>::infinity()};
    for (float stored : damaged) {
        Load();
        Store::Instance().SetFloat("TidewakeBestScore", stored);
        Warnings();
        Crash(12.6f);
        EXPECT_FLOAT_EQ(Store::Instance().GetFloat("TidewakeBestScore", -1), 12.6f) << stored;
        EXPECT_EQ(run.gc->bestText->text, "BEST : 12") << stored;
        EXPECT_EQ(Warnings(),
                  std::vector<std::string>{"run: the stored best score is not a number; it counts as absent"});
        Crash(3.0f); // repaired: the next run compares with a real best
        EXPECT_EQ(run.gc->bestText->text, "BEST : 12") << stored;
        EXPECT_TRUE(Warnings().empty());
    }
}

TEST_F(GameControllerTest, TheFirstCrashOnlySwitchesOnADisabledInterfaceAnimator) {
    Load();
    Store::Instance().SetInt("TidewakeGems", 3);
    // The rest of the test depends on the scene being built with this animator off.
    ASSERT_FALSE(run.uiAnimator->enabled());
    Crash(4.0f);
    EXPECT_TRUE(run.uiAnimator->enabled());
    EXPECT_FALSE(run.uiAnimator->IsTriggerSet("Over"));
    EXPECT_FALSE(run.gc->revivePanel->activeSelf()); // the offer was made, but not shown
    EXPECT_TRUE(run.gc->overPanel->activeSelf());
    // The hidden offer still counts as the first crash, so the next one would ask for 6 gems.
    EXPECT_EQ(run.gc->crashesCounted(), 1);
    EXPECT_EQ(run.gc->scoreText->text, "SCORE : 4");
}

TEST_F(GameControllerTest, MissingLabelsOrAnimatorStopTheBookkeepingBeforeAnythingIsStored) {
    Load();
    // The label is checked before any work is done, so its absence also keeps the scores out of
    // the Store.
    run.gc->gemText = nullptr;
    Warnings();
    Crash(7.0f);
    EXPECT_EQ(Warnings(), std::vector<std::string>{"Please assign all the variables"});
    EXPECT_FALSE(Store::Instance().HasKey("TidewakeNowScore"));
    EXPECT_FALSE(Store::Instance().HasKey("TidewakeBestScore"));

    // Any label will do to satisfy that check again. It leaves the animator as the one missing
    // piece, which has its own message.
    run.gc->gemText = run.gc->coinText;
    run.gc->uiAnimator = nullptr;
    Crash(7.0f);
    EXPECT_EQ(Warnings(), std::vector<std::string>{"Some variables are not assigned"});
    EXPECT_FALSE(Store::Instance().HasKey("TidewakeNowScore"));
    EXPECT_EQ(run.gc->crashesCounted(), 0);
}

TEST_F(GameControllerTest, WithoutTheOfferLabelNoCrashIsCounted) {
    Load();
    run.gc->gemReviveText = nullptr;
    // Ample gems and an enabled animator rule out the other reasons for a missing offer.
    Store::Instance().SetInt("TidewakeGems", 30);
    run.uiAnimator->SetEnabled(true);
    Crash(3.0f);
    EXPECT_EQ(run.gc->crashesCounted(), 0);
    EXPECT_FALSE(run.gc->revivePanel->activeSelf());
}

TEST_F(GameControllerTest, RestartFadesIntoTheSameSceneAndTheReloadForgetsTheCount) {
    Load();
    run.gc->Restart();
    run.gc->Buy(); // the boat shop, in white
    EXPECT_EQ(events, (std::vector<std::string>{"Fade RunTest 0011 2", "Fade Buy 1111 2"}));
    // Raises the count to 1 first, so the 0 after the reload can only come from the new scene.
    Crash(1.0f);
    world->LoadScene("RunTest");
    Frames(1);
    EXPECT_EQ(run.gc->crashesCounted(), 0);
}

// P: Pause, U: UnPause, during a boost; then the scale the player is left with.
TEST_F(GameControllerTest, PauseRemembersTheTimeScaleHoweverOftenItIsPressed) {
    // The hard case is PPU: the second Pause finds a scale of 0, and if it remembered that,
    // UnPause would leave the game frozen instead of returning to 1.5. PUU and U show that an
    // UnPause without a pause changes nothing.
    const std::pair<const char*, float> cases[] = {
        {"P", 0.0f}, {"PU", 1.5f}, {"PPU", 1.5f}, {"PUU", 1.5f}, {"U", 1.5f}, {"PUPU", 1.5f}, {"PPUPU", 1.5f},
    };
    Load();
    for (auto [presses, scale] : cases) {
        RunHolds::SetRunSpeed(1.5f);
        for (const char* p = presses; *p; ++p) *p == 'P' ? run.gc->Pause() : run.gc->UnPause();
        EXPECT_EQ(Time::timeScale(), scale) << presses;
        // Releases the case that ends paused, so the next one does not start from a held pause.
        run.gc->UnPause();
    }
    // The time scale is static, so the boost is taken back before the test ends.
    RunHolds::SetRunSpeed(1.0f);
}

TEST_F(GameControllerTest, AddCoinsCreditsThroughTheProfileSoNoLaterWriteLosesThem) {
    Load();
    BrawnManager& profile = BrawnManager::Instance();
    profile.AddCoins(10); // the profile now caches 10
    run.gc->SetCoinValue(5);
    // If the credit went straight to the Store, the profile would still hold its cached 10, and
    // the AddCoins(1) below would write 11 over 15. Going through the profile gives 10 + 5 + 1 =
    // 16 in both places.
    run.gc->AddCoins();
    profile.AddCoins(1);
    EXPECT_EQ(profile.Coins(), 16);
    EXPECT_EQ(Store::Instance().GetInt("TidewakeTestCoins", 0), 16);
}

TEST_F(GameControllerTest, LeaderboardAndRateOnlyLog) {
    Load();
    // Empties the log of what the load wrote, so the comparison sees these two calls alone.
    Lines();
    run.gc->Leaderboard();
    run.gc->Rate();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Leaderboard : Put your code here , Double click to open in IDE",
                                                 "Rate : Put your code here , Double click to open in IDE"}));
}

TEST_F(GameControllerTest, StartTheGameStartsBoatCameraAndCourse) {
    Load();
    run.gc->StartTheGame();
    EXPECT_EQ(run.gc->cameraScript->target.get(), &run.boat->gameObject());
    EXPECT_EQ(run.scroller->speed, 8.0f);
    Frames(1);
    BoatStatus s;
    run.gc->FillBoatStatus(s);
    EXPECT_STREQ(s.state, "running");
    EXPECT_GT(s.score, 0.0f);
    // One frame lasts a sixtieth of a second and the speed grows by 0.16 a second, so after one
    // frame it is 8 + 0.16 / 60, about 8.00267.
    EXPECT_NEAR(s.holdUpSpeed, 8.0f + 0.16f / 60.0f, 1e-5f);
}

TEST_F(GameControllerTest, AutomationCallsReachTheBoundOperations) {
    RegisterRunAutomation();
    Load();
    GameObject& ctl = run.gc->gameObject();
    // An empty result means success; a refused call returns its reason. Arguments arrive as text,
    // and "1" asks for tilt, which is stored as 0.
    EXPECT_EQ(Automation::Call(ctl, "ChangeControlType", {"1"}), "");
    EXPECT_EQ(Store::Instance().GetInt("ControlType", -1), 0);
    EXPECT_EQ(Automation::Call(ctl, "ChangeControlType", {"tilt"}), "'tilt' is not a whole number");
    EXPECT_EQ(Automation::Call(ctl, "StartTheGame", {"now"}), "takes no arguments");
    EXPECT_EQ(Automation::Call(ctl, "StartTheGame", {}), "");
    EXPECT_EQ(Automation::Call(run.boat->gameObject(), "AddCoin", {}), "");
    EXPECT_EQ(run.boat->coins, 1);
    // Operations are bound per kind of object: AddCoin works on the boat and is refused on the
    // controller.
    EXPECT_NE(Automation::Call(ctl, "AddCoin", {}), "");
}

} // namespace
} // namespace tw::test
