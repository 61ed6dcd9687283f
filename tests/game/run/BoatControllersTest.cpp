// The player boat: input modes, speed and steering cost, motion, pickup effects and their timers,
// hits and shields, the crash end with its coin credit, revive.
#include "RunFixture.h"
#include "../../engine/store/StoreTestSupport.h"

#include "engine/input/Input.h"
#include "game/run/PowerUps.h"

#include <cmath>
#include <filesystem>

namespace tw::test {
namespace {

class BoatTest : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        run = BuildMiniRun();
    }
    void Start() {
        run.gc->StartTheGame();
        Frames(1);
    }
    void Tilt(float x) {
        run.boat->controlType = ControlTypes::Accelerometer;
        InputEvents::SetAcceleration({x, 0, -1});
    }
    int StoredCoins() const { return Store::Instance().GetInt("TidewakeTestCoins", 0); }
    std::string State() const {
        BoatStatus s;
        run.gc->FillBoatStatus(s);
        return s.state;
    }

    MiniRun run;
};

TEST_F(BoatTest, IdleUntilStartedThenTheCourseRampsFromItsMinimum) {
    Frames(5);
    EXPECT_EQ(State(), "idle");
    EXPECT_FALSE(run.scroller->enabled());
    EXPECT_EQ(run.scroller->speed, 0.0f);
    Start();
    EXPECT_EQ(State(), "running");
    EXPECT_TRUE(run.scroller->enabled());
    // Set up at run start, after StartSetup: the ramp starts from minSpeed.
    EXPECT_NEAR(run.scroller->holdUpSpeed, 8.0f + 0.16f / 60.0f, 1e-5f);
    EXPECT_NEAR(run.boat->score, run.scroller->speed / 60.0f, 1e-5f);
}

struct TiltCase {
    float tilt;
    float input;
};
class TiltTest : public BoatTest, public ::testing::WithParamInterface<TiltCase> {};

TEST_P(TiltTest, SidewaysTiltTimesThreeClampedIsTheInputAndCostsFiveTimesItsSize) {
    Start();
    Tilt(GetParam().tilt);
    Frames(1);
    EXPECT_NEAR(run.boat->input(), GetParam().input, 1e-6f);
    EXPECT_FLOAT_EQ(run.scroller->speed, run.scroller->holdUpSpeed - 5.0f * std::abs(GetParam().input));
}
INSTANTIATE_TEST_SUITE_P(Cases, TiltTest,
                         ::testing::Values(TiltCase{0.0f, 0.0f}, TiltCase{0.2f, 0.6f}, TiltCase{1.0f / 3.0f, 1.0f},
                                           TiltCase{0.5f, 1.0f}, TiltCase{-0.2f, -0.6f}, TiltCase{-1.0f / 3.0f, -1.0f},
                                           TiltCase{-2.0f, -1.0f}));

TEST_F(BoatTest, TheRampStopsWithinOneStepPastTheMaximum) {
    Start();
    run.scroller->holdUpSpeed = 17.999f;
    Frames(120);
    EXPECT_GT(run.scroller->holdUpSpeed, run.scroller->maxSpeed);
    EXPECT_LE(run.scroller->holdUpSpeed, run.scroller->maxSpeed + 0.16f / 60.0f + 1e-5f);
    EXPECT_FLOAT_EQ(run.scroller->speed, run.scroller->holdUpSpeed); // no input: no cost
}

TEST_F(BoatTest, ScoreCountsTheSpeedBeforeItIsFlooredAtZero) {
    Start();
    Tilt(1.0f);
    run.scroller->holdUpSpeed = 2.0f;
    float before = run.boat->score;
    Frames(1);
    float raw = 2.0f + 0.16f / 60.0f - 5.0f;
    EXPECT_NEAR(run.boat->score, before + raw / 60.0f, 1e-5f);
    EXPECT_EQ(run.scroller->speed, 0.0f);
}

