// The course: segments moving and recycling, refills, the pickup limiter, challenge pieces adding
// special pickups, the surface's look, and the pickups handing their effects over.
#include "RunFixture.h"

#include "game/run/ChallengeInfo.h"
#include "game/run/EffectPool.h"
#include "game/run/ParticleKiller.h"
#include "game/run/PowerUps.h"
#include "game/run/WaterOrLava.h"

#include <map>

namespace tw::test {
namespace {

// Test templates: a plain piece, a piece with a power-up point, a pickup and a burst.
void RegisterTestTemplates() {
    World::RegisterTemplate("Test/Piece",
                            [](Transform* parent) -> GameObject& { return CreateGameObject("Piece", parent); });
    // The point sits at (1, 0, 2) inside the piece, so a pickup made by a piece standing at (0, 0,
    // 5) belongs at (1, 0, 7). The point is itself a child of the piece, which is why the tests
    // below count one child more than there are pickups.
    World::RegisterTemplate("Test/PointPiece", [](Transform* parent) -> GameObject& {
        GameObject& piece = CreateGameObject("PointPiece", parent);
        GameObject& point = CreateGameObject("PowerUpPoint", &piece.transform());
        point.transform().SetLocalPosition({1, 0, 2});
        auto& info = piece.AddComponent<ChallengeInfo>();
        info.powerUpPoint = &point;
        info.allPowerUps = {"Test/Pickup"};
        return piece;
    });
    World::RegisterTemplate("Test/Pickup", [](Transform* parent) -> GameObject& {
        GameObject& p = CreateGameObject("Pickup", parent);
        p.AddComponent<PowerUps>().powerUpType = powerUpTypes::Shield;
        return p;
    });
    // A short one-shot effect: nothing streams out (rate 0), four particles appear together and
    // live 0.2 s. A wait of half a second is therefore enough for it to finish.
    World::RegisterTemplate("Test/Burst", [](Transform* parent) -> GameObject& {
        GameObject& fx = CreateGameObject("Burst", parent);
        auto& ps = fx.AddComponent<ParticleSystem>();
        ps.loop = false;
        ps.duration = 0.1f;
        ps.rateOverTime = 0.0f;
        ps.burstCount = 4;
        ps.startLifetime = 0.2f;
        // Sized by the pool's own constant, because a test below counts how many of the buffers
        // made ahead are used up by these bursts.
        ps.maxParticles = EffectPool::kParticlesPerCopy;
        fx.AddComponent<ParticleKiller>();
        return fx;
    });
}

// Builds courses by hand from bare segments, so that each test chooses the positions, the pool and
// the moment the speed is set. The raw pointers in `segments` are valid only as long as the scene
// that holds the objects.
class CourseTest : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        RegisterTestTemplates();
    }
    // A course of `count` segments of length 48 from z = `z0`, each with `points` spawn points,
    // running at `speed` (set up and enabled, no boat).
    void BuildCourse(int count, int points, std::vector<std::string> pool, float z0 = -12.0f) {
        // Keeps the new components from being set up until the function returns. The pool, end
        // points, holders and spawn points are assigned after AddComponent, and setup has to find
        // them in place.
        BuildScope scope;
        GameObject& course = CreateGameObject("Course");
        scroller = &course.AddComponent<ScrollController>();
        scroller->challenges = std::move(pool);
        for (int i = 0; i < count; ++i) {
            GameObject& seg = CreateGameObject("Segment" + std::to_string(i));
            // Segments lie end to end: segment i starts at z0 + 48 * i and ends at z0 + 48 * (i +
            // 1). With the default z0 of -12 the ends are at 36, 84, 132 and so on.
            seg.transform().SetPosition({0, 0, z0 + 48.0f * float(i)});
            GameObject& end = CreateGameObject("EndPoint", &seg.transform());
            end.transform().SetLocalPosition({0, 0, 48});
            GameObject& holder = CreateGameObject("Challenges", &seg.transform());
            auto& pc = seg.AddComponent<PlatformController>();
            pc.endPoint = &end;
            pc.challengeHolder = &holder;
            for (int p = 0; p < points; ++p) {
                GameObject& sp = CreateGameObject("Spawn", &seg.transform());
                // Points sit in the middle of equal slices of the segment: two points give z = 12
                // and 36, three give 8, 24 and 40.
                sp.transform().SetLocalPosition({0, 0, 48.0f * (float(p) + 0.5f) / float(points)});
                pc.challengeSpawnPoints.emplace_back(&sp);
            }
            // Appended without clearing, so a test that builds a second course has to empty the
            // list first or the indices would still mean the old segments.
            segments.push_back(&pc);
            scroller->panels.emplace_back(&pc);
        }
        // The front segment is the one that a recycled segment is placed behind. Reading back()
        // needs a count of at least 1.
        scroller->lastPanel = segments.back();
    }
    // Names of the pieces in a segment's holder, in child order. Objects already marked for
    // destruction can still hang in the hierarchy until the frame is over, so they are left out.
    static std::vector<std::string> Pieces(PlatformController& pc) {
        std::vector<std::string> names;
        for (Transform* t : pc.challengeHolder->transform().children())
            if (!t->gameObject().IsDestroying()) names.push_back(t->gameObject().name());
        return names;
    }
    float EndZ(int i) const { return segments[size_t(i)]->GetEndPoint().z; }

