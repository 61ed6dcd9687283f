/*
 * Drives the input layer by hand: a test queues raw events through InputEvents, steps a world that
 * has the standard systems, and reads the result through the static Input queries. Queued events
 * take effect only in a step, and a press and release of the same control queued together are
 * spread over two frames. The event queue, log and screen size are shared by the whole process, so
 * the fixture resets them before each of its tests. Where a test runs a table of frames, each row
 * builds on the state left by the rows before it.
 */
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvents.h"
#include "engine/input/InputSystem.h"
#include "engine/systems/StandardSystems.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace tw {
namespace {

const char* PhaseName(TouchPhase p) {
    switch (p) {
    case TouchPhase::Began: return "Began";
    case TouchPhase::Moved: return "Moved";
    case TouchPhase::Stationary: return "Stationary";
    case TouchPhase::Ended: return "Ended";
    case TouchPhase::Canceled: return "Canceled";
    }
    // Reached only by a value outside the enumerators. With no default in the switch, a compiler
    // can warn when a phase is added and not handled.
    return "?";
}

class InputTest : public ::testing::Test {
protected:
    // Log entries are counted exactly in two tests, so old ones must go. The height of 1920 enters
    // the expected values wherever top-left coordinates are turned into bottom-left ones.
    InputTest() {
        InputEvents::Clear();
        Log::Clear();
        Screen::SetSize(1080, 1920);
    }
    // Drops events that were queued but never taken by a step, as the queue outlives the fixture.
    ~InputTest() override { InputEvents::Clear(); }

    // Touches after the frame, as "id:Phase@x,y" joined by spaces.
    std::string Step(double dt = 1.0 / 60.0) {
        // Events queued before this call are taken here. The text keeps the order of
        // Input::touches(), and an empty string means no touches.
        world.Step(dt);
        std::string out;
        for (const Touch& t : Input::touches()) {
            if (!out.empty()) out += ' ';
            out += std::to_string(t.fingerId) + ':' + PhaseName(t.phase) + '@' + std::to_string(int(t.position.x)) +
                   ',' + std::to_string(int(t.position.y));
        }
        return out;
    }

