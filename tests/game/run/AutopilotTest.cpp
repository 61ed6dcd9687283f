// The autopilot drives a small run through the input of each control mode: it starts the idle run
// by itself, steers away from an obstacle ahead in its lane without touching it, and lets go of
// what it held when it is switched off.
#include "RunFixture.h"

#include "engine/input/Input.h"
#include "game/run/Autopilot.h"

#include <cmath>

namespace tw::test {
namespace {

struct ModeCase {
    ControlTypes mode;
    const char* name;
};
void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

class AutopilotTest : public RunFixture, public ::testing::WithParamInterface<ModeCase> {};

// What the boat was given this frame through its mode's own input.
bool ModeInputHeld(ControlTypes mode) {
    switch (mode) {
    case ControlTypes::Keyboard: return Input::GetKey(Key::Left) || Input::GetKey(Key::Right);
    case ControlTypes::TapControls: return Input::touchCount() > 0;
    case ControlTypes::Accelerometer: return Input::acceleration().x != 0.0f;
    }
    return false;
}

TEST_P(AutopilotTest, StartsTheRunAndSteersAwayFromAnObstacleInItsLane) {
    const ControlTypes mode = GetParam().mode;
    MiniRun r = BuildMiniRun();
    Frames(1);
    r.boat->controlType = mode;
    // A wall 3 wide straight ahead of the boat, 20 units down the river, on the course so it comes closer.
    r.segments[0]->skipFirstLoop = true; // the run's first fill leaves the wall in place
    Transform* holder = &r.segments[0]->challengeHolder->transform();
    GameObject& wall = CreateGameObject("Wall", holder);
    wall.transform().SetPosition({0.0f, 0.0f, 20.0f});
    wall.AddComponent<BoxCollider>().size = {3.0f, 1.0f, 1.0f};
    Autopilot& pilot = CreateGameObject("Autopilot").AddComponent<Autopilot>();

    Frames(6);
    EXPECT_FALSE(r.boat->isStartedRun()); // the idle scene stays on screen for a moment
    Seconds(0.5);
    ASSERT_TRUE(r.boat->isStartedRun());

    bool steeredByInput = false;
    float xAtWall = 0.0f;
    for (int f = 0; f < 4 * 60; ++f) {
        Frames(1);
        steeredByInput = steeredByInput || ModeInputHeld(mode);
        float dz = wall.transform().position().z - r.boat->transform().position().z;
        if (std::abs(dz) < 0.5f) xAtWall = r.boat->transform().position().x;
    }
    EXPECT_LT(wall.transform().position().z, r.boat->transform().position().z - 2.0f); // it has passed
    EXPECT_TRUE(events.empty()) << events.front();
    EXPECT_FALSE(r.boat->isOverRun());
    EXPECT_TRUE(steeredByInput);
    EXPECT_GE(std::abs(xAtWall), 1.5f + 0.8f); // the wall's half width and the boat's hit radius

    pilot.SetEnabled(false);
    Frames(1);
    EXPECT_FALSE(ModeInputHeld(mode));
}

INSTANTIATE_TEST_SUITE_P(Modes, AutopilotTest,
                         ::testing::Values(ModeCase{ControlTypes::Keyboard, "Keyboard"},
                                           ModeCase{ControlTypes::TapControls, "Tap"},
                                           ModeCase{ControlTypes::Accelerometer, "Tilt"}),
                         [](const ::testing::TestParamInfo<ModeCase>& i) { return std::string(i.param.name); });

} // namespace
} // namespace tw::test