    ScrollController* scroller = nullptr;
    std::vector<PlatformController*> segments;
};

TEST_F(CourseTest, EverySegmentMovesBySpeedTimesFrameTime) {
    BuildCourse(3, 0, {});
    Frames(1); // setup: speed 0
    scroller->speed = 10.0f;
    std::vector<float> before{EndZ(0), EndZ(1), EndZ(2)};
    // 10 units per second for 0.02 s is a move of 0.2 towards negative z.
    Frames(1, 0.02);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(EndZ(i), before[size_t(i)] - 0.2f, 1e-5f);
}

// `endBefore` is where segment 0 ends before the measured frame, and `step` is the distance the
// course travels in that frame.
struct RecycleCase {
    float endBefore;
    float step;
    bool recycled;
};
class RecycleTest : public CourseTest, public ::testing::WithParamInterface<RecycleCase> {};

TEST_P(RecycleTest, ASegmentIsRecycledOnceItsEndReachesTheRecyclePlane) {
    // Segment 0 ends at endBefore; it moves by `step` in one frame of 0.25 s.
    BuildCourse(2, 0, {}, GetParam().endBefore - 48.0f);
    Frames(1);
    // The frame lasts a quarter of a second, so the speed is four times the step: a step of 0.5
    // needs speed 2.
    scroller->speed = GetParam().step * 4.0f;
    Frames(1, 0.25);
    EXPECT_EQ(scroller->recycleCount(), GetParam().recycled ? 1u : 0u);
    if (GetParam().recycled) {
        // The recycled segment becomes the new front, so the next one to be recycled lines up
        // behind it.
        EXPECT_EQ(scroller->lastPanel.get(), segments[0]);
        // Placed at the front: at segment 1's end as it stood (segment 1 had not moved yet).
        EXPECT_FLOAT_EQ(segments[0]->transform().position().z, GetParam().endBefore + 48.0f);
    }
}
// The plane is at z = -15 and counts as reached when touched: -14.5 - 0.5 lands on it exactly,
// while -14.5 - 0.25 = -14.75 stays short. The others are a segment already on the plane without
// moving, one that overshoots to -15.25, and one far away. The values are exact in binary, so
// rounding does not decide the equal cases.
INSTANTIATE_TEST_SUITE_P(Cases, RecycleTest,
                         ::testing::Values(RecycleCase{-14.5f, 0.5f, true}, RecycleCase{-14.5f, 0.25f, false},
                                           RecycleCase{-15.0f, 0.0f, true}, RecycleCase{-14.75f, 0.5f, true},
                                           RecycleCase{20.0f, 0.5f, false}));