    World world;
    // Built on the world, so it has to be declared after it: the world is then constructed first
    // and destroyed last.
    StandardSystems systems{world};
};

TEST_F(InputTest, TouchPhasesAcrossFramesWithTwoFingers) {
    // One entry is one frame: the events are queued, one step is run, and the touches are compared
    // as text.
    struct FrameCase {
        std::function<void()> events;
        const char* expected;
    };
    const std::vector<FrameCase> frames = {
        {[] {
             InputEvents::TouchDown({100, 200}, 0);
         },
         "0:Began@100,200"},
        {[] {}, "0:Stationary@100,200"},
        {[] {
             InputEvents::TouchMove({110, 200}, 0);
             InputEvents::TouchDown({500, 600}, 1);
         },
         "0:Moved@110,200 1:Began@500,600"},
        {[] {
             // An up carries no position, so the ended touch keeps its last one, 110,200.
             InputEvents::TouchUp(0);
             InputEvents::TouchMove({520, 600}, 1);
         },
         "0:Ended@110,200 1:Moved@520,600"},
        {[] {
             // Finger 0 comes back behind finger 1: touches are listed by when they went down, not
             // by finger number.
             InputEvents::TouchDown({10, 20}, 0);
         },
         "1:Stationary@520,600 0:Began@10,20"},
        {[] {
             InputEvents::TouchUp(1);
             InputEvents::TouchUp(0);
         },
         "1:Ended@520,600 0:Ended@10,20"},
        {[] {}, ""},
    };
    // The last row queues nothing and expects nothing: an ended touch is listed for a single frame
    // and then dropped.
    for (size_t i = 0; i < frames.size(); ++i) {
        frames[i].events();
        EXPECT_EQ(Step(), frames[i].expected) << "frame " << i;
    }
}

TEST_F(InputTest, MovedTouchCarriesItsDeltaAndBeganHasNone) {
    InputEvents::TouchDown({100, 100}, 3);
    InputEvents::TouchMove({130, 90}, 3); // moved before its first frame: still Began
    Step();
    // The move to 130,90 became part of the touch's first position, so there is no earlier frame
    // to measure a delta from.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(0.0f));
    InputEvents::TouchMove({150, 80}, 3);
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // Measured from the position in the previous frame, not from where the finger went down: 150 -
    // 130 = 20 and 80 - 90 = -10.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(20.0f, -10.0f));
    EXPECT_EQ(Input::GetTouch(5).fingerId, 0); // out of range: a default touch
}

// A tap that goes down and up between two frames is still seen down for one frame, then up.
TEST_F(InputTest, QuickTapAndQuickKeyPressSpanTwoFrames) {
    // Four events need three frames. The first shows the finger down and stops at its release; the
    // second takes that release and the key press, and stops at the key's release; the third takes
    // that.
    InputEvents::TouchDown({5, 5}, 0);
    InputEvents::TouchUp(0);
    InputEvents::KeyDown(Key::Space);
    InputEvents::KeyUp(Key::Space);
    // Events keep their order: the key waits behind the finger's release.
    EXPECT_EQ(Step(), "0:Began@5,5");
    // The press is already queued, but it may not overtake the finger's release ahead of it.
    EXPECT_FALSE(Input::GetKey(Key::Space));
    EXPECT_EQ(Step(), "0:Ended@5,5");
    EXPECT_TRUE(Input::GetKeyDown(Key::Space));
    EXPECT_EQ(Step(), "");
    EXPECT_TRUE(Input::GetKeyUp(Key::Space));
    EXPECT_FALSE(Input::GetKey(Key::Space));
}

TEST_F(InputTest, KeyDownAndUpOnlyOnTheirFrame) {
    // held is the lasting state, while down and up are true only in the frame of a change. Lifting
    // a key that is already up, as in the last row, is no change and gives no up.
    struct Row {
        std::function<void()> events;
        bool held, down, up;
    };
    const std::vector<Row> rows = {
        {[] { InputEvents::KeyDown(Key::Left); }, true, true, false},  {[] {}, true, false, false},
        {[] { InputEvents::KeyDown(Key::Left); }, true, false, false}, // a repeat is no new press
        {[] { InputEvents::KeyUp(Key::Left); }, false, false, true},   {[] {}, false, false, false},
        {[] { InputEvents::KeyUp(Key::Left); }, false, false, false},
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        rows[i].events();
        Step();
        EXPECT_EQ(Input::GetKey(Key::Left), rows[i].held) << "frame " << i;
        EXPECT_EQ(Input::GetKeyDown(Key::Left), rows[i].down) << "frame " << i;
        EXPECT_EQ(Input::GetKeyUp(Key::Left), rows[i].up) << "frame " << i;
        // A key without events must stay untouched by what happens to its neighbour.
        EXPECT_FALSE(Input::GetKey(Key::Right));
    }
}

// Gamepad buttons and d-pad directions, tapped between two frames, are seen pressed for a frame
// like keys; the d-pad reports a direction once, when it is pressed, and release-all lets go of both.
TEST_F(InputTest, GamepadTapsSpanFramesAndReleaseAllLetsGo) {
    // Both presses land in the first frame. The button's release must wait for the second, and the
    // d-pad's return to the centre waits behind it.
    InputEvents::GamepadButtonDown(GamepadButton::A);
    InputEvents::SetGamepadDpad(1, 0);
    InputEvents::GamepadButtonUp(GamepadButton::A);
    InputEvents::SetGamepadDpad(0, 0);
    Step();
    EXPECT_TRUE(Input::GetGamepadButtonDown(GamepadButton::A));
    EXPECT_EQ(Input::GetGamepadDpadDown(), glm::ivec2(1, 0));
    Step();
    EXPECT_FALSE(Input::GetGamepadButton(GamepadButton::A));
    EXPECT_EQ(Input::GetGamepadDpadDown(), glm::ivec2(0, 0)) << "letting go is no press";
    InputEvents::SetGamepadDpad(0, -1);
    Step();
    EXPECT_EQ(Input::GetGamepadDpadDown(), glm::ivec2(0, -1));
    InputEvents::SetGamepadDpad(1, -1); // a second direction joins: only it is new
    Step();
    EXPECT_EQ(Input::GetGamepadDpadDown(), glm::ivec2(1, 0));
    InputEvents::GamepadButtonDown(GamepadButton::B);
    Step();
    // The button has been seen for a frame by now, so the release takes effect in the very next
    // step.
    InputEvents::ReleaseAll();
    Step();
    EXPECT_FALSE(Input::GetGamepadButton(GamepadButton::B));
    // The d-pad was still held to the right before the release, so a raw 0 shows that directions
    // are let go along with buttons.
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
}

TEST(KeyNames, ExactThenIgnoringCase) {
    EXPECT_EQ(KeyFromName("LeftShift"), Key::LeftShift);
    EXPECT_EQ(KeyFromName("leftshift"), Key::LeftShift);
    EXPECT_EQ(KeyFromName("F5"), Key::F5);
    EXPECT_EQ(KeyFromName("Alpha3"), Key::Alpha3);
    EXPECT_EQ(KeyFromName("Bogus"), std::nullopt);
    EXPECT_EQ(KeyFromName(""), std::nullopt);
    // A round trip over the whole range: each key needs a name that leads back to itself, so two
    // keys sharing one name would fail here.
    for (int k = 0; k < kKeyCount; ++k) EXPECT_EQ(KeyFromName(KeyName(Key(k))), Key(k));
    EXPECT_EQ(GamepadButtonFromName("start"), GamepadButton::Start);
    EXPECT_EQ(GamepadButtonFromName("Up"), std::nullopt); // the d-pad is no button
    for (int b = 0; b < kGamepadButtonCount; ++b)
        EXPECT_EQ(GamepadButtonFromName(GamepadButtonName(GamepadButton(b))), GamepadButton(b));
}

TEST_F(InputTest, AxisEasesInAndOutWithRealTimeAndRawIsImmediate) {
    // axis is the eased value and raw the unsmoothed target, both read after the row's step.
    struct Row {
        std::function<void()> events;
        float axis, raw;
    };
    // Frames of 0.1 s real time: 3 units/s towards the key, 3 units/s back; reversing snaps to 0.
    const std::vector<Row> rows = {
        {[] { InputEvents::KeyDown(Key::Right); }, 0.3f, 1.0f},
        {[] {}, 0.6f, 1.0f},
        {[] {}, 0.9f, 1.0f},
        {[] {}, 1.0f, 1.0f},
        {[] { InputEvents::KeyUp(Key::Right); }, 0.7f, 0.0f},
        {[] {}, 0.4f, 0.0f},
        {[] { InputEvents::KeyDown(Key::A); }, -0.3f, -1.0f},
        {[] { InputEvents::KeyDown(Key::D); }, 0.0f, 0.0f}, // both ways at once: back towards 0
        {[] { InputEvents::KeyUp(Key::A); }, 0.3f, 1.0f},
    };
    Time::SetTimeScale(0.0f); // the axes run on real time
    // A step of 0.1 s moves the axis by 0.3, and the fourth row stops at 1 instead of 1.2.
    // Pressing A at 0.4 first drops the value to 0 and then moves it to -0.3. With D held as well
    // the target is 0, so -0.3 climbs back to 0.
    for (size_t i = 0; i < rows.size(); ++i) {
        rows[i].events();
        Step(0.1);
        EXPECT_NEAR(Input::GetAxis("Horizontal"), rows[i].axis, 1e-5f) << "frame " << i;
        EXPECT_EQ(Input::GetAxisRaw("Horizontal"), rows[i].raw) << "frame " << i;
        EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
    }
}

TEST_F(InputTest, AxisAdvancesEvenWhenNobodyReadsIt) {
    InputEvents::KeyDown(Key::W);
    Step(0.1);
    Step(0.1);
    // Two steps of 0.3 with no read between them. The easing belongs to the step and not to the
    // query, so the number of readers cannot alter the speed.
    EXPECT_NEAR(Input::GetAxis("Vertical"), 0.6f, 1e-5f);
    EXPECT_NEAR(Input::GetAxis("Vertical"), 0.6f, 1e-5f); // reading twice changes nothing
}

TEST_F(InputTest, StickHasADeadZoneAndNoSmoothing) {
    struct Row {
        float x, y, horizontal, vertical;
    };
    // Values up to 0.19 read as 0, and the rest is stretched over the full range: 0.595 gives
    // (0.595 - 0.19) / (1 - 0.19) = 0.405 / 0.81 = 0.5.
    const Row rows[] = {{0.1f, -0.19f, 0.0f, 0.0f}, {1.0f, -1.0f, 1.0f, -1.0f}, {0.595f, 0.0f, 0.5f, 0.0f}};
    for (const Row& r : rows) {
        InputEvents::SetGamepadAxes(r.x, r.y);
        // Only 1/60 s passes here. A key would have eased to 0.05 in that time, while the stick
        // reads its full value at once.
        Step();
        EXPECT_NEAR(Input::GetAxis("Horizontal"), r.horizontal, 1e-4f);
        EXPECT_NEAR(Input::GetAxisRaw("Horizontal"), r.horizontal, 1e-4f);
        EXPECT_NEAR(Input::GetAxis("Vertical"), r.vertical, 1e-4f);
    }
    // The stick is centred first, so that the d-pad alone moves the axis. Being treated as keys,
    // it eases: 0.3 after 0.1 s.
    InputEvents::SetGamepadAxes(0, 0);
    InputEvents::SetGamepadDpad(0, 1); // the d-pad acts as keys
    Step(0.1);
    EXPECT_NEAR(Input::GetAxis("Vertical"), 0.3f, 1e-5f);
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 1.0f);
    EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
    // Two reads of an axis that does not exist both give 0 but leave a single entry in the log.
    EXPECT_EQ(Log::Take().size(), 1u); // the unknown axis is reported once
}

