/*
 * Runs box and sphere shapes through the overlap and penetration tests, first as bare shapes and
 * then as colliders in a stepped world. The table tests build shapes by hand and call
 * ShapesOverlap and ShapePenetration directly, so they need no World. The fixture tests place
 * turned and scaled objects, step with Frame and compare the trigger events drained by Take. A
 * pair that stays in contact does not report again, so those tests depend on the order of moves,
 * frames and takes.
 */
#include "PhysicsTestKit.h"
#include "engine/physics/ShapeTests.h"

#include <glm/gtc/quaternion.hpp>

namespace tw::test {
namespace {

// Builds an aligned box, then replaces its three axes with the columns of the rotation matrix. The
// half sizes are measured along the turned axes, so they need no change, and zero angles leave the
// box aligned.
WorldShape OBox(glm::vec3 c, glm::vec3 half, glm::vec3 eulerDeg = glm::vec3(0.0f)) {
    WorldShape s = WorldShape::AlignedBox(c, half);
    glm::mat3 r = glm::mat3_cast(EulerToQuat(eulerDeg));
    for (int i = 0; i < 3; ++i) s.axis[i] = r[i];
    return s;
}

TEST(OrientedShapes, OverlapTable) {
    // Unit cubes: a turn of 45 degrees moves the reach along a world axis from 0.5 to about 0.707.
    // Two such edges crossing at right angles therefore meet at a centre distance of 1.414, which
    // is why 1.40 overlaps and 1.42 does not. Exact touching, as at 1.0 for aligned boxes, counts
    // as apart.
    const glm::vec3 h(0.5f);
    struct Case {
        const char* name;
        WorldShape a, b;
        bool overlap;
    } cases[] = {
        {"aligned boxes overlapping", OBox({0, 0, 0}, h), OBox({0.9f, 0, 0}, h), true},
        {"aligned boxes touching", OBox({0, 0, 0}, h), OBox({1.0f, 0, 0}, h), false},
        {"turned box, boxes of bounds meet, shapes apart", OBox({0, 0, 0}, h), OBox({1.1f, 0, 1.1f}, h, {0, 45, 0}),
         false},
        {"turned box corner pokes in", OBox({0, 0, 0}, h), OBox({1.0f, 0, 0}, h, {0, 45, 0}), true},
        {"crossed edges overlapping", OBox({0, 0, 0}, h, {45, 0, 0}), OBox({0, 1.40f, 0}, h, {0, 0, 45}), true},
        {"crossed edges apart (edge axis only)", OBox({0, 0, 0}, h, {45, 0, 0}), OBox({0, 1.42f, 0}, h, {0, 0, 45}),
         false},
        {"sphere on turned box corner", OBox({0, 0, 0}, h, {0, 45, 0}), WorldShape::Sphere({0.9f, 0, 0}, 0.25f), true},
        {"sphere off turned box corner", OBox({0, 0, 0}, h, {0, 45, 0}), WorldShape::Sphere({1.0f, 0, 0}, 0.25f),
         false},
        {"sphere off turned box face", OBox({0, 0, 0}, h, {0, 45, 0}), WorldShape::Sphere({0.6f, 0, 0.6f}, 0.25f),
         false},
        {"sphere inside box", OBox({0, 0, 0}, h, {10, 20, 30}), WorldShape::Sphere({0.1f, 0, 0}, 0.1f), true},
        {"spheres overlapping", WorldShape::Sphere({0, 0, 0}, 0.5f), WorldShape::Sphere({0.99f, 0, 0}, 0.5f), true},
        {"spheres touching", WorldShape::Sphere({0, 0, 0}, 0.5f), WorldShape::Sphere({1.0f, 0, 0}, 0.5f), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShapesOverlap(c.a, c.b), c.overlap) << c.name;
        EXPECT_EQ(ShapesOverlap(c.b, c.a), c.overlap) << c.name << " (swapped)";
        glm::vec3 n;
        float d;
        // Penetration must give the same yes or no as the overlap test; n and d are left to the
        // next test.
        EXPECT_EQ(ShapePenetration(c.a, c.b, n, d), c.overlap) << c.name << " (penetration)";
    }
}

TEST(OrientedShapes, PenetrationPushesTheFirstShapeOut) {
    struct Case {
        const char* name;
        WorldShape a, b;
        glm::vec3 normal;
        float depth;
    } cases[] = {
        {"box resting into box below",
         OBox({0, 0.9f, 0}, glm::vec3(0.5f)),
         OBox({0, 0, 0}, {2, 0.5f, 2}),
         {0, 1, 0},
         0.1f},
        {"box against turned wall",
         OBox({0, 0, 0}, glm::vec3(0.5f)),
         OBox({0.9f, 0, 0}, glm::vec3(0.5f), {0, 0, 0}),
         {-1, 0, 0},
         0.1f},
        {"sphere on box", WorldShape::Sphere({0, 0.9f, 0}, 0.5f), OBox({0, 0, 0}, glm::vec3(0.5f)), {0, 1, 0}, 0.1f},
        {"box under sphere",
         OBox({0, 0, 0}, glm::vec3(0.5f)),
         WorldShape::Sphere({0, 0.9f, 0}, 0.5f),
         {0, -1, 0},
         0.1f},
        {"sphere centre inside box",
         WorldShape::Sphere({0, 0.4f, 0}, 0.2f),
         OBox({0, 0, 0}, glm::vec3(0.5f)),
         {0, 1, 0},
         0.3f},
        {"spheres", WorldShape::Sphere({0.8f, 0, 0}, 0.5f), WorldShape::Sphere({0, 0, 0}, 0.5f), {1, 0, 0}, 0.2f},
    };
    for (const Case& c : cases) {
        glm::vec3 n;
        float d;
        ASSERT_TRUE(ShapePenetration(c.a, c.b, n, d)) << c.name;
        // The distance between the two vectors catches a wrong direction and a wrong length at
        // once.
        EXPECT_NEAR(glm::distance(n, c.normal), 0.0f, 1e-4f) << c.name;
        EXPECT_NEAR(d, c.depth, 1e-4f) << c.name;
    }
}

using OrientedColliders = PhysicsTest;

// The collider's shape follows its parents' rotation and scale.
TEST_F(OrientedColliders, TurnedAndScaledParentsShapeTheContact) {
    GameObject& boat = Mover("boat", {0, 0, 0});
    GameObject& arm = Make("arm", {3, 0, 3});
    arm.transform().SetEulerAngles({0, 45, 0});
    arm.transform().SetLocalScale({1, 1, 4});
    Box(arm, glm::vec3(1.0f), true); // a 1 x 1 x 4 bar along the diagonal
    AddProbe(arm);
    Frame();
    EXPECT_EQ(Take(), Events{});
    // Half sizes are 0.5 across and 2 along the bar, and both lean 45 degrees from x, so they add
    // up to (0.5 + 2) * sqrt(0.5), about 1.77.
    EXPECT_NEAR(arm.GetComponent<BoxCollider>()->bounds().extents.x, 2.5f * std::sqrt(0.5f), 1e-4f);

    arm.transform().SetPosition({1.7f, 0, 1.7f}); // the bar's end reaches the boat
    Frame();
    EXPECT_EQ(Take(), (Events{"boat<arm", "arm<boat"}));

    boat.transform().SetPosition({-1.2f, 0, 1.2f}); // beside the bar, inside its bounds box only
    Frame();
    // The pair was apart in the frame before, so this return counts as a new contact. The take
    // below covers both frames, so parting must log nothing.
    boat.transform().SetPosition({1.7f, 0, 1.7f});
    Frame();
    EXPECT_EQ(Take(), (Events{"boat<arm", "arm<boat"}));
}

// A turn far up the tree reaches a collider whose own transform was left dirty by a move of its
// parent (the broad phase places such a collider from the parent's matrix and never reads its own).
TEST_F(OrientedColliders, ATurnAboveReachesAColliderLeftDirtyByAMove) {
    Mover("boat", {0, 0, 2.5f});
    GameObject& top = Make("top", {0, 0, 0});
    GameObject& mid = Make("mid", {0, 0, 0}, &top.transform());
    GameObject& bar = Make("bar", {0, 0, 0}, &mid.transform());
    Box(bar, {6, 1, 0.4f}, true); // along x, clear of the boat
    AddProbe(bar);
    Frame();
    // A tiny move is enough to dirty the transforms below mid while the bar stays clear of the
    // boat.
    mid.transform().SetLocalPosition({0, 0, 0.01f});
    Frame();
    EXPECT_EQ(Take(), Events{});

    top.transform().SetLocalEulerAngles({0, 90, 0}); // the bar now lies along z, through the boat
    Frame();
    EXPECT_EQ(Take(), (Events{"boat<bar", "bar<boat"}));
}

} // namespace
} // namespace tw::test