TEST_F(CourseTest, TheFirstFillOfASkipFirstLoopSegmentKeepsTheSceneContent) {
    // Puts the end of segment 0 at -14.5, half a unit before the recycle plane, so setup leaves it
    // in place and one later step recycles it.
    BuildCourse(2, 2, {"Test/Piece"}, -14.5f - 48.0f);
    // A Ref turns false once its object is gone, which lets the test ask about the rock after its
    // destruction.
    Ref<GameObject> keep = &CreateGameObject("SceneRock", &segments[0]->challengeHolder->transform());
    segments[0]->skipFirstLoop = true;
    Frames(1); // setup fills: segment 0 skipped
    EXPECT_EQ(Pieces(*segments[0]), std::vector<std::string>{"SceneRock"});
    EXPECT_EQ(Pieces(*segments[1]), (std::vector<std::string>{"Piece", "Piece"}));
    // The flag is used up by the fill it suppresses. If it stayed set, the refill after recycling
    // would be skipped as well.
    EXPECT_FALSE(segments[0]->skipFirstLoop);
    scroller->speed = 2.0f;
    Frames(1, 0.25); // segment 0's end reaches -15: recycled and filled
    EXPECT_FALSE(keep);
    EXPECT_EQ(Pieces(*segments[0]), (std::vector<std::string>{"Piece", "Piece"}));
}

TEST_F(CourseTest, OneTemplateFillsEveryPointAndAnEmptyEntryLeavesPointsFree) {
    BuildCourse(1, 6, {"Test/Piece"});
    Frames(1);
    EXPECT_EQ(Pieces(*segments[0]), std::vector<std::string>(6, "Piece"));

    std::map<std::string, int> counts;
    // From here on a draw can pick the empty entry, which leaves that spawn point without a piece.
    segments[0]->AssignChallengesArray({"", "Test/Piece"});
    for (int i = 0; i < 20; ++i) {
        segments[0]->CreateChallenge();
        // Lets the frame end so that the pieces of the previous fill are really gone before the
        // new ones are counted.
        Frames(1);
        for (const auto& n : Pieces(*segments[0])) ++counts[n];
        // A refill replaces the old pieces. If it added to them, the holder would soon have more
        // than the six that the spawn points allow.
        EXPECT_LE(Pieces(*segments[0]).size(), 6u);
    }
    // Has to come before the lookups below, since operator[] on a map inserts a missing key and
    // would make the size 1 even if nothing had been placed.
    EXPECT_EQ(counts.size(), 1u);
    // 20 fills of 6 points make 120 draws, so about 60 pieces are expected. The limits are wide
    // because the draws are random.
    EXPECT_GT(counts["Piece"], 20); // some points filled, about half
    EXPECT_LT(counts["Piece"], 100);
}