TEST_F(InputTest, ReleaseAllCancelsTouchesAndLiftsKeysButNotBeforeTheyWereSeen) {
    InputEvents::TouchDown({1, 2}, 0);
    InputEvents::TouchDown({3, 4}, 1);
    InputEvents::KeyDown(Key::Left);
    InputEvents::ReleaseAll(); // same frame as the presses: waits a frame
    EXPECT_EQ(Step(), "0:Began@1,2 1:Began@3,4");
    EXPECT_TRUE(Input::GetKeyDown(Key::Left));
    // The touches end as Canceled rather than Ended, so a reader can tell a forced release from a
    // lifted finger. Their last positions are kept.
    EXPECT_EQ(Step(), "0:Canceled@1,2 1:Canceled@3,4");
    EXPECT_TRUE(Input::GetKeyUp(Key::Left));
    EXPECT_FALSE(Input::GetKey(Key::Left));
    // The mouse button follows finger 0, and a canceled touch lets go of it just as an ended one
    // does.
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Step(), "");
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
}

TEST_F(InputTest, MouseIsFingerZeroInBottomLeftPixels) {
    // Only y is flipped, against the screen height: 1920 - 1500 = 420.
    EXPECT_EQ(Input::FromTopLeft({540, 1500}), glm::vec2(540, 420));
    // The two conversions undo each other.
    EXPECT_EQ(Input::ToTopLeft(Input::FromTopLeft({7, 9})), glm::vec2(7, 9));
    // With no finger down, a pointer move shifts the mouse position without pressing the button.
    InputEvents::PointerMove({10, 10});
    Step();
    EXPECT_EQ(Input::mousePosition(), glm::vec2(10, 10));
    EXPECT_FALSE(Input::GetMouseButton(0));
    // Without a finger number the event goes to finger 0, the one the mouse follows.
    InputEvents::TouchDown(Input::FromTopLeft({540, 1500}));
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButton(1));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(540, 420));
    InputEvents::PointerMove({0, 0}); // ignored while the button is held
    InputEvents::TouchMove({600, 400});
    Step();
    EXPECT_EQ(Input::mousePosition(), glm::vec2(600, 400));
    InputEvents::TouchUp();
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputTest, BadDriverEventsLogAndGoOn) {
    // Finger 4 was never down, so its up and its move each log one entry and create no touch. The
    // second down of finger 2 below makes the third entry.
    InputEvents::TouchUp(4);
    InputEvents::TouchMove({1, 1}, 4);
    InputEvents::TouchDown({1, 1}, 2);
    Step();
    InputEvents::TouchDown({9, 9}, 2); // already down: taken as a move
    EXPECT_EQ(Step(), "2:Moved@9,9");
    EXPECT_EQ(Log::Take().size(), 3u);
    // Finger 2 is still held, so these go past the limit by three. The surplus is not listed, and
    // the count stays at the maximum.
    for (int i = 0; i < InputSystem::kMaxTouches + 2; ++i) InputEvents::TouchDown({0, 0}, 10 + i);
    Step();
    EXPECT_EQ(Input::touchCount(), InputSystem::kMaxTouches);
}

TEST(InputWithoutSystem, ReadsAsNothing) {
    // This test does not use the fixture, so it has to empty the shared queue itself.
    InputEvents::Clear();
    World world;
    InputEvents::KeyDown(Key::Left);
    // The world was given no systems, so the step passes without any input reader, and the queries
    // must fall back to neutral values.
    world.Step(0.1);
    EXPECT_FALSE(Input::GetKey(Key::Left));
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(Input::acceleration(), glm::vec3(0.0f));
    // Keeps the key press queued above from reaching a later test.
    InputEvents::Clear();
}

TEST_F(InputTest, AccelerationIsTakenAtTheNextFrame) {
    InputEvents::SetAcceleration({0.25f, -0.5f, -1.0f});
    // Queued like the other events: the old value stands until a step takes the new one.
    EXPECT_EQ(Input::acceleration(), glm::vec3(0.0f));
    Step();
    EXPECT_EQ(Input::acceleration(), glm::vec3(0.25f, -0.5f, -1.0f));
}

} // namespace
} // namespace tw
