/*
 * Moves a CharacterController through small scenes of boxes and checks the collision flags
 * returned, the grounded state and where the player stops. Move acts at once, so most tests need
 * no world step; only the trigger test runs a frame, to have its contacts delivered. The player is
 * 2 high and 1 wide, so it rests with its centre 1 above a surface and 0.5 from a wall.
 */
#include "PhysicsTestKit.h"

namespace tw::test {
namespace {

class CharacterControllerTest : public PhysicsTest {
protected:
    void SetUp() override {
        Box(Make("floor", {0, -0.5f, 0}), {20, 1, 20}); // top at y = 0
        player = &Make("player", {0, 3, 0});
        cc = &player->AddComponent<CharacterController>(); // 1 x 2 x 1, centred on the object
        AddProbe(*player);
    }
    glm::vec3 pos() const { return player->transform().position(); }

    GameObject* player = nullptr;
    CharacterController* cc = nullptr;
};

TEST_F(CharacterControllerTest, FallsUntilGroundedOnTheFloor) {
    std::vector<CollisionFlags> flags;
    // The centre goes 3, 2.5, 2, 1.5, 1. The fourth move ends exactly in contact and still reports
    // None; only the fifth, which is actually blocked, reports Below.
    for (int i = 0; i < 6; ++i) flags.push_back(cc->Move({0, -0.5f, 0}));
    EXPECT_EQ(flags, (std::vector<CollisionFlags>{CollisionFlags::None, CollisionFlags::None, CollisionFlags::None,
                                                  CollisionFlags::None, CollisionFlags::Below, CollisionFlags::Below}));
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(pos().y, 1.0f, 1e-3f);
    cc->Move({0, 0.5f, 0});
    EXPECT_FALSE(cc->isGrounded());
}

TEST_F(CharacterControllerTest, SlidesAlongAWallWhileGrounded) {
    Box(Make("wall", {2, 1, 0}), {1, 2, 20}); // face at x = 1.5
    player->transform().SetPosition({0, 1.0f, 0});
    CollisionFlags f = CollisionFlags::None;
    // The first step brings x to 1.5 - 0.5 = 1 and later ones are stopped there, while z keeps its
    // full 1 per move and reaches 3. The small downward part keeps the Below flag set.
    for (int i = 0; i < 3; ++i) f = cc->Move({1, -0.1f, 1});
    EXPECT_EQ(f, CollisionFlags::Below | CollisionFlags::Sides);
    EXPECT_NEAR(pos().x, 1.0f, 1e-3f);
    EXPECT_NEAR(pos().z, 3.0f, 1e-3f);
    EXPECT_NEAR(pos().y, 1.0f, 1e-3f);
}

TEST_F(CharacterControllerTest, CeilingBlocksFromAbove) {
    Box(Make("ceiling", {0, 4.5f, 0}), {4, 1, 4}); // underside at y = 4
    EXPECT_EQ(cc->Move({0, 1.5f, 0}), CollisionFlags::Above);
    EXPECT_NEAR(pos().y, 3.0f, 1e-3f);
}

TEST_F(CharacterControllerTest, PassesThroughTriggersAndTouchesThemNextFrame) {
    Pad("gate", {0, 3, 2});
    EXPECT_EQ(cc->Move({0, 0, 2}), CollisionFlags::None);
    EXPECT_NEAR(pos().z, 2.0f, 1e-4f);
    Frame();
    EXPECT_EQ(Take(), (Events{"player<gate", "gate<player"}));
}

TEST_F(CharacterControllerTest, DisabledControllerDoesNotMove) {
    cc->SetEnabled(false);
    EXPECT_EQ(cc->Move({0, -5, 0}), CollisionFlags::None);
    EXPECT_EQ(pos(), glm::vec3(0, 3, 0));
}

TEST_F(CharacterControllerTest, LongMoveDoesNotTunnelThroughAThinFloor) {
    Box(Make("ledge", {0, 10, 0}), {4, 0.2f, 4}); // top at y = 10.1
    player->transform().SetPosition({0, 14, 0});
    // Unobstructed, the move would end at y = -26, beyond the ledge and the floor, so checking
    // only the end position would miss both. The stop is at 10.1 + 1 = 11.1.
    cc->Move({0, -40, 0});
    EXPECT_NEAR(pos().y, 11.1f, 1e-3f);
    EXPECT_TRUE(cc->isGrounded());
}

} // namespace
} // namespace tw::test