TEST_F(CourseTest, PiecesArePlacedAtTheirSpawnPointsWithNoRotation) {
    BuildCourse(1, 2, {"Test/Piece"});
    // Turned before the first frame, so the fill sees a rotated segment: pieces have to follow the
    // spawn points' world positions without taking on the 10 degrees.
    segments[0]->transform().SetEulerAngles({0, 10, 0});
    Frames(1);
    auto* holder = &segments[0]->challengeHolder->transform();
    ASSERT_EQ(holder->childCount(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_NEAR(glm::distance(holder->GetChild(i)->position(),
                                  segments[0]->challengeSpawnPoints[i]->transform().position()),
                    0.0f, 1e-4f);
        // A quaternion and its negative are the same rotation, hence the absolute value. An
        // inherited turn of 10 degrees would give cos(5°), about 0.996, well outside the
        // tolerance.
        EXPECT_NEAR(std::abs(glm::dot(holder->GetChild(i)->rotation(), glm::quat(1, 0, 0, 0))), 1.0f, 1e-5f);
    }
}

TEST_F(CourseTest, MissingPartsAreReportedOrSkipped) {
    BuildCourse(2, 2, {});
    segments[1]->challengeHolder = nullptr;
    // Called only to drop what was reported so far, so that the check below sees just the warnings
    // of the setup frame.
    Warnings();
    Frames(1); // setup
    EXPECT_EQ(Warnings(), std::vector<std::string>{"Please Assign challenge holder variable"});
    EXPECT_TRUE(Pieces(*segments[0]).empty()); // an empty pool places nothing

    segments[0]->endPoint = nullptr;
    // Without an end point the segment answers with the zero vector instead of failing.
    EXPECT_EQ(segments[0]->GetEndPoint(), glm::vec3(0.0f));
    scroller->lastPanel = nullptr;
    scroller->speed = 10.0f;
    float z = segments[1]->transform().position().z;
    Frames(5);
    EXPECT_EQ(segments[1]->transform().position().z, z); // no front segment: nothing moves
}

TEST_F(CourseTest, TheSurfaceFlowsWhileTheCourseRunsAndStopsAtACrash) {
    MiniRun run = BuildMiniRun();
    run.gc->StartTheGame();
    Frames(2);
    EXPECT_FLOAT_EQ(run.water->GetFloat(MaterialProperties::FlowSpeed), 0.6f);
    // Read right before the hit and compared exactly 30 frames later: the course has to stop at
    // once, without coasting.
    float z = run.segments[0]->transform().position().z;
    run.boat->OnTriggerEnter(Obstacle({0, 0, 40}));
    Frames(30);
    // The fallback of -1 keeps a flow speed that was never set from passing as one that was set to
    // 0.
    EXPECT_EQ(run.water->GetFloat(MaterialProperties::FlowSpeed, -1), 0.0f);
    EXPECT_EQ(run.segments[0]->transform().position().z, z);
}

TEST_F(CourseTest, TheLimiterSaysYesToEveryFifthRequest) {
    // The limit and the count behind it are static, shared by all pieces and not tied to a scene.
    // The expected answers need the count to start at zero.
    PowerUPCounterClass::powerUpSpawnIn = 5;
    std::vector<bool> answers;
    for (int i = 0; i < 15; ++i) answers.push_back(PowerUPCounterClass::CanSpawn());
    std::vector<bool> expected(15, false);
    // Requests 5, 10 and 15, as indices from zero.
    expected[4] = expected[9] = expected[14] = true;
    EXPECT_EQ(answers, expected);
}

TEST_F(CourseTest, TheLimiterCountsOnAcrossASceneReload) {
    // Each scene load sets up a scroller (limit 5) over one segment with 3 pointed pieces.
    World::RegisterScene("LimiterTest", [this] {
        // A second load destroys the objects of the first, so the old pointers must go before
        // BuildCourse adds new ones; segments[0] would otherwise point to a destroyed segment.
        segments.clear();
        BuildCourse(1, 3, {"Test/PointPiece"});
    });
    world->LoadScene("LimiterTest");
    Frames(2); // loaded at the end of the first frame, set up in the second: 3 requests, all no
    ASSERT_EQ(PowerUPCounterClass::powerUpSpawnIn, 5);
    auto pickups = [this] {
        std::vector<int> n;
        // One child of each piece is the power-up point, so subtracting 1 leaves the number of
        // pickups.
        for (Transform* piece : segments[0]->challengeHolder->transform().children())
            n.push_back(int(piece->childCount()) - 1);
        return n;
    };
    EXPECT_EQ(pickups(), (std::vector<int>{0, 0, 0}));
    world->LoadScene("LimiterTest");
    Frames(2); // requests 4, 5 (yes), 6
    // The yes falls on the second piece because the count stood at 3 when the scene loaded again.
    // A count restarted by the load would give no pickup here either.
    EXPECT_EQ(pickups(), (std::vector<int>{0, 1, 0}));
}

TEST_F(CourseTest, APieceAddsItsPickupAtItsPointUnderItself) {
    // With a limit of 1 each request is granted, which takes the limiter out of this test.
    PowerUPCounterClass::powerUpSpawnIn = 1;
    GameObject* piece = world->Instantiate("Test/PointPiece", {0, 0, 5}, glm::quat(1, 0, 0, 0));
    // No frame has run yet: the piece asks and places its pickup while it is being instantiated.
    // Child 0 is the point, child 1 the pickup.
    ASSERT_EQ(piece->transform().childCount(), 2u);
    GameObject& pickup = piece->transform().GetChild(1)->gameObject();
    EXPECT_EQ(pickup.name(), "Pickup");
    EXPECT_EQ(pickup.transform().position(), glm::vec3(1, 0, 7));
}

TEST_F(CourseTest, OnlyPiecesWithAPointAskTheLimiterAndAnEmptyEntryPlacesNothing) {
    PowerUPCounterClass::powerUpSpawnIn = 2;
    auto piece = [](bool withPoint, std::string entry) {
        // The piece asks the limiter when this scope closes, by which time its point and its list
        // are set.
        BuildScope scope;
        GameObject& go = CreateGameObject("Piece");
        auto& info = go.AddComponent<ChallengeInfo>();
        if (withPoint) info.powerUpPoint = &CreateGameObject("Point", &go.transform());
        info.allPowerUps = {std::move(entry)};
        return &go;
    };
    GameObject* bare = piece(false, "Test/Pickup");  // not counted
    GameObject* first = piece(true, "Test/Pickup");  // request 1: no
    GameObject* empty = piece(true, "");             // request 2: yes, but the entry is empty
    GameObject* third = piece(true, "Test/Pickup");  // request 3: no
    GameObject* fourth = piece(true, "Test/Pickup"); // request 4: yes
    std::vector<size_t> children;
    for (GameObject* g : {bare, first, empty, third, fourth}) children.push_back(g->transform().childCount());
    // The bare piece has no children and the others have their point. The yes at request 2 is
    // spent on the empty entry and not carried over to request 3, so only the fourth piece gets a
    // pickup.
    EXPECT_EQ(children, (std::vector<size_t>{0, 1, 1, 1, 2}));
}

TEST_F(CourseTest, TheSurfaceLookIsDrawnAnewAtEveryLoad) {
    // Both materials carry the same name, so the test can only tell them apart by address. These
    // shared pointers keep the addresses valid across the loads.
    auto water = std::make_shared<Material>("Water");
    auto lava = std::make_shared<Material>("Water");
    Material* picked = nullptr;
    World::RegisterScene("Surface", [&] {
        GameObject& s = CreateGameObject("Surface");
        auto& r = s.AddComponent<MeshRenderer>();
        auto& w = s.AddComponent<WaterOrLava>();
        w.waterTypes = {water, lava};
        (void)r;
    });
    // Noted from the load event, after the surface has made its choice, so each load is recorded
    // once with the material it shows.
    world->sceneLoaded.Add(
        [&](const std::string&) { picked = world->Find("Surface")->GetComponent<MeshRenderer>()->material.get(); });
    std::map<Material*, int> seen;
    for (int i = 0; i < 20; ++i) {
        world->LoadScene("Surface");
        Frames(1);
        ++seen[picked];
    }
    // Exactly two keys also rules out a null or foreign material. If both looks are equally
    // likely, 20 loads showing only one of them happen about twice in a million runs.
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_GT(seen[water.get()], 0);
    EXPECT_GT(seen[lava.get()], 0);
}

// Runs pickups against a full small run that has started, since their effects are messages that
// the boat has to receive.
class PickupTest : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        RegisterTestTemplates();
        run = BuildMiniRun();
        run.gc->StartTheGame();
        Frames(1);
    }
    PowerUps& Make(powerUpTypes type, Transform* parent = nullptr) {
        GameObject& go = CreateGameObject("Pickup", parent);
        // Set in world space, so the pickup is at (2, 0.5, 3) whatever parent it was given.
        go.transform().SetPosition({2, 0.5f, 3});
        auto& p = go.AddComponent<PowerUps>();
        p.powerUpType = type;
        p.burstEffects = "Test/Burst";
        return p;
    }
    MiniRun run;
};