TEST_F(BoatTest, SlidesSidewaysLeansAndKeepsItsHeight) {
    Start();
    Tilt(1.0f);
    run.boat->transform().SetPosition({0, 3, 0});
    Frames(1);
    glm::vec3 p = run.boat->transform().position();
    EXPECT_NEAR(p.x, 5.0f / 60.0f, 1e-5f);
    EXPECT_EQ(p.y, 0.0f);
    EXPECT_EQ(p.z, 0.0f);
    glm::vec3 e = run.boat->transform().eulerAngles();
    EXPECT_NEAR(e.z, 340.0f, 1e-3f);               // roll -20 at full input
    EXPECT_NEAR(e.y, 30.0f * 5.0f / 60.0f, 1e-3f); // heading eases towards 30
}

struct TapCase {
    std::vector<glm::vec2> touches;
    float target;
};
class TapTest : public BoatTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(TapTest, TheFirstTouchOnEitherHalfPicksTheSide) {
    Start();
    run.boat->controlType = ControlTypes::TapControls;
    int id = 0;
    for (glm::vec2 t : GetParam().touches) InputEvents::TouchDown(t, id++);
    Frames(1);
    EXPECT_NEAR(run.boat->input(), GetParam().target * 5.0f / 60.0f, 1e-6f);
}
INSTANTIATE_TEST_SUITE_P(Cases, TapTest,
                         ::testing::Values(TapCase{{}, 0.0f}, TapCase{{{100, 900}}, -1.0f}, TapCase{{{0, 0}}, -1.0f},
                                           TapCase{{{539, 1919}}, -1.0f}, TapCase{{{540, 900}}, 1.0f},
                                           TapCase{{{1079, 10}}, 1.0f},
                                           TapCase{{{900, 500}, {100, 500}}, 1.0f}, // first finger right, second left
                                           TapCase{{{100, 500}, {900, 500}}, -1.0f}, TapCase{{{1200, 500}}, 0.0f},
                                           TapCase{{{1200, 500}, {300, 500}}, -1.0f}));

TEST_F(BoatTest, HeldTapEasesTowardsFullSteeringAndReleasingEasesBack) {
    Start();
    run.boat->controlType = ControlTypes::TapControls;
    InputEvents::TouchDown({900, 900}, 0);
    Frames(12); // 0.2 s
    float held = run.boat->input();
    EXPECT_NEAR(held, 1.0f - std::pow(1.0f - 5.0f / 60.0f, 12.0f), 1e-4f);
    EXPECT_GT(held, 0.6f);
    InputEvents::TouchUp(0);
    Frames(60);
    EXPECT_LT(run.boat->input(), 0.01f);
}

TEST_F(BoatTest, KeyboardSteersByTheHorizontalAxis) {
    Start();
    InputEvents::KeyDown(Key::Right);
    Frames(30);
    EXPECT_NEAR(run.boat->input(), Input::GetAxis("Horizontal"), 1e-6f);
    EXPECT_GT(run.boat->input(), 0.9f);
}

// On the web player the keys steer beside the stored touch or tilt; on a phone they do nothing.
TEST_F(BoatTest, KeysSteerTheWebPlayerWhateverItsStoredChoice) {
    for (auto platform : {RunPlatform::Kind::Android, RunPlatform::Kind::Web}) {
        RunPlatform::Set(platform);
        Start();
        run.boat->controlType = ControlTypes::TapControls;
        InputEvents::KeyDown(Key::A);
        Frames(30);
        if (platform == RunPlatform::Kind::Web)
            EXPECT_LT(run.boat->input(), -0.9f);
        else
            EXPECT_NEAR(run.boat->input(), 0.0f, 1e-6f);
        InputEvents::KeyUp(Key::A);
        Frames(60);
        EXPECT_NEAR(run.boat->input(), 0.0f, 0.01f);
    }
    RunPlatform::Set(RunPlatform::Kind::Desktop);
}

struct PlatformCase {
    RunPlatform::Kind platform;
    int stored; // -1: as the scene load left it (1)
    ControlTypes expected;
};
class PlatformTest : public BoatTest, public ::testing::WithParamInterface<PlatformCase> {};

