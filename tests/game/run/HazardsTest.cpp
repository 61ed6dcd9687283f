// The crocodile's patrol, the effect cleanup and the follow camera.
#include "RunFixture.h"

#include "game/run/Crocodile.h"
#include "game/run/ParticleKiller.h"

#include <cmath>

namespace tw::test {
namespace {

// Keeps the graphic and collider of the crocodile built last, since these move while the root
// marks the middle of the patrol. Tests place the graphic by hand when they need a known start.
class CrocodileTest : public RunFixture {
protected:
    // The patrol runs travel units to each side of the root along x, and the crocodile turns when
    // it is within reach of an end. With travel 5 and reach 1 the turns come at x = 4 and x = -4.
    Crocodile& Make(glm::vec3 at, float travel, float reach, float speed) {
        // Holds back the components' waking until the function returns, so the crocodile wakes
        // with its references and ranges already set.
        BuildScope scope;
        GameObject& root = CreateGameObject("Crocodile");
        root.transform().SetPosition(at);
        GameObject& g = CreateGameObject("Graphic", &root.transform());
        GameObject& hit = CreateGameObject("Collider", &root.transform());
        auto& box = hit.AddComponent<BoxCollider>();
        auto& c = root.AddComponent<Crocodile>();
        c.crocodileGraphic = &g;
        c.crocodileCollider = &box;
        c.travelArea = travel;
        c.reachArea = reach;
        c.speed = speed;
        graphic = &g;
        collider = &hit;
        return c;
    }
    float X() const { return graphic->transform().position().x; }
    GameObject* graphic = nullptr;
    GameObject* collider = nullptr;
};

TEST_F(CrocodileTest, StartsSomewhereOnItsPatrolLine) {
    // The starting point is random, so several are built. With the root at x = 1 and a travel of
    // 3, each must lie between -2 and 4.
    for (int i = 0; i < 5; ++i) {
        Make({1, 0, 4}, 3, 0.5f, 2);
        EXPECT_GE(X(), -2.0f - 1e-4f);
        EXPECT_LE(X(), 4.0f + 1e-4f);
        EXPECT_EQ(graphic->transform().position().z, 4.0f);
        EXPECT_EQ(collider->transform().position(), graphic->transform().position());
    }
}

TEST_F(CrocodileTest, AtItsPlusXPointItTurnsAtOnceAndHeadsForTheOther) {
    Crocodile& c = Make({0, 0, 0}, 5, 1, 5);
    graphic->transform().SetPosition({5, 0, 0}); // as created with r = 0
    // The graphic stands on the end, inside the reach of 1, so this frame only changes the
    // heading. The scale turns with the movement, one frame later.
    Frames(1);
    EXPECT_EQ(c.heading(), 0);
    EXPECT_EQ(graphic->transform().localScale(), glm::vec3(1, 1, 1));
    Frames(1);
    EXPECT_NEAR(X(), 5.0f - 5.0f / 60.0f, 1e-4f);
    EXPECT_EQ(graphic->transform().localScale(), glm::vec3(-1, 1, 1)); // faces -x
    EXPECT_EQ(collider->transform().position(), graphic->transform().position());
}

// Turning 1 unit before each end leaves 2 * (5 - 1) = 8 units, which take 1.6 seconds at speed 5.
TEST_F(CrocodileTest, SweepsEightUnitsInOnePointSixSecondsBetweenTurns) {
    Crocodile& c = Make({0, 0, 0}, 5, 1, 5);
    const double dt = 0.01;
    std::vector<double> turns;
    std::vector<float> turnX;
    int heading = c.heading();
    // 800 steps of 0.01 make 8 seconds. The first turn comes after at most 9 units, or 1.8
    // seconds, and the next three by 6.6, so four turns fit wherever the crocodile starts.
    for (int i = 0; i < 800; ++i) {
        Frames(1, dt);
        if (c.heading() != heading) {
            heading = c.heading();
            turns.push_back(Time::timeAsDouble());
            turnX.push_back(X());
        }
    }
    ASSERT_GE(turns.size(), 4u);
    for (size_t i = 1; i < turns.size(); ++i) {
        EXPECT_NEAR(turns[i] - turns[i - 1], 1.6, dt + 1e-6);
        // One step covers 0.05 units, so a turn can be noticed that far past the mark; the
        // tolerance is just above it.
        EXPECT_NEAR(std::abs(turnX[i]), 4.0f, 0.06f); // 1 unit before each end
    }
}

TEST_F(CrocodileTest, ThePatrolTravelsWithItsPiece) {
    Make({0, 0, 0}, 2, 0.5f, 1);
    Frames(1);
    GameObject& root = graphic->transform().parent()->gameObject();
    // Moves the root as a course piece would move. The patrol has to be worked out from the root's
    // current position, or the graphic would stay at z = 0.
    root.transform().SetPosition({0, 0, -30});
    Frames(60);
    EXPECT_EQ(graphic->transform().position().z, -30.0f);
    EXPECT_LE(std::abs(X()), 2.0f + 1e-4f);
}

TEST_F(CrocodileTest, WithoutAGraphicNothingMoves) {
    GameObject* hit = nullptr;
    {
        BuildScope scope;
        GameObject& root = CreateGameObject("Crocodile");
        hit = &CreateGameObject("Collider", &root.transform());
        // Only the collider is assigned; without the graphic the component must leave it where it
        // is.
        root.AddComponent<Crocodile>().crocodileCollider = &hit->AddComponent<BoxCollider>();
    }
    glm::vec3 start = hit->transform().position();
    Frames(30);
    EXPECT_EQ(hit->transform().position(), start);
}

TEST_F(CrocodileTest, TheBoatCountsTheCrocodileAsAHit) {
    MiniRun run = BuildMiniRun();
    run.gc->StartTheGame();
    // The patrol is only half a unit to each side, so the random start cannot put the crocodile
    // far from the boat.
    Make({0, 0, 0.5f}, 0.5f, 0.1f, 1);
    Frames(3);
    BoatStatus s;
    run.gc->FillBoatStatus(s);
    EXPECT_STREQ(s.state, "crashed");
}

// The burst emits for 0.1 seconds and its particles live 0.3, so it is over by 0.4: still there at
// 0.2, gone at 0.5. A looping effect never finishes, and an object without a particle system has
// nothing to wait for.
TEST_F(RunFixture, ParticleKillerRemovesAFinishedEffectOnly) {
    // Held by pointer so that the scope can end before the frames run while the references made
    // inside it stay usable in the test.
    auto scope = std::make_unique<BuildScope>();
    GameObject& fx = CreateGameObject("Burst");
    auto& ps = fx.AddComponent<ParticleSystem>();
    ps.loop = false;
    ps.duration = 0.1f;
    ps.rateOverTime = 0;
    ps.burstCount = 3;
    ps.startLifetime = 0.3f;
    fx.AddComponent<ParticleKiller>();
    GameObject& looping = CreateGameObject("Looping");
    looping.AddComponent<ParticleSystem>().loop = true;
    looping.AddComponent<ParticleKiller>();
    GameObject& bare = CreateGameObject("Bare");
    bare.AddComponent<ParticleKiller>();
    scope.reset();
    // A Ref turns false once its object is destroyed, whereas the plain reference fx would dangle.
    Ref<GameObject> a = &fx, b = &looping, c = &bare;
    Frames(12); // 0.2 s: particles still alive
    EXPECT_TRUE(a);
    Frames(18); // 0.5 s: finished
    EXPECT_FALSE(a);
    EXPECT_TRUE(b);
    EXPECT_TRUE(c);
}

class FollowTest : public RunFixture {
protected:
    // No target is assigned here, so the first test can check the camera without one; the others
    // set it themselves.
    void SetUp() override {
        RunFixture::SetUp();
        GameObject& cam = CreateGameObject("Camera");
        cam.transform().SetPosition({0, 2, -6});
        follow = &cam.AddComponent<SmoothFollow>();
        GameObject& t = CreateGameObject("Target");
        t.transform().SetPosition({2, 1, 3});
        target = &t;
    }
    Transform& Cam() { return follow->transform(); }
    SmoothFollow* follow = nullptr;
    GameObject* target = nullptr;
};

TEST_F(FollowTest, WithoutATargetTheCameraStays) {
    Frames(10);
    EXPECT_EQ(Cam().position(), glm::vec3(0, 2, -6));
}

TEST_F(FollowTest, TrailsBehindAndAboveTheTarget) {
    follow->target = target;
    target->transform().SetEulerAngles({0, 30, 0});
    // Ten seconds let the eased yaw and height settle, so the end position can be compared
    // closely.
    Frames(600);
    // The camera settles 10 units behind the target along its heading and 5 above it, so the
    // height is 1 + 5 = 6 whatever the yaw.
    glm::vec3 expected = glm::vec3(2, 1, 3) - EulerToQuat({0, 30, 0}) * glm::vec3(0, 0, 1) * 10.0f;
    expected.y = 1 + 5;
    EXPECT_NEAR(glm::distance(Cam().position(), expected), 0.0f, 1e-3f);
    glm::vec3 look = glm::normalize(glm::vec3(2, 1, 3) - Cam().position());
    EXPECT_NEAR(glm::dot(Cam().forward(), look), 1.0f, 1e-4f);
}

TEST_F(FollowTest, EasesTowardsTheWantedHeightByTheDampingPerFrame) {
    follow->target = target;
    Frames(1);
    // The wanted height is 6 and the damping 2 a second: one frame covers 2/60 of the 4 units
    // left, from 2 to about 2.133.
    EXPECT_NEAR(Cam().position().y, 2.0f + (6.0f - 2.0f) * 2.0f / 60.0f, 1e-4f);
}

TEST_F(FollowTest, PausedItKeepsYawAndHeightButStaysCentredBehind) {
    follow->target = target;
    Frames(1);
    float yaw = Cam().eulerAngles().y;
    float height = Cam().position().y;
    // With no time passing the easing stands still, but the place behind the target is still
    // computed from the kept yaw.
    Time::SetTimeScale(0.0f);
    target->transform().SetPosition({-4, 1, 8});
    target->transform().SetEulerAngles({0, 90, 0});
    Frames(1);
    glm::vec3 p = Cam().position();
    EXPECT_NEAR(p.y, height, 1e-4f);
    // Uses the yaw read before the pause, not the target's new 90 degrees, because turning towards
    // it needs time to pass.
    glm::vec3 behind = glm::vec3(-4, 1, 8) - EulerToQuat({0, yaw, 0}) * glm::vec3(0, 0, 1) * 10.0f;
    EXPECT_NEAR(p.x, behind.x, 1e-3f);
    EXPECT_NEAR(p.z, behind.z, 1e-3f);
}

} // namespace
} // namespace tw::test