TEST_F(PickupTest, EachTypeCallsItsBoatOperation) {
    // The stored total starts at 2 to tell it apart from the boat's own count: after one gem the
    // boat has 1 and the store 3.
    Store::Instance().SetInt("TidewakeGems", 2);
    Make(powerUpTypes::Coin).InitializePowerUp(run.boat->transform());
    Make(powerUpTypes::Gem).InitializePowerUp(run.boat->transform());
    EXPECT_EQ(run.boat->coins, 1);
    EXPECT_EQ(run.boat->gems, 1);
    EXPECT_EQ(Store::Instance().GetInt("TidewakeGems", 0), 3);
    Make(powerUpTypes::Shield).InitializePowerUp(run.boat->transform());
    EXPECT_TRUE(run.boat->isShielded());
    Make(powerUpTypes::Magnet).InitializePowerUp(run.boat->transform());
    EXPECT_TRUE(run.boat->isMagnetRunning());
    Make(powerUpTypes::Gasoline).InitializePowerUp(run.boat->transform());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.5f);
    // An operation that the boat did not offer would be reported here as a message without a
    // receiver.
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(PickupTest, ATakenPickupBurstsWhereItWasUnderItsParentAndGoes) {
    GameObject& piece = CreateGameObject("Piece");
    PowerUps& p = Make(powerUpTypes::Coin, &piece.transform());
    Ref<GameObject> pickup = &p.gameObject();
    p.InitializePowerUp(run.boat->transform());
    // The taken pickup is still child 0, because destruction waits for the frame to end; the burst
    // was added behind it as child 1.
    ASSERT_EQ(piece.transform().childCount(), 2u);
    GameObject& burst = piece.transform().GetChild(1)->gameObject();
    EXPECT_EQ(burst.name(), "Burst");
    EXPECT_EQ(burst.transform().position(), glm::vec3(2, 0.5f, 3));
    Frames(1);
    EXPECT_FALSE(pickup);
    Seconds(0.5);
    // Finished, it left the piece for the effect pool, put away until the next burst.
    EXPECT_EQ(piece.transform().childCount(), 0u);
    EXPECT_FALSE(burst.activeInHierarchy());
    EXPECT_EQ(burst.transform().parent(), &world->Find(EffectPool::kObjectName)->transform());
}

