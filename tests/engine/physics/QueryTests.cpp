/*
 * Checks the sphere overlap and ray queries for which colliders they return and, for rays, where
 * they hit. Small fixed scenes cover masks, triggers and edge cases, while two longer tests move
 * many objects and compare the results with positions worked out separately. The queries are
 * static calls answered from the fixture's world. They are made straight after objects are
 * created, moved or disabled, with no Frame between, so they must see changes that no step has
 * processed yet.
 */
#include "PhysicsTestKit.h"

#include <algorithm>
#include <glm/gtc/constants.hpp>

namespace tw::test {
namespace {

// SetUp runs before each test, so the disabling, destroying and moving done in one test never
// reaches the next.
class OverlapSphereTest : public PhysicsTest {
protected:
    void SetUp() override {
        Layered("a", {1, 0, 0}, 0, false).AddComponent<SphereCollider>();
        Box(Layered("b", {-1, 0, 0}, 3, false));
        Sphere(Layered("c", {0, 0, 1.5f}, 5, true), 0.5f, true);
        Sphere(Layered("graze", {0, 2.5f, 0}, 0, false)); // centre distance == 2 + 0.5: only touches
        Sphere(Layered("far", {20, 0, 0}, 0, false));
    }
    GameObject& Layered(const std::string& name, glm::vec3 pos, int layer, bool) {
        GameObject& go = Make(name, pos);
        go.layer = layer;
        return go;
    }
    // Sorting makes the comparison independent of the order in which the query returns colliders.
    // The query replaces what out held, so repeated calls do not pile up.
    std::vector<std::string> Names(int mask) {
        std::vector<std::string> names;
        Physics::OverlapSphere({0, 0, 0}, 2.0f, out, mask);
        for (Collider* c : out) names.push_back(c->gameObject().name());
        std::sort(names.begin(), names.end());
        return names;
    }
    // A member rather than a local, so a test can watch its storage across a call to Names.
    std::vector<Collider*> out;
};

TEST_F(OverlapSphereTest, LayerMasksSelectColliders) {
    struct Case {
        int mask;
        std::vector<std::string> expected;
    } cases[] = {
        {-1, {"a", "b", "c"}},
        {1 << 3, {"b"}},
        {(1 << 0) | (1 << 5), {"a", "c"}},
        {0, {}},
    };
    // A collider is picked when the bit of its layer is set: layers 0 and 5 give mask 33. With -1
    // every bit is set, so graze and far are missing because of distance alone.
    for (const Case& c : cases) EXPECT_EQ(Names(c.mask), c.expected) << "mask " << c.mask;
}

TEST_F(OverlapSphereTest, TriggersDisabledAndDestroyingObjectsAreLeftOut) {
    // Of the three colliders in range, c is the one trigger, so it alone drops out here.
    physics.queriesHitTriggers = false;
    EXPECT_EQ(Names(-1), (std::vector<std::string>{"a", "b"}));
    physics.queriesHitTriggers = true;
    world.Find("a")->GetComponent<SphereCollider>()->SetEnabled(false);
    tw::Destroy(world.Find("b")); // still alive until the end of the frame, but out of every query
    EXPECT_EQ(Names(-1), (std::vector<std::string>{"c"}));
}

TEST_F(OverlapSphereTest, SeesObjectsMovedThisFrameAndReusesTheVector) {
    world.Find("far")->transform().SetPosition({0, -1, 0});
    // Room for 16 is made before the pointer is taken. The four results fit, so an unchanged
    // pointer shows that the query filled the caller's storage instead of replacing it.
    out.reserve(16);
    const Collider* const* data = out.data();
    EXPECT_EQ(Names(-1), (std::vector<std::string>{"a", "b", "c", "far"}));
    EXPECT_EQ(out.data(), data);
}

// Random moves, enables, disables, creations and destructions, with each query checked against a
// plain scan of every sphere: the sorted index must never lose or invent a collider.
using OverlapChurn = PhysicsTest;

TEST_F(OverlapChurn, MatchesAPlainScanOfEverySphere) {
    std::vector<Collider*> out;
    uint32_t seed = 12345;
    // The fixed seed repeats the same run each time. Unsigned overflow wraps by definition, and
    // the shift keeps the upper 24 bits, which a float holds exactly, so the fraction lies in 0 up
    // to but not including 1.
    auto rnd = [&](float lo, float hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * float(seed >> 8) / float(1u << 24);
    };
    // Refs turn null once their object is gone, so dead balls can stay in the list and be skipped.
    std::vector<Ref<GameObject>> balls;
    auto spawn = [&] {
        GameObject& go = Make("ball", {rnd(-5, 5), 0, rnd(-50, 50)});
        Sphere(go, rnd(0.1f, 2.0f));
        balls.push_back(&go);
    };
    for (int i = 0; i < 40; ++i) spawn();
    for (int frame = 0; frame < 200; ++frame) {
        for (int i = 0; i < 3; ++i) spawn();
        for (auto& b : balls) {
            GameObject* go = b.get();
            if (!go || go->IsDestroying()) continue;
            // One draw picks the action: 2% destroy, 3% switch the collider on or off, 45% move
            // and the rest stay put. From frame 100 the moves spread the balls along x instead of
            // z, so the direction in which they are most spread out changes halfway through.
            float r = rnd(0, 1);
            if (r < 0.02f)
                tw::Destroy(go);
            else if (r < 0.05f)
                go->GetComponent<SphereCollider>()->SetEnabled(!go->GetComponent<SphereCollider>()->enabled());
            else if (r < 0.5f)
                go->transform().SetPosition(frame < 100 ? glm::vec3(rnd(-5, 5), 0, rnd(-50, 50))
                                                        : glm::vec3(rnd(-80, 80), rnd(-2, 2), rnd(-3, 3)));
        }
        // The query comes before Frame, while destroyed balls still exist and moves are fresh, so
        // both sides must already leave out the first and use the second.
        glm::vec3 c(rnd(-60, 60), 0, rnd(-50, 50));
        float radius = rnd(1, 15);
        Physics::OverlapSphere(c, radius, out);
        std::vector<Collider*> got(out.begin(), out.end()), expected;
        for (auto& b : balls) {
            GameObject* go = b.get();
            if (!go || go->IsDestroying()) continue;
            auto* s = go->GetComponent<SphereCollider>();
            // The strict comparison matches the query's rule that touching is not overlapping. The
            // radius is used as it is because no ball is scaled.
            if (s->enabled() && glm::distance(go->transform().position(), c) < radius + s->radius)
                expected.push_back(s);
        }
        // Sorting by pointer removes the order but keeps duplicates, so a collider returned twice
        // also fails the comparison.
        std::sort(got.begin(), got.end());
        std::sort(expected.begin(), expected.end());
        ASSERT_EQ(got, expected) << "frame " << frame;
        Frame();
    }
}

// A chain of colliders, each at an offset in the one above, under a moving root, none of whose
// transforms the test ever reads: every move of an ancestor must still reach each box, whether the
// broad phase places it from its parent's matrix or (the turned one) from its own. Whole-unit
// positions keep the expected centres exact.
TEST_F(OverlapChurn, NestedCollidersFollowEveryMoveOfTheirAncestors) {
    GameObject& root = Make("root", {0, 0, 0});
    // A parent must come earlier in the table than its children, because objects is filled in the
    // same order and indexed while it is being built.
    struct Link {
        const char* name;
        int parent; // index into links, -1: the root
        glm::vec3 local;
        bool turned;
    };
    const Link links[] = {{"mid", -1, {1, 0, 0}, false},
                          {"leaf", 0, {0, 0, 2}, false},
                          {"tip", 1, {0, 1, 0}, false},
                          {"turned", 0, {0, 3, 0}, true},
                          {"underTurned", 3, {0, 0, 0}, false}};
    std::vector<GameObject*> objects;
    for (const Link& l : links) {
        Transform& parent = l.parent < 0 ? root.transform() : objects[size_t(l.parent)]->transform();
        GameObject& go = world.CreateObject(l.name, &parent);
        go.transform().SetLocalPosition(l.local);
        if (l.turned) go.transform().SetLocalEulerAngles({0, 180, 0}); // turned about its own centre
        // Layers 1 to 5, one per link, let a query ask for a single link. The turned link and its
        // child share a centre, so position alone could not tell them apart.
        go.layer = int(objects.size()) + 1;
        Sphere(go, 0.5f);
        objects.push_back(&go);
    }
    std::vector<Collider*> out;
    uint32_t seed = 99;
    auto step = [&] { // -30..30 in steps of 3: a stale box is always out of reach
        seed = seed * 1664525u + 1013904223u;
        // The remainder is 0 to 20, so a remainder of 17 gives 3 * (17 - 10) = 21.
        return 3.0f * float(int(seed >> 16) % 21 - 10);
    };
    glm::vec3 rootAt(0.0f), midAt = links[0].local;
    for (int frame = 0; frame < 60; ++frame) {
        rootAt = {step(), 0.0f, step()};
        root.transform().SetLocalPosition(rootAt);
        // The middle link moves in frames 3, 10, 17 and so on; in the others just the root moves,
        // so the change has to travel down through links nobody touched.
        if (frame % 7 == 3) {
            midAt = {step(), 0.0f, 1.0f};
            objects[0]->transform().SetLocalPosition(midAt);
        }
        // The turned link swaps x and z signs below it, which its child at its centre does not feel.
        const glm::vec3 at[] = {rootAt + midAt, rootAt + midAt + glm::vec3(0, 0, 2),
                                rootAt + midAt + glm::vec3(0, 1, 2), rootAt + midAt + glm::vec3(0, 3, 0),
                                rootAt + midAt + glm::vec3(0, 3, 0)};
        for (size_t i = 0; i < objects.size(); ++i) {
            Physics::OverlapSphere(at[i], 0.1f, out, 1 << objects[i]->layer);
            // Stops here if the count is wrong, since the next line reads the first element.
            ASSERT_EQ(out.size(), 1u) << links[i].name << " in frame " << frame;
            EXPECT_EQ(&out[0]->gameObject(), objects[i]) << links[i].name << " in frame " << frame;
        }
        Frame();
    }
}

using RaycastTest = PhysicsTest;

TEST_F(RaycastTest, NearestHitWithPointNormalAndMask) {
    Box(Make("near", {0, 0, 5}));
    GameObject& mid = Make("mid", {0, 0, 10});
    mid.layer = 2;
    Box(mid);
    GameObject& ball = Make("ball", {0, 0, 15});
    ball.layer = 4;
    Sphere(ball, 1.0f);

    // The boxes' front faces are at z 4.5 and 9.5 and the ball's at 14. Distance is in world units
    // whatever the length of dir, and a ray from z 5, inside the near box, reports the next box at
    // 9.5 - 5 = 4.5.
    struct Case {
        const char* name;
        glm::vec3 origin, dir;
        float maxDistance;
        int mask;
        const char* hit; // null: no hit
        float distance;
        glm::vec3 normal;
    } cases[] = {
        {"nearest", {0, 0, 0}, {0, 0, 1}, 100, -1, "near", 4.5f, {0, 0, -1}},
        {"unnormalised direction", {0, 0, 0}, {0, 0, 2}, 100, -1, "near", 4.5f, {0, 0, -1}},
        {"mask skips the nearest", {0, 0, 0}, {0, 0, 1}, 100, 1 << 2, "mid", 9.5f, {0, 0, -1}},
        {"sphere", {0, 0, 0}, {0, 0, 1}, 100, 1 << 4, "ball", 14.0f, {0, 0, -1}},
        {"from the far side", {0, 0, 30}, {0, 0, -1}, 100, -1, "ball", 14.0f, {0, 0, 1}},
        {"too short", {0, 0, 0}, {0, 0, 1}, 4.0f, -1, nullptr, 0, {}},
        {"starting inside skips that box", {0, 0, 5}, {0, 0, 1}, 100, -1, "mid", 4.5f, {0, 0, -1}},
        {"side face", {-5, 0, 10}, {1, 0, 0}, 100, -1, "mid", 4.5f, {-1, 0, 0}},
        {"miss", {0, 3, 0}, {0, 0, 1}, 100, -1, nullptr, 0, {}},
        {"zero direction", {0, 0, 0}, {0, 0, 0}, 100, -1, nullptr, 0, {}},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        bool got = Physics::Raycast(c.origin, c.dir, c.maxDistance, &hit, c.mask);
        ASSERT_EQ(got, c.hit != nullptr) << c.name;
        // A miss leaves no hit to check, and this also keeps the zero direction away from
        // normalize below, which would divide by zero.
        if (!got) continue;
        EXPECT_EQ(hit.collider->gameObject().name(), c.hit) << c.name;
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.name;
        EXPECT_NEAR(glm::distance(hit.normal, c.normal), 0.0f, 1e-4f) << c.name;
        glm::vec3 expectedPoint = c.origin + glm::normalize(c.dir) * c.distance;
        EXPECT_NEAR(glm::distance(hit.point, expectedPoint), 0.0f, 1e-4f) << c.name;
    }
}

TEST_F(RaycastTest, RotatedBoxGivesItsFaceNormal) {
    GameObject& tilted = Make("tilted", {0, 0, 0});
    tilted.transform().SetEulerAngles({0, 0, 30});
    Box(tilted);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10, &hit));
    // The top face lies 0.5 from the centre along its tilted normal, so the vertical ray crosses
    // it at y = 0.5 / cos 30, about 0.577, and travels about 4.423.
    float c = std::cos(glm::radians(30.0f)), s = std::sin(glm::radians(30.0f));
    EXPECT_NEAR(glm::distance(hit.normal, glm::vec3(-s, c, 0)), 0.0f, 1e-4f);
    EXPECT_NEAR(hit.distance, 5.0f - 0.5f / c, 1e-4f);
}

TEST_F(RaycastTest, TriggersAreSkippedWhenQueriesDoNotHitThem) {
    Box(Make("trigger", {0, 0, 3}), glm::vec3(1.0f), true);
    Box(Make("wall", {0, 0, 6}));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, &hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "trigger");
    physics.queriesHitTriggers = false;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, &hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "wall");
    // An infinite distance is accepted, and the hit pointer may be left out when just the answer
    // matters.
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, std::numeric_limits<float>::infinity()));
}

} // namespace
} // namespace tw::test