TEST_P(PlatformTest, TouchPlatformsTakeTheStoredChoiceAtRunStart) {
    RunPlatform::Set(GetParam().platform);
    if (GetParam().stored >= 0) Store::Instance().SetInt("ControlType", GetParam().stored);
    run.gc->StartTheGame();
    EXPECT_EQ(run.boat->controlType, GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(Cases, PlatformTest,
                         ::testing::Values(PlatformCase{RunPlatform::Kind::Desktop, 0, ControlTypes::Keyboard},
                                           PlatformCase{RunPlatform::Kind::Desktop, -1, ControlTypes::Keyboard},
                                           PlatformCase{RunPlatform::Kind::Android, -1, ControlTypes::TapControls},
                                           PlatformCase{RunPlatform::Kind::Android, 0, ControlTypes::Accelerometer},
                                           PlatformCase{RunPlatform::Kind::Web, 1, ControlTypes::TapControls},
                                           PlatformCase{RunPlatform::Kind::Web, 0, ControlTypes::Accelerometer},
                                           PlatformCase{RunPlatform::Kind::Android, 7, ControlTypes::Keyboard}));

// A spent shield leaves a grace: the boat passes through what it touches until it is clear of what
// it passed into (at least 0.25 s, at most 1.5 s of game time); the next hit after it crashes.
class GraceTest : public BoatTest, public ::testing::WithParamInterface<bool> {};

TEST_P(GraceTest, AShieldAbsorbsOneHitAndItsGraceEndsOnceTheBoatIsClear) {
    const bool clears = GetParam();
    Start();
    run.boat->EnableShield();
    EXPECT_TRUE(run.shield->activeSelf());
    BoxCollider& first = Obstacle(run.boat->transform().position());
    run.boat->OnTriggerEnter(first);
    EXPECT_FALSE(first.enabled()); // passed through
    EXPECT_FALSE(run.boat->isShielded());
    EXPECT_FALSE(run.shield->activeSelf());
    Frames(1);
    BoxCollider& second = Obstacle(run.boat->transform().position()); // the rest of the same obstacle
    run.boat->OnTriggerEnter(second);
    EXPECT_FALSE(second.enabled());
    EXPECT_EQ(State(), "running");
    if (clears) {
        first.transform().SetPosition({0, 0, -20});
        second.transform().SetPosition({0, 0, -20});
    }
    Seconds(clears ? 0.2 : 1.45);
    EXPECT_TRUE(run.boat->inShieldGrace()) << clears;
    Frames(4);
    EXPECT_FALSE(run.boat->inShieldGrace()) << clears;
    BoxCollider& next = Obstacle(run.boat->transform().position() + glm::vec3(0, 0, 30));
    run.boat->OnTriggerEnter(next); // well inside shieldDuration, but the shield is spent
    EXPECT_EQ(State(), "crashed") << clears;
    EXPECT_TRUE(next.enabled());
}
INSTANTIATE_TEST_SUITE_P(ClearOrStillInside, GraceTest, ::testing::Bool());

// A gate is a barrier touching a buoy: two colliders, one obstacle. The course carries it into a
// shielded boat (the pickup's shield, or the gas boost's) that sits where both meet: the shield is
// spent once and the boat comes out the other side; a rock after the gate then crashes it.
class GateTest : public BoatTest, public ::testing::WithParamInterface<bool> {};

TEST_P(GateTest, OneShieldCarriesTheBoatThroughAWholeGate) {
    const bool gas = GetParam();
    run.boat->transform().SetPosition({-4.6f, 0, 0});
    Start();
    Transform* holder = &run.segments[0]->challengeHolder->transform();
    GameObject& barrier = CreateGameObject("Barrier", holder);
    barrier.transform().SetPosition({-5.95f, 0, 6});
    auto& bar = barrier.AddComponent<BoxCollider>();
    bar.size = {2.86f, 1.2f, 0.5f};
    GameObject& buoy = CreateGameObject("Buoy", holder);
    buoy.transform().SetPosition({-4.7f, 0, 6});
    buoy.AddComponent<SphereCollider>().radius = 0.42f;
    GameObject& rock = CreateGameObject("Rock", holder);
    rock.transform().SetPosition({-4.6f, 0, 16});
    rock.AddComponent<SphereCollider>().radius = 1.0f;
    gas ? run.boat->FillUpGas() : run.boat->EnableShield();
    Frames(1);
    ASSERT_TRUE(run.boat->isShielded());
    while (State() == "running" && rock.transform().position().z > -2.0f) Frames(1);
    EXPECT_EQ(State(), "crashed") << gas;
    EXPECT_LT(rock.transform().position().z, 2.0f) << gas; // it was the rock, past the gate
}
INSTANTIATE_TEST_SUITE_P(ShieldOrGas, GateTest, ::testing::Bool());

// What the course carries into a boat that holds still at x = 0, and what must come of it at every
// frame rate: the same as at 60 frames a second, also when one frame carries the course farther
// than the obstacle and the boat are deep together.
struct PassCase {
    const char* name;
    bool box;   // a barrier 0.5 deep, else a sphere
    float x;    // across the river
    float z;    // ahead of the boat when the run starts
    float size; // the barrier's width or the sphere's radius
    bool coin;  // a pickup (a coin) instead of an obstacle
    const char* state;
    int coins;
};
void PrintTo(const PassCase& c, std::ostream* os) { *os << c.name; }
class FrameRateTest : public BoatTest, public ::testing::WithParamInterface<std::tuple<PassCase, double>> {};

TEST_P(FrameRateTest, ContactsDoNotDependOnTheFrameRate) {
    const auto& [c, frame] = GetParam();
    Start();
    run.scroller->holdUpSpeed = 16.0f; // late in a run: a ⅓-s frame carries the course over 5 units
    GameObject& thing = CreateGameObject(c.name, &run.segments[0]->challengeHolder->transform());
    thing.transform().SetPosition({c.x, 0, c.z});
    if (c.box) {
        thing.AddComponent<BoxCollider>().size = {c.size, 1.2f, 0.5f};
    } else {
        auto& sphere = thing.AddComponent<SphereCollider>();
        sphere.radius = c.size;
        sphere.isTrigger = c.coin;
        if (c.coin) thing.AddComponent<PowerUps>().powerUpType = powerUpTypes::Coin;
    }
    Frames(1);
    const float past = -12.0f - (c.z + 3.0f); // the segment's z once the thing is 3 units behind the boat
    for (int i = 0; i < 400 && State() == "running" && run.segments[0]->transform().position().z > past; ++i)
        Frames(1, frame);
    EXPECT_EQ(State(), c.state);
    EXPECT_EQ(run.boat->coins, c.coins);
}
INSTANTIATE_TEST_SUITE_P(
    Table, FrameRateTest,
    ::testing::Combine(::testing::Values(PassCase{"BarrierAhead", true, 0.0f, 20.0f, 3.0f, false, "crashed", 0},
                                         PassCase{"BarrierFarther", true, 0.0f, 21.3f, 3.0f, false, "crashed", 0},
                                         PassCase{"BuoyGrazed", false, 1.0f, 20.0f, 0.42f, false, "crashed", 0},
                                         PassCase{"BuoyMissed", false, 1.5f, 20.0f, 0.42f, false, "running", 0},
                                         PassCase{"CoinAhead", false, 0.0f, 20.0f, 0.5f, true, "running", 1}),
                       ::testing::Values(1.0 / 60.0, 1.0 / 30.0, 0.1, 0.25, 1.0 / 3.0)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + "_" +
               std::to_string(int(std::round(1.0 / std::get<1>(info.param)))) + "fps";
    });

// The banks are the river's walls: steering into one with a shield spends the shield, the bank stays
// on, and the boat slides along its face instead of leaving the water.
TEST_F(BoatTest, AShieldIsSpentOnABankButTheBoatStaysInTheRiver) {
    GameObject& bank = CreateGameObject("BankRight");
    bank.SetTag(BoatControllers::kBankTag);
    bank.transform().SetPosition({11.5f, 0, 0});
    auto& wall = bank.AddComponent<BoxCollider>();
    wall.size = {9, 3, 200};
    run.boat->riverHalfWidth = 7.0f;
    Start();
    run.boat->EnableShield();
    InputEvents::KeyDown(Key::Right);
    float farthest = 0.0f;
    for (int i = 0; i < 180; ++i) {
        Frames(1);
        farthest = std::max(farthest, run.boat->transform().position().x);
    }
    EXPECT_EQ(State(), "running");
    EXPECT_FALSE(run.boat->isShielded());
    EXPECT_TRUE(wall.enabled());
    EXPECT_FLOAT_EQ(farthest, 7.0f);
}

TEST_F(BoatTest, ASecondShieldProtectsForTheFullDurationFromTheSecondPickup) {
    Start();
    run.boat->EnableShield();
    Seconds(2.0);
    run.boat->EnableShield();
    Seconds(2.4);
    EXPECT_TRUE(run.boat->isShielded());
    Seconds(0.2);
    EXPECT_FALSE(run.boat->isShielded());
    EXPECT_FALSE(run.shield->activeSelf());
}

TEST_F(BoatTest, AShieldTimesOutOnGameTime) {
    Start();
    run.boat->EnableShield();
    Frames(149); // 2.4833 s
    EXPECT_TRUE(run.boat->isShielded());
    Frames(1); // 2.5 s exactly
    EXPECT_FALSE(run.boat->isShielded());
}

TEST_F(BoatTest, ASecondGasRestartsTheBoostAndKeepsTheTimeScaleUp) {
    Start();
    run.boat->FillUpGas();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.5f);
    EXPECT_TRUE(run.boat->isShielded()); // a boost comes with a shield
    EXPECT_TRUE(run.speedParticle->isPlaying());
    std::vector<float> scales;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        scales.push_back(Time::timeScale());
    }
    run.boat->FillUpGas();
    for (int i = 0; i < 99; ++i) {
        Frames(1);
        scales.push_back(Time::timeScale());
    }
    EXPECT_EQ(scales, std::vector<float>(159, 1.5f));
    Frames(2); // 2.5 s of game time after the second pickup is 100 frames
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(run.speedParticle->isEmitting());
}