// Room for bursts is made ahead without any object in the scene; bursts out at once take it,
// and the pool's own copies count towards what a later call has to make.
TEST_F(PickupTest, RoomForBurstsIsMadeAheadWithoutAnObjectAndNewCopiesTakeIt) {
    EffectPool::Prepare(3);
    EXPECT_EQ(world->Find(EffectPool::kObjectName), nullptr);
    // Kept as a baseline, since there may be more spare buffers than the three asked for. The
    // checks below compare only differences.
    const size_t spares = ParticleSystem::spareBuffers();
    ASSERT_GE(spares, 3u);
    for (int i = 0; i < 3; ++i) Make(powerUpTypes::Coin).InitializePowerUp(run.boat->transform());
    EXPECT_EQ(ParticleSystem::spareBuffers(), spares - 3);
    EffectPool::Prepare(3);
    // The three copies that are out already cover the request, so the second call makes nothing
    // new.
    EXPECT_EQ(ParticleSystem::spareBuffers(), spares - 3);
}

// The frames from a pickup until its burst is put away, and the burst's particle system.
struct BurstSeen {
    GameObject* burst = nullptr;
    ParticleSystem* ps = nullptr;
    int framesAlive = 0;
};

// The second burst of a kind is the first one's object again, shown as a fresh copy: at the new
// pickup's place under its parent, playing from a new seed, and put away after as many frames.
TEST_F(PickupTest, ALaterBurstIsTheFinishedCopyShownAsAFreshOne) {
    auto take = [&](Transform& parent, glm::vec3 at) {
        PowerUps& p = Make(powerUpTypes::Coin, &parent);
        p.transform().SetPosition(at);
        p.InitializePowerUp(run.boat->transform());
        BurstSeen seen;
        // The burst is added after the pickup, so it is the last child whichever parent is used.
        seen.burst = &parent.GetChild(parent.childCount() - 1)->gameObject();
        seen.ps = seen.burst->GetComponent<ParticleSystem>();
        EXPECT_TRUE(seen.burst->activeInHierarchy());
        EXPECT_EQ(seen.burst->transform().position(), at);
        EXPECT_EQ(seen.ps->particleCount(), 4); // the burst, at once
        // The cap of 120 frames keeps the test from hanging if a burst is never put away.
        while (seen.burst->activeInHierarchy() && seen.framesAlive < 120) {
            Frames(1);
            ++seen.framesAlive;
        }
        return seen;
    };
    GameObject& pieceA = CreateGameObject("PieceA");
    GameObject& pieceB = CreateGameObject("PieceB");
    // A parent away from the origin shows that the reused copy gets its position in world space,
    // not relative to the piece.
    pieceB.transform().SetPosition({0, 0, 40});
    BurstSeen first = take(pieceA.transform(), {2, 0.5f, 3});
    // Copied before the second pickup is taken: both bursts are the same object, so reading the
    // seed through first.ps afterwards would give the new one.
    uint64_t firstSeed = first.ps->seed();
    BurstSeen second = take(pieceB.transform(), {-1, 0.5f, 44});
    EXPECT_EQ(second.burst, first.burst);
    EXPECT_EQ(second.framesAlive, first.framesAlive);
    EXPECT_GT(second.ps->seed(), firstSeed);
}

