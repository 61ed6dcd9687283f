#pragma once
// InputEvents: the queue that platform backends and the automation driver fill between frames.
// The InputSystem applies the queued events at the start of the next frame (its input phase), in order.
// Positions are screen pixels with the origin bottom-left (see Touch.h); the driver converts the
// top-left pixels it reads with Input::FromTopLeft.
//
//   tw::InputEvents::TouchDown(tw::Input::FromTopLeft({540, 1500}), 0);   // driver: touch down 540 1500
//   tw::InputEvents::KeyDown(tw::Key::Left);
//   tw::InputEvents::ReleaseAll();                                        // window lost focus
//
// A frame never both presses and releases the same finger, key or gamepad button: a release queued
// after a press of the same frame (a quick tap between two frames) waits for the next frame, so the
// press is seen. A second change of the d-pad in one frame waits the same way.
#include "engine/input/GamepadButton.h"
#include "engine/input/Key.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstddef>
#include <vector>

namespace tw {

struct InputEvent {
    enum class Type {
        TouchDown,
        TouchMove,
        TouchUp,
        PointerMove,
        KeyDown,
        KeyUp,
        Acceleration,
        GamepadAxes,
        GamepadDpad,
        ReleaseAll,
        GamepadButtonDown,
        GamepadButtonUp
    };
    Type type = Type::TouchDown;
    int id = 0; // finger id, or the GamepadButton of a gamepad button event
    Key key = Key::Count;
    glm::vec3 value{0.0f}; // position (x, y), acceleration (x, y, z) or gamepad axes (x, y)
};

class InputEvents {
public:
    static void TouchDown(glm::vec2 position, int fingerId = 0);
    static void TouchMove(glm::vec2 position, int fingerId = 0);
    static void TouchUp(int fingerId = 0);
    // The mouse moving with no button held: updates Input::mousePosition only.
    static void PointerMove(glm::vec2 position);
    static void KeyDown(Key key);
    static void KeyUp(Key key);
    static void SetAcceleration(glm::vec3 g); // in g, device axes turned to the display
    // Left stick, each in [-1, 1], y up (a backend flips SDL's y-down).
    static void SetGamepadAxes(float x, float y);
    // D-pad as digital directions, each -1, 0 or 1 (y up); it drives the axes like arrow keys.
    static void SetGamepadDpad(int x, int y);
    static void GamepadButtonDown(GamepadButton button);
    static void GamepadButtonUp(GamepadButton button);
    // Every held finger ends (Canceled), every held key goes up, the gamepad centres.
    static void ReleaseAll();

    // For the InputSystem: the pending events, oldest first, and dropping the first n after applying them.
    static const std::vector<InputEvent>& Pending();
    static void Consume(size_t n);
    static void Clear();

    static constexpr size_t kMaxPending = 1024; // further events are dropped (no system is reading)

private:
    static void Push(const InputEvent& e);
};

} // namespace tw