TEST_F(BoatTest, ASecondMagnetRunsForItsFullDurationFromTheSecondPickup) {
    Start();
    run.boat->EnableMagnet();
    EXPECT_TRUE(run.magnet->activeSelf());
    Seconds(6.0);
    run.boat->EnableMagnet();
    Seconds(9.8);
    EXPECT_TRUE(run.boat->isMagnetRunning());
    Seconds(0.4);
    EXPECT_FALSE(run.boat->isMagnetRunning());
    EXPECT_FALSE(run.magnet->activeSelf());
}

// A pickup of `type` standing in front of the boat.
PowerUps& Pickup(powerUpTypes type, glm::vec3 at) {
    GameObject& go = CreateGameObject("Pickup");
    go.transform().SetPosition(at);
    auto& c = go.AddComponent<SphereCollider>();
    c.isTrigger = true;
    auto& p = go.AddComponent<PowerUps>();
    p.powerUpType = type;
    return p;
}

TEST_F(BoatTest, TheMagnetPullsCoinsInRangeOnly) {
    Start();
    PowerUps& near = Pickup(powerUpTypes::Coin, {3, 0.6f, 2});
    PowerUps& far = Pickup(powerUpTypes::Coin, {0, 0.6f, 9});
    PowerUps& gem = Pickup(powerUpTypes::Gem, {-3, 0.6f, 0});
    run.boat->EnableMagnet();
    Frames(1);
    EXPECT_TRUE(near.magnetised());
    EXPECT_FALSE(far.magnetised());
    EXPECT_FALSE(gem.magnetised());
    glm::vec3 p = near.transform().position();
    EXPECT_LT(std::abs(p.x), 3.0f);
    EXPECT_FLOAT_EQ(p.y, 0.6f); // keeps its height
}