// A burst whose piece goes before it finished goes with it; the next burst is a new copy.
TEST_F(PickupTest, ABurstTakenDownWithItsPieceIsNotReused) {
    GameObject& piece = CreateGameObject("Piece");
    Make(powerUpTypes::Coin, &piece.transform()).InitializePowerUp(run.boat->transform());
    Ref<GameObject> burst = &piece.transform().GetChild(1)->gameObject();
    // Destroyed in the same frame in which the burst began, so the copy never finishes and never
    // returns to the pool.
    Destroy(&piece);
    Frames(1);
    EXPECT_FALSE(burst);
    GameObject& next = CreateGameObject("Next");
    Make(powerUpTypes::Coin, &next.transform()).InitializePowerUp(run.boat->transform());
    ASSERT_EQ(next.transform().childCount(), 2u);
    EXPECT_TRUE(next.transform().GetChild(1)->gameObject().activeInHierarchy());
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(PickupTest, KeptPickupsAndUnknownTypes) {
    PowerUps& kept = Make(powerUpTypes::Coin);
    // A kept pickup still hands its effect over, once per call, but is not destroyed afterwards.
    kept.destroyMe = false;
    kept.InitializePowerUp(run.boat->transform());
    Frames(1);
    EXPECT_FALSE(kept.gameObject().IsDestroying());
    EXPECT_EQ(run.boat->coins, 1);

    // A value that no pickup type handled by the boat has. The coin count below stays at 1 from
    // the kept pickup.
    PowerUps& odd = Make(powerUpTypes(9));
    Ref<GameObject> oddRef = &odd.gameObject();
    Warnings();
    odd.InitializePowerUp(run.boat->transform());
    Frames(1);
    EXPECT_FALSE(oddRef); // still bursts and goes, sends nothing
    EXPECT_TRUE(Warnings().empty());
    EXPECT_EQ(run.boat->coins, 1);
}

TEST_F(PickupTest, AMessageWithoutAReceiverIsReported) {
    GameObject& stranger = CreateGameObject("Stranger");
    Warnings();
    Make(powerUpTypes::Coin).InitializePowerUp(stranger.transform());
    EXPECT_EQ(Warnings(), std::vector<std::string>{"SendMessage AddCoin has no receiver!"});
}

// A glide's routine frame comes from the small-object pool: the next coin's glide, in the frame the
// last one left behind, starts from its own coin and nothing of the last one's.
TEST_F(PickupTest, AGlideAfterACaughtCoinStartsFromItsOwnCoin) {
    auto glideOnce = [&](glm::vec3 at) {
        PowerUps& coin = Make(powerUpTypes::Coin);
        coin.transform().SetPosition(at);
        coin.SetCoinMagnet(run.boat->transform()); // its first step is taken at once
        glm::vec3 boat = run.boat->transform().position();
        // Each step closes a sixth of the gap in x and z and leaves the height alone. With the
        // boat at the origin, a coin at (4, 0.5, 9) would move to about (3.33, 0.5, 7.5).
        glm::vec3 first = at + (glm::vec3(boat.x, at.y, boat.z) - at) * (10.0f / 60.0f);
        EXPECT_NEAR(glm::distance(coin.transform().position(), first), 0.0f, 0.05f) << at.x;
        Frames(1);
        // The second step starts where the first one ended, so 25/36 of the first gap is left
        // after both.
        glm::vec3 expected = first + (glm::vec3(boat.x, at.y, boat.z) - first) * (10.0f / 60.0f);
        EXPECT_NEAR(glm::distance(coin.transform().position(), expected), 0.0f, 0.05f) << at.x;
        Destroy(&coin.gameObject()); // caught
        Frames(1);
    };
    // The starts differ in side, distance and height. A value left over from the previous glide,
    // even just the height of 0.5 against 0.7, would miss by more than the tolerance.
    glideOnce({4, 0.5f, 9});
    glideOnce({-3, 0.7f, 2});
    glideOnce({1, 0.5f, 15});
}

TEST_F(PickupTest, OnlyCoinsFollowTheMagnetAndOnlyTheFirstOne) {
    PowerUps& gem = Make(powerUpTypes::Gem);
    gem.SetCoinMagnet(run.boat->transform());
    EXPECT_FALSE(gem.magnetised());

    GameObject& other = CreateGameObject("OtherBoat");
    // Far off to the side, so that a coin following this one instead of the boat would be clearly
    // out of place after a single step.
    other.transform().SetPosition({-20, 0, 0});
    PowerUps& coin = Make(powerUpTypes::Coin);
    coin.SetCoinMagnet(run.boat->transform());
    coin.SetCoinMagnet(other.transform()); // ignored
    // Read after SetCoinMagnet has already taken its first step, so the expected position below is
    // one further step from here.
    glm::vec3 start = coin.transform().position();
    Frames(1);
    glm::vec3 p = coin.transform().position();
    glm::vec3 boat = run.boat->transform().position();
    glm::vec3 expected = start + (glm::vec3(boat.x, start.y, boat.z) - start) * (10.0f / 60.0f);
    EXPECT_NEAR(glm::distance(p, expected), 0.0f, 0.05f);
    EXPECT_EQ(p.y, start.y);
    // After 60 more steps (5/6)^60 of the gap is left, about 0.00002, so the coin has practically
    // arrived.
    Frames(60);
    EXPECT_LT(glm::distance(glm::vec2(coin.transform().position().x, coin.transform().position().z),
                            glm::vec2(boat.x, boat.z)),
              0.05f);
}

} // namespace
} // namespace tw::test
