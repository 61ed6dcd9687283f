// The run scene's content: what the scene holds and how it is wired, the piece and pickup
// templates, the sounds, and the fairness sweep over every piece and pair of neighbouring pieces.
#include "CourseFairness.h"
#include "RunFixture.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Automation.h"
#include "engine/core/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/content/menus/MenuContent.h"
#include "game/content/run/BoatModels.h"
#include "game/content/run/CourseLayout.h"
#include "game/content/run/CoursePieces.h"
#include "game/content/run/RunInterface.h"
#include "game/content/run/RunPickups.h"
#include "game/content/run/RunScene.h"
#include "game/content/ui/UiContent.h"
#include "game/menus/LostPanel.h"
#include "game/run/ChallengeInfo.h"
#include "game/run/Crocodile.h"
#include "game/run/ParticleKiller.h"
#include "game/run/PowerUps.h"
#include "game/run/RunAutomation.h"
#include "game/run/RunTuning.h"
#include "game/run/WaterOrLava.h"
#include "game/ui/SceneNames.h"
#include "game/ui/UIManager.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <set>
#include <tuple>

namespace tw::test {
namespace {

// Runs the tests against the registered run content instead of the hand-built scene of
// BuildMiniRun. Some tests call Load and then work through gc; others skip it and only instantiate
// templates into the empty world, so they must not touch gc or Status.
class RunSceneTest : public RunFixture {
protected:
    // The base comes first because it makes the world and resets the hooks. The clip cache is
    // emptied before content is registered, so no clip cached by an earlier test is carried into
    // this one.
    void SetUp() override {
        RunFixture::SetUp();
        AudioClip::ClearCache();
        Resources::SetRoot(TW_ASSETS_DIR);
        RegisterRunContent();
    }
    // The base destroys the world first, so the components that refer to clips are gone by the
    // time the clip cache is emptied.
    void TearDown() override {
        RunFixture::TearDown();
        AudioClip::ClearCache();
    }
    // Can be called again within a test, and gc then points at the controller of the newest scene.
    // The lookup follows one stepped frame. A failed ASSERT in here ends only Load, not the test
    // that called it.
    void Load() {
        world->LoadScene(Scenes::Run);
        Frames(1);
        gc = world->Find("GameController")->GetComponent<GameController>();
        ASSERT_NE(gc, nullptr);
    }
    // Needs Load first, since gc is null until then. A fresh status is filled on each call, so a
    // value read before a frame says nothing about the state after it.
    BoatStatus Status() const {
        BoatStatus s;
        gc->FillBoatStatus(s);
        return s;
    }
    // Not owned: the controller belongs to the world, and a pointer kept from before another Load
    // must not be used.
    GameController* gc = nullptr;
};

TEST_F(RunSceneTest, TheSceneStartsIdleWithTheSelectedBoatOnAClearRiver) {
    // Both keys are written before Load because the boat is chosen while the scene comes up. SetUp
    // has emptied the store, so index 1 can only come from here and not from a default of 0.
    Store::Instance().SetInt("SelectedBoat", 1);
    Store::Instance().SetInt("UnlockedBoat1", 1);
    Load();
    EXPECT_EQ(world->activeScene(), "Game");
    ASSERT_GE(gc->allBoats.size(), 4u);
    for (size_t i = 0; i < gc->allBoats.size(); ++i) EXPECT_EQ(gc->allBoats[i]->activeSelf(), i == 1) << i;
    ASSERT_TRUE(gc->currentBoat);
    EXPECT_EQ(gc->currentBoat->controlType, ControlTypes::Keyboard);
    EXPECT_STREQ(Status().state, "idle");
    ScrollController* s = gc->scrollController.get();
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->enabled());
    ASSERT_GE(s->panels.size(), 6u);
    EXPECT_TRUE(s->panels[0]->skipFirstLoop);
    // The first segment lies under the boat at the start, so it must hold no pieces, or a run
    // could begin inside an obstacle.
    EXPECT_EQ(s->panels[0]->challengeHolder->transform().childCount(), 0u);
    EXPECT_LE(s->panels[0]->transform().position().z, 0.0f); // under the boat
    EXPECT_EQ(s->lastPanel.get(), s->panels.back().get());
    for (size_t i = 1; i < s->panels.size(); ++i) // laid end to end
        EXPECT_NEAR(s->panels[i]->transform().position().z, s->panels[i - 1]->GetEndPoint().z, 1e-4f);
    // 120 frames of 1/60 s are two seconds. The position is compared exactly, without a tolerance,
    // because an idle course must not move at all.
    Frames(120);
    EXPECT_EQ(s->panels[0]->transform().position().z, course::kFirstSegmentZ); // nothing moves
}

TEST_F(RunSceneTest, EveryControllerReferenceIsWiredAndTheInterfaceWaitsForTheFirstCrash) {
    Load();
    EXPECT_TRUE(gc->bestText && gc->scoreText && gc->coinText && gc->gemText && gc->gemReviveText);
    EXPECT_TRUE(gc->tiltControlIndicator && gc->tapControlIndicator && gc->soundBTN && gc->gemReviveButton);
    EXPECT_TRUE(gc->revivePanel && gc->overPanel && gc->cameraScript && gc->scrollController && gc->uiAnimator);
    EXPECT_FALSE(gc->soundON.empty());
    EXPECT_FALSE(gc->soundOFF.empty());
    // Enabled from the start, so the first crash already slides the strip in; until then it waits
    // off screen and transparent.
    EXPECT_TRUE(gc->uiAnimator->enabled());
    EXPECT_EQ(gc->uiAnimator->currentState(), kStripHidden);
    GameObject& strip = gc->uiAnimator->gameObject();
    EXPECT_EQ(strip.GetComponent<CanvasGroup>()->alpha, 0.0f);
    EXPECT_LT(strip.GetComponent<RectTransform>()->anchoredPosition().y, -400.0f);
    EXPECT_FALSE(gc->revivePanel->activeSelf());
    EXPECT_TRUE(gc->overPanel->activeSelf());
    EXPECT_GT(world->Find("RunCanvas")->GetComponent<Canvas>()->sortingOrder, kPanelCanvasOrder);
    const AnimatorController& ui = *gc->uiAnimator->controller;
    // A set folds several transitions on the same trigger into one entry, and comparing whole sets
    // also fails on a trigger that is not expected, not just on a missing one.
    std::set<std::string> triggers;
    for (const auto& t : ui.transitions()) triggers.insert(t.trigger);
    EXPECT_EQ(triggers, (std::set<std::string>{"Over", "Reset"}));
    // Comes after Load so that it covers what building and wiring the scene has logged since SetUp
    // cleared the log.
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(RunSceneTest, EachBoatHasRotorsWakeShieldMagnetSoundsAndItsCrashStates) {
    Load();
    // Collects mesh addresses, so two boats that share a mesh add one entry. With four boats, two
    // of them sharing, the set holds 3 and the size check at the end fails.
    std::set<const Mesh*> hulls;
    for (auto& b : gc->allBoats) {
        auto* boat = b->GetComponent<BoatControllers>();
        ASSERT_NE(boat, nullptr);
        EXPECT_FALSE(boat->rotors.empty());
        EXPECT_GE(boat->floatparticles.size(), 1u);
        EXPECT_TRUE(boat->speedParticle && boat->startRipple && boat->shieldGraphic && boat->magnetGraphic);
        EXPECT_TRUE(boat->speedManager && boat->gameController && boat->graphic);
        for (auto* clip : {&boat->coinSFX, &boat->gemSFX, &boat->shieldSFX, &boat->shieldOffSFX, &boat->magnetSFX,
                           &boat->gasSFX, &boat->crashedSFX, &boat->reviveSFX})
            EXPECT_TRUE(*clip) << b->name();
        auto* anim = b->GetComponent<Animator>();
        ASSERT_NE(anim, nullptr);
        std::set<std::string> triggers;
        for (const auto& t : anim->controller->transitions()) triggers.insert(t.trigger);
        EXPECT_EQ(triggers, (std::set<std::string>{"Over", "Revive"}));
        EXPECT_NE(b->GetComponent<SphereCollider>(), nullptr);
        EXPECT_NE(b->GetComponent<Rigidbody>(), nullptr);
        auto* model = boat->graphic->transform().Find("Model");
        ASSERT_NE(model, nullptr);
        hulls.insert(model->gameObject().GetComponent<MeshRenderer>()->mesh.get());
    }
    EXPECT_EQ(hulls.size(), gc->allBoats.size()); // distinct models
}

TEST_F(RunSceneTest, TheSelectionScreenCanBuildTheSameModels) {
    // Load is not called here: each model is built under a bare stand object, which shows that
    // BuildBoatModel needs neither a run controller nor a run scene.
    for (int i = 0; i < BoatModelCount(); ++i) {
        GameObject& stand = CreateGameObject("Stand");
        BoatModel m = BuildBoatModel(i, &stand.transform());
        ASSERT_NE(m.root, nullptr);
        EXPECT_EQ(m.root->transform().parent(), &stand.transform());
        EXPECT_FALSE(m.rotors.empty());
        EXPECT_GT(m.length, m.width);
        EXPECT_NE(std::string(BoatModelName(i)), "");
    }
}

TEST_F(RunSceneTest, OnATouchPlatformTheRunTakesTheStoredChoice) {
    // Must come before Load, because the control type is settled during loading. SetUp has put the
    // platform on Desktop, where the first test expects Keyboard.
    RunPlatform::Set(RunPlatform::Kind::Android);
    Load();
    RegisterRunAutomation();
    EXPECT_EQ(Automation::Call(gc->gameObject(), "StartTheGame", {}), "");
    EXPECT_EQ(gc->currentBoat->controlType, ControlTypes::TapControls); // the load reset it to tap
}

TEST_F(RunSceneTest, ARunScrollsRecyclesAndFillsTheCourseUntilItCrashes) {
    Load();
    RegisterRunAutomation();
    ASSERT_EQ(Automation::Call(gc->gameObject(), "StartTheGame", {}), "");
    ScrollController& s = *gc->scrollController;
    Frames(2);
    size_t pieces = 0;
    for (auto& p : s.panels) pieces += p->challengeHolder->transform().childCount();
    // The first segment is left out because it stays empty, the others count for two pieces each,
    // and 3 are let off for draws of the empty entry. With 6 segments that asks for at least 5 * 2
    // - 3 = 7 pieces.
    EXPECT_GE(pieces, (s.panels.size() - 1) * 2 - 3); // the pool has one empty entry
    Material* surface = s.water->material.get();
    EXPECT_EQ(surface->shader, "Water");
    EXPECT_FLOAT_EQ(surface->GetFloat(MaterialProperties::FlowSpeed), s.waterSpeedFactor);
    // Without steering the boat meets something within a minute.
    int frames = 0;
    while (std::string(Status().state) == "running" && frames < 60 * 60) Frames(1), ++frames;
    // The loop above ends on the first state other than running or after 3600 frames, which is one
    // minute at 1/60 s. This check tells the two apart: a boat that never hit anything would still
    // be running.
    EXPECT_STREQ(Status().state, "crashed");
    EXPECT_GT(Status().score, 0.0f);
    // The fallback of -1 keeps a property that was never set from passing as a stopped flow of 0.
    EXPECT_EQ(surface->GetFloat(MaterialProperties::FlowSpeed, -1), 0.0f);
    Seconds(1.0);
    EXPECT_STREQ(Status().state, "ended");
    // Comparing the whole list shows that the panel was asked for exactly once and that no scene
    // fade was recorded along with it.
    EXPECT_EQ(events, std::vector<std::string>{"LostPanel"});
    EXPECT_TRUE(gc->uiAnimator->enabled());
    // The strip's state is read one frame later, to give its animator a step in which to act on
    // the trigger.
    Frames(1);
    EXPECT_EQ(gc->uiAnimator->currentState(), kStripShown);
    EXPECT_GT(Store::Instance().GetFloat("TidewakeNowScore", 0), 0.0f);
}

TEST_F(RunSceneTest, TouchingABankIsAHit) {
    Load();
    gc->StartTheGame();
    Frames(2);
    BoatControllers& boat = *gc->currentBoat;
    // The boat's edge is one kBoatRadius from its centre, so here it ends 0.05 short of the bank
    // line at kRiverHalfWidth, and at the second position it reaches 0.05 past it. Two frames
    // follow each move so that physics sees the new place before the state is read.
    boat.transform().SetPosition({course::kRiverHalfWidth - course::kBoatRadius - 0.05f, 0, 0});
    Frames(2);
    EXPECT_STREQ(Status().state, "running");
    boat.transform().SetPosition({course::kRiverHalfWidth - course::kBoatRadius + 0.05f, 0, 0});
    Frames(2);
    EXPECT_STREQ(Status().state, "crashed");
}

// Steering hard into a bank with a shield: the shield is spent, the banks stay on and the boat stays
// in the water, so the run goes on to its next hit instead of sliding out past every obstacle.
TEST_F(RunSceneTest, AShieldedBoatSteeredIntoABankStaysInTheRiver) {
    Load();
    gc->StartTheGame();
    Frames(1);
    BoatControllers& boat = *gc->currentBoat;
    boat.EnableShield();
    // No key-up follows, so the boat keeps steering right for the rest of the test. TearDown
    // clears the input again.
    InputEvents::KeyDown(Key::Right);
    float farthest = 0.0f;
    int frames = 0;
    // The state is a C string; wrapping it in std::string compares the text rather than two
    // addresses.
    for (; frames < 60 * 60 && std::string(Status().state) == "running"; ++frames) {
        Frames(1);
        // Taken on each frame, because a boat that slid out and came back would pass a check made
        // only at the end.
        farthest = std::max(farthest, boat.transform().position().x);
    }
    EXPECT_LE(farthest, course::kRiverHalfWidth);
    EXPECT_STREQ(Status().state, "crashed"); // the next hit, within a minute
    int banks = 0;
    // A disabled bank counts 100 instead of nothing, so it cannot be hidden by the total. With 6
    // segments 12 is expected; one disabled bank gives 11 + 100 = 111. Passing true takes in
    // inactive children too.
    for (const Ref<PlatformController>& p : gc->scrollController->panels)
        for (Collider* c : p->gameObject().GetComponentsInChildren<Collider>(true))
            if (c->gameObject().CompareTag(BoatControllers::kBankTag)) banks += c->enabled() ? 1 : 100;
    EXPECT_EQ(banks, 2 * int(gc->scrollController->panels.size())); // all on
}

// With the real lost panel over the run: the strip comes in below the panel's card, on a canvas
// above the panel's shade, so its gem revive and its switches take taps. The first crash with 3 gems
// offers the revive; after it the strip slides out and puts the over view back, which the next
// crash (no gems left, no offer) shows.
TEST_F(RunSceneTest, AtACrashTheStripComesInBelowTheLostPanelAndItsButtonsTakeTaps) {
    // The templates are registered before Load and the hook is cleared before the first crash,
    // because this test needs a real LostPanel to measure and not the fixture's entry in events.
    RegisterUiTemplates();
    RegisterMenuContent();
    RunHooks::Get().showLostPanel = nullptr; // the real panel manager
    UISystem& ui = *world->GetSystem<UISystem>();
    auto click = [&](const char* path) {
        std::string error;
        EXPECT_TRUE(ui.Click(path, &error)) << path << ": " << error;
    };
    // Parks the boat in mid-river for two frames first, so that the move onto the bank is a new
    // touch even on the second call. The ASSERTs leave only this lambda, so the test carries on
    // after a failure in it.
    auto crash = [&] {
        BoatControllers& boat = *gc->currentBoat;
        boat.transform().SetPosition({0, 0, 0});
        Frames(2);
        boat.transform().SetPosition({course::kRiverHalfWidth, 0, 0});
        Frames(2);
        ASSERT_STREQ(Status().state, "crashed");
        Seconds(1.6); // the crash end, then the strip's slide and the panel's pop-in
        ASSERT_TRUE(UIManager::Instance().IsLive<LostPanel>());
    };
    Store::Instance().SetInt("TidewakeGems", 3);
    Load();
    gc->StartTheGame();
    crash();

    EXPECT_EQ(gc->uiAnimator->currentState(), kStripShown);
    ASSERT_TRUE(gc->revivePanel->activeInHierarchy());
    EXPECT_FALSE(gc->overPanel->activeSelf());
    // Brings the rectangles up to date before they are read; the strip and the panel have just
    // moved into place.
    ui.Layout();
    Rect strip = gc->uiAnimator->gameObject().GetComponent<RectTransform>()->ScreenRect();
    Transform* card = UIManager::Instance().GetPanel<LostPanel>()->transform().Find("card");
    ASSERT_NE(card, nullptr);
    Rect cardRect = card->gameObject().GetComponent<RectTransform>()->ScreenRect();
    EXPECT_FALSE(strip.Overlaps(cardRect));
    EXPECT_GT(strip.y, cardRect.y + cardRect.height); // below it (screen y grows downwards)
    EXPECT_LE(strip.y + strip.height, float(Screen::height()));

    click("RevivePanel/GemReviveButton");
    // The revive takes all 3 gems, which is why the second crash makes no offer. The fallback of
    // -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(Store::Instance().GetInt("TidewakeGems", -1), 0);
    EXPECT_STREQ(Status().state, "reviving");
    Frames(1);
    EXPECT_EQ(gc->uiAnimator->currentState(), kStripSlideOut);
    // 36 frames, enough for the slide out to finish. The panels are checked only after that, since
    // the over view comes back once the strip is hidden.
    Seconds(0.6);
    EXPECT_EQ(gc->uiAnimator->currentState(), kStripHidden);
    EXPECT_TRUE(gc->overPanel->activeSelf());
    EXPECT_FALSE(gc->revivePanel->activeSelf());
    EXPECT_FALSE(UIManager::Instance().IsLive<LostPanel>());

    Seconds(5.0); // running again, past the revive shield
    ASSERT_STREQ(Status().state, "running");
    // A shield left over from the revive would be spent on the bank, and crash() would then find
    // the boat still running.
    ASSERT_FALSE(gc->currentBoat->isShielded());
    crash();
    EXPECT_EQ(gc->uiAnimator->currentState(), kStripShown);
    EXPECT_TRUE(gc->overPanel->activeInHierarchy());
    EXPECT_FALSE(gc->revivePanel->activeSelf());
    click("OverPanel/SoundButton");
    EXPECT_EQ(Store::Instance().GetInt("SFX", -1), 0);
    click("OverPanel/TiltButton");
    EXPECT_EQ(Store::Instance().GetInt("ControlType", -1), 0);
}

TEST_F(RunSceneTest, TheCrashPlaysItsSoundOnTheBoat) {
    Load();
    gc->StartTheGame();
    Frames(1);
    // The rock stands 40 units ahead, away from the boat, so the hit comes from the direct call
    // below. No frame is stepped before the voices are read, so the crash sound must start within
    // OnTriggerEnter itself.
    BoxCollider& rock = Obstacle({0, 0, 40});
    gc->currentBoat->OnTriggerEnter(rock);
    std::vector<std::string> clips;
    for (const VoiceInfo& v : world->GetSystem<AudioSystem>()->backend().Voices()) clips.push_back(v.clip);
    EXPECT_EQ(clips, (std::vector<std::string>{"Sounds/Music", "Sounds/Crash"})); // over the music
}

TEST_F(RunSceneTest, TheSurfaceIsWaterOrLavaDrawnAtEachLoad) {
    // The set has to end up with exactly two names: the same look on all 12 loads fails, and so
    // does a third look. SetUp seeds Random with 7, so draws taken from it repeat from run to run.
    std::set<std::string> looks;
    for (int i = 0; i < 12; ++i) {
        Load();
        looks.insert(world->Find("Water")->GetComponent<MeshRenderer>()->material->texture);
    }
    EXPECT_EQ(looks, (std::set<std::string>{"Water", "Lava"}));
}

TEST_F(RunSceneTest, ThePiecesAreVariedAndMostOfferASpecialPickup) {
    const auto& all = pieces::All();
    ASSERT_GE(all.size(), 10u);
    int withPoint = 0, crocodiles = 0, withCoins = 0;
    std::set<std::string> kinds;
    for (const std::string& path : all) {
        GameObject* piece = world->Instantiate(path, {0, 0, 0}, glm::quat(1, 0, 0, 0));
        ASSERT_NE(piece, nullptr) << path;
        auto* info = piece->GetComponent<ChallengeInfo>();
        ASSERT_NE(info, nullptr) << path;
        // The vectors are compared as a whole, so the order of the specials counts as well as
        // their names.
        EXPECT_EQ(info->allPowerUps, pickups::Specials());
        if (info->powerUpPoint) ++withPoint;
        if (!piece->GetComponentsInChildren<Crocodile>(true).empty()) ++crocodiles;
        int coins = 0;
        for (PowerUps* p : piece->GetComponentsInChildren<PowerUps>(true)) {
            // A pickup other than a coin is accepted only in a piece that has a powerUpPoint.
            EXPECT_EQ(p->powerUpType == powerUpTypes::Coin || info->powerUpPoint, true);
            if (p->powerUpType == powerUpTypes::Coin) ++coins;
            EXPECT_LT(std::abs(p->transform().position().x), course::kRiverHalfWidth - 1.0f) << path;
        }
        if (coins) ++withCoins;
        for (Transform* c : piece->transform().children()) kinds.insert(c->gameObject().name());
    }
    // Seven tenths in whole numbers, without rounding: of 13 pieces 9 are too few (90 < 91) and 10
    // are enough. The coin check below asks for eight tenths in the same way.
    EXPECT_GE(withPoint * 10, int(all.size()) * 7);
    EXPECT_EQ(crocodiles, 1);
    EXPECT_GE(withCoins * 10, int(all.size()) * 8);
    for (const char* k : {"Rock", "Log", "Buoy", "Barrier", "Crocodile", "Coin"}) EXPECT_TRUE(kinds.count(k)) << k;
    EXPECT_EQ(pickups::Specials(),
              (std::vector<std::string>{pickups::Shield, pickups::Gas, pickups::Magnet, pickups::Gem}));
}

TEST_F(RunSceneTest, EveryPickupBurstsWithAnEffectThatRemovesItself) {
    for (const auto& t : pickups::All()) {
        GameObject* p = world->Instantiate(t.path, {0, 0, 5}, glm::quat(1, 0, 0, 0));
        ASSERT_NE(p, nullptr) << t.path;
        auto* pu = p->GetComponent<PowerUps>();
        ASSERT_NE(pu, nullptr);
        EXPECT_EQ(pu->burstEffects, t.burst);
        auto* col = p->GetComponent<SphereCollider>();
        ASSERT_NE(col, nullptr);
        EXPECT_TRUE(col->isTrigger);
        // Held as a Ref and not a plain pointer, because the Ref turns false once the object is
        // destroyed, and that is what the last check reads.
        Ref<GameObject> fx = world->Instantiate(t.burst, {0, 0, 5}, glm::quat(1, 0, 0, 0));
        ASSERT_TRUE(fx);
        EXPECT_NE(fx->GetComponent<ParticleKiller>(), nullptr);
        // 90 frames is the longest an effect may live; one that lasted longer would still be there
        // at the check.
        Seconds(1.5);
        EXPECT_FALSE(fx) << t.burst;
    }
}

// The course frame boxes of a piece placed at z = `offset`: its solid colliders, and for a
// crocodile the whole band its collider sweeps.
std::vector<Block> Blocks(GameObject& piece) {
    std::vector<Block> out;
    std::set<const Collider*> swept;
    // Crocodiles go first so that their colliders are already in swept when the second loop meets
    // them. Otherwise each would be listed twice, once as its band and once as the box where it
    // happens to stand.
    for (Crocodile* c : piece.GetComponentsInChildren<Crocodile>(true)) {
        const Collider* col = c->crocodileCollider.get();
        swept.insert(col);
        Bounds b = col->bounds();
        float x = c->transform().position().x;
        // Only x is widened, by the travel on both sides plus half the collider's width. At x = 0,
        // with a travelArea of 3 and a half width of 1, the band runs from -4 to 4; z stays that
        // of the collider.
        out.push_back({x - c->travelArea - b.extents.x, x + c->travelArea + b.extents.x, b.min().z, b.max().z});
    }
    for (Collider* c : piece.GetComponentsInChildren<Collider>(true)) {
        // Triggers, such as the pickups, do not block the way.
        if (c->isTrigger || swept.count(c)) continue;
        Bounds b = c->bounds();
        out.push_back({b.min().x, b.max().x, b.min().z, b.max().z});
    }
    return out;
}

Fairness CourseModel() {
    Fairness f;
    // Full steering at top speed: the course runs at maxSpeed - 5 while the boat slides at turnSpeed.
    f.slope = RunTuning::kTurnSpeed / (RunTuning::kMaxSpeed + 0.01f - RunTuning::kSteeringCost);
    // The added 0.1 here and the subtracted 0.1 in halfWidth make the model ask for a little more
    // room than the boat takes up, so a gap that just fits does not count as a way through.
    f.grow = course::kBoatRadius + 0.1f;
    f.halfWidth = course::kRiverHalfWidth - course::kBoatRadius - 0.1f;
    return f;
}

// One band of x, two units wide about the centre line, is given to each Passable call, so single
// pieces and pairs are judged on the same terms.
constexpr Span kCorridor{-1.0f, 1.0f};

// Tests the model itself, since a sweep that could never fail would prove nothing: an empty
// stretch passes and a wall from bank to bank does not.
TEST(FairnessModel, FindsWallsAndGapsOutOfReach) {
    Fairness f = CourseModel();
    float half = course::kSpawnSpacing * 0.5f;
    EXPECT_TRUE(f.Passable({}, -half, half, kCorridor));
    EXPECT_FALSE(f.Passable({{-8, 8, 0, 0.5f}}, -half, half, kCorridor));
    // A gap at the far side: 4.7 units away over 10 units of travel needs a slope of 0.47.
    std::vector<Block> farGap{{-8, 3.4f, 0, 0.4f}, {6.5f, 8, 0, 0.4f}};
    EXPECT_FALSE(f.Passable(farGap, -half, half, kCorridor));
    // Only the slope changes while the boxes stay the same, so the different answer is due to
    // reach alone: 0.6 over 10 units of travel gives 6, more than the 4.7 needed.
    f.slope = 0.6f;
    EXPECT_TRUE(f.Passable(farGap, -half, half, kCorridor));
}

// The same boxes, read from a piece's table.
std::vector<Block> Blocks(const pieces::PieceDef& piece) {
    // Items for which ObstacleBox gives no box add nothing, so the result can be shorter than the
    // piece's item list.
    std::vector<Block> out;
    for (const pieces::Item& item : piece.items)
        if (std::optional<pieces::Box> b = pieces::ObstacleBox(item)) out.push_back({b->x0, b->x1, b->z0, b->z1});
    return out;
}

// Ties the tables to the real objects. The sweep below reads only the tables, so its verdict holds
// for the game only as long as this test passes.
TEST_F(RunSceneTest, EachPieceBuildsTheObstaclesOfItsTable) {
    // Both lists are sorted by x0 and then z0, because colliders need not be found in table order.
    // Two boxes with x0 = -4 are ordered by their z0.
    const auto order = [](const Block& l, const Block& r) { return std::tie(l.x0, l.z0) < std::tie(r.x0, r.z0); };
    for (const pieces::PieceDef& def : pieces::Table()) {
        GameObject* piece = world->Instantiate(def.path, {0, 0, 0}, glm::quat(1, 0, 0, 0));
        ASSERT_NE(piece, nullptr) << def.path;
        std::vector<Block> built = Blocks(*piece), table = Blocks(def);
        std::sort(built.begin(), built.end(), order);
        std::sort(table.begin(), table.end(), order);
        // An ASSERT, because the loop below indexes both lists with the same i.
        ASSERT_EQ(built.size(), table.size()) << def.path;
        for (size_t i = 0; i < built.size(); ++i) {
            EXPECT_NEAR(built[i].x0, table[i].x0, 1e-4f) << def.path << " obstacle " << i;
            EXPECT_NEAR(built[i].x1, table[i].x1, 1e-4f) << def.path << " obstacle " << i;
            EXPECT_NEAR(built[i].z0, table[i].z0, 1e-4f) << def.path << " obstacle " << i;
            EXPECT_NEAR(built[i].z1, table[i].z1, 1e-4f) << def.path << " obstacle " << i;
        }
        Destroy(piece);
    }
}

// From the tables alone: no world is built.
TEST(CoursePieceTables, EveryPieceAndEveryNeighbouringPairLeavesAWayThrough) {
    const Fairness f = CourseModel();
    const float half = course::kSpawnSpacing * 0.5f;
    std::vector<std::vector<Block>> blocks;
    std::vector<std::string> names;
    for (const pieces::PieceDef& piece : pieces::Table()) {
        blocks.push_back(Blocks(piece));
        names.emplace_back(piece.path);
        // A box reaching past its piece's half length could run into the neighbour's stretch, so
        // the bounds are checked before the way through.
        for (const Block& b : blocks.back()) {
            EXPECT_GE(b.z0, -course::kPieceHalfLength) << piece.path;
            EXPECT_LE(b.z1, course::kPieceHalfLength) << piece.path;
        }
        EXPECT_TRUE(f.Passable(blocks.back(), -half, half, kCorridor)) << piece.path;
    }
    blocks.emplace_back(); // the pool's empty spawn point
    names.emplace_back("(none)");
    // Goes through ordered pairs, including a piece followed by itself, since A then B is a
    // different course from B then A. Ten pieces and the empty entry make 11 * 11 = 121 pairs.
    for (size_t a = 0; a < blocks.size(); ++a)
        for (size_t b = 0; b < blocks.size(); ++b) {
            // The second piece is moved one spacing ahead, and the range reaches half a spacing
            // before the first and past the second. With a spacing of 20 the range would be -10 to
            // 30, and a box at z -2 to 2 in the second piece would lie at 18 to 22.
            std::vector<Block> pair = blocks[a];
            for (Block k : blocks[b])
                pair.push_back({k.x0, k.x1, k.z0 + course::kSpawnSpacing, k.z1 + course::kSpawnSpacing});
            EXPECT_TRUE(f.Passable(pair, -half, half + course::kSpawnSpacing, kCorridor))
                << names[a] << " then " << names[b];
        }
}

} // namespace
} // namespace tw::test