TEST_F(BoatTest, PickupsTouchingACrashedBoatHaveNoEffect) {
    Start();
    Hit(run);
    PowerUps& coin = Pickup(powerUpTypes::Coin, {0, 0, 0});
    run.boat->OnTriggerEnter(*coin.GetComponent<SphereCollider>());
    Seconds(1.5); // ended too
    PowerUps& gem = Pickup(powerUpTypes::Gem, {0, 0, 0});
    run.boat->OnTriggerEnter(*gem.GetComponent<SphereCollider>());
    Frames(1);
    EXPECT_EQ(run.boat->coins, 0);
    EXPECT_EQ(run.boat->gems, 0);
    EXPECT_FALSE(coin.gameObject().IsDestroying()); // the coin stays
    EXPECT_EQ(Store::Instance().GetInt("TidewakeGems", 0), 0);
}

// A damaged store may hold a balance at the top of the range: the sum stays there.
TEST_F(BoatTest, AGemIsStoredAtOnceAndTheBalanceSaturates) {
    const std::pair<int32_t, int32_t> cases[] = {{4, 5}, {INT32_MAX - 1, INT32_MAX}, {INT32_MAX, INT32_MAX}};
    Start();
    for (auto [before, after] : cases) {
        Store::Instance().SetInt("TidewakeGems", before);
        run.boat->AddGem();
        EXPECT_EQ(Store::Instance().GetInt("TidewakeGems", 0), after) << before;
    }
    EXPECT_EQ(run.boat->gems, 3);
}

TEST_F(BoatTest, ACrashStopsTheCourseAndOneSecondLaterEndsTheRun) {
    Start();
    run.boat->EnableMagnet();
    run.boat->FillUpGas();
    Frames(30);
    for (int i = 0; i < 3; ++i) run.boat->AddCoin();
    Hit(run);     // the boost's shield takes the first hit
    Seconds(0.3); // and its grace ends
    Lines();
    Hit(run);
    EXPECT_EQ(Lines(), std::vector<std::string>{"Over"});
    EXPECT_EQ(State(), "crashed");
    EXPECT_FALSE(run.scroller->enabled());
    EXPECT_EQ(run.water->GetFloat(MaterialProperties::FlowSpeed, -1.0f), 0.0f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(run.boat->isMagnetRunning());
    EXPECT_FALSE(run.magnet->activeSelf());
    EXPECT_TRUE(run.boatAnimator->enabled());
    EXPECT_FALSE(run.wake->isEmitting());
    float score = run.boat->score;
    float z = run.segments[0]->transform().position().z;
    Frames(59);
    EXPECT_EQ(run.segments[0]->transform().position().z, z); // stopped at once
    EXPECT_EQ(run.boatAnimator->currentState(), "Over");
    EXPECT_TRUE(events.empty());
    Frames(1);
    EXPECT_EQ(State(), "ended");
    EXPECT_EQ(events, std::vector<std::string>{"LostPanel"});
    EXPECT_EQ(StoredCoins(), 3);
    EXPECT_EQ(run.gc->runCoins(), 3);
    EXPECT_FLOAT_EQ(Store::Instance().GetFloat("TidewakeNowScore", -1.0f), score);
}

// A kill leaves on disk what the store has committed: a copy of its files taken right after the
// crash end, opened as the next launch would, holds the coins and both scores.
TEST_F(BoatTest, EverythingTheCrashEndWritesReachesStorage) {
    TempDir live, afterKill;
    Store& store = Store::Instance();
    ASSERT_TRUE(store.Open(live.path()));
    Start();
    for (int i = 0; i < 4; ++i) run.boat->AddCoin();
    Seconds(1.0);
    Hit(run);
    Seconds(1.0);
    ASSERT_EQ(State(), "ended");
    const float score = run.boat->score;
    for (const char* name : {"prefs.sqlite", "prefs.sqlite-wal"})
        if (std::filesystem::exists(live / name)) std::filesystem::copy_file(live / name, afterKill / name);
    Store next;
    ASSERT_TRUE(next.Open(afterKill.path()));
    EXPECT_EQ(next.GetInt("TidewakeTestCoins", -1), 4);
    EXPECT_FLOAT_EQ(next.GetFloat("TidewakeNowScore", -1.0f), score);
    EXPECT_FLOAT_EQ(next.GetFloat("TidewakeBestScore", -1.0f), score);
    next.Close();
    store.Close();
}

TEST_F(BoatTest, ARevivedRunCreditsOnlyTheCoinsGainedSinceTheLastCrash) {
    BrawnManager::Instance().AddCoins(100);
    Start();
    for (int i = 0; i < 5; ++i) run.boat->AddCoin();
    Hit(run);
    Seconds(1.0);
    EXPECT_EQ(StoredCoins(), 105);
    run.boat->Revive();
    Seconds(2.0);
    EXPECT_EQ(State(), "running");
    for (int i = 0; i < 3; ++i) run.boat->AddCoin();
    Seconds(3.0); // the revive shield runs out
    Hit(run);
    Seconds(1.0);
    EXPECT_EQ(run.boat->coins, 8);
    EXPECT_EQ(StoredCoins(), 108);
    EXPECT_EQ(BrawnManager::Instance().Coins(), 108);
    EXPECT_EQ(run.gc->runCoins(), 8); // the run's count goes to the controller whole
}

TEST_F(BoatTest, ReviveBringsTheRunBackAfterTwoSecondsWithAShield) {
    Start();
    Tilt(0.0f);
    Seconds(3.0);
    Hit(run);
    float score = run.boat->score;
    float holdUp = run.scroller->holdUpSpeed;
    float speed = run.scroller->speed;
    Seconds(1.0);
    run.boat->Revive();
    EXPECT_EQ(State(), "reviving");
    EXPECT_EQ(run.boatAnimator->currentState(), "Over"); // transitions at LateUpdate
    Frames(1);
    EXPECT_EQ(run.boatAnimator->currentState(), "Revive");
    Frames(118);
    EXPECT_EQ(State(), "reviving");
    EXPECT_EQ(run.boat->score, score);
    Frames(1);
    EXPECT_EQ(State(), "running");
    EXPECT_TRUE(run.boat->isShielded());
    EXPECT_TRUE(run.scroller->enabled());
    EXPECT_TRUE(run.wake->isEmitting());
    EXPECT_EQ(run.scroller->holdUpSpeed, holdUp);
    EXPECT_EQ(run.scroller->speed, speed);
    Frames(1);
    EXPECT_NEAR(run.scroller->holdUpSpeed, holdUp + 0.16f / 60.0f, 1e-5f);
    EXPECT_NEAR(run.boat->score, score + run.scroller->speed / 60.0f, 1e-4f);
}

TEST_F(BoatTest, ReviveWithoutAnAnimatorDoesNothing) {
    // The animator is fetched at run start; before it the boat has none.
    run.boat->Revive();
    Seconds(2.5);
    EXPECT_EQ(State(), "idle");
    EXPECT_FALSE(run.boat->isShielded());
}

TEST_F(BoatTest, StatusFollowsTheRunThroughCrashEndAndRevive) {
    std::vector<std::string> seen;
    auto note = [&] {
        std::string s = State();
        if (seen.empty() || seen.back() != s) seen.push_back(s);
    };
    note();
    Start();
    note();
    Hit(run);
    for (int i = 0; i < 70; ++i) Frames(1), note();
    run.boat->Revive();
    for (int i = 0; i < 130; ++i) Frames(1), note();
    EXPECT_EQ(seen, (std::vector<std::string>{"idle", "running", "crashed", "ended", "reviving", "running"}));
    BoatStatus s;
    run.gc->FillBoatStatus(s);
    EXPECT_TRUE(s.shield);
    EXPECT_FLOAT_EQ(s.timeScale, 1.0f);
    EXPECT_EQ(s.speed, run.scroller->speed);
}

TEST_F(BoatTest, ARealContactWithAnObstacleIsACrash) {
    Start();
    Obstacle({0, 0.4f, 0.5f});
    Frames(2); // contacts come from the previous frame's positions
    EXPECT_EQ(State(), "crashed");
}

TEST_F(BoatTest, WithoutAScrollerTheRunWarnsEveryFrameAndCountsNothing) {
    run.boat->speedManager = nullptr;
    Start();
    Warnings();
    Frames(3);
    EXPECT_EQ(Warnings(), std::vector<std::string>(3, "Speed Manager not assigned"));
    EXPECT_EQ(run.boat->score, 0.0f);
}

} // namespace
} // namespace tw::test
