#pragma once
// Input: what the player is doing this frame, read from the current world's InputSystem (all zero
// and false when the world has none).
//
//   float steer = tw::Input::GetAxis("Horizontal") + tw::Input::acceleration().x;
//   for (int i = 0; i < tw::Input::touchCount(); ++i) {
//       tw::Touch t = tw::Input::GetTouch(i);
//       if (t.phase == tw::TouchPhase::Began) ...
//   }
//
// Positions are screen pixels, origin bottom-left, y up (see Touch.h). The mouse's left button is
// finger 0: GetMouseButton(0) and friends read that touch, and mousePosition follows it (or the
// pointer when no button is held).
#include "engine/input/GamepadButton.h"
#include "engine/input/Key.h"
#include "engine/input/Touch.h"

#include <glm/vec2.hpp>
#include <glm/ext/vector_int2.hpp>
#include <glm/vec3.hpp>

#include <string_view>
#include <vector>

namespace tw {

class Input {
public:
    static int touchCount();
    static Touch GetTouch(int index); // a default Touch when index is out of range
    // Valid until the next frame's input phase.
    static const std::vector<Touch>& touches();
    static glm::vec3 acceleration(); // in g, (0, 0, -1) lying face up; zero without a sensor

    // "Horizontal" (Left/Right, A/D, stick x, d-pad) and "Vertical" (Up/Down, W/S, stick y, d-pad).
    // GetAxis eases keys in and out over real time (3 units/s each way, reversing snaps through 0);
    // the stick is taken as it is, past its dead zone. GetAxisRaw gives keys as -1/0/1.
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);

    static bool GetKey(Key key);
    static bool GetKeyDown(Key key); // went down this frame
    static bool GetKeyUp(Key key);   // went up this frame

    static bool GetGamepadButton(GamepadButton button);
    static bool GetGamepadButtonDown(GamepadButton button); // went down this frame
    // The d-pad directions pressed this frame (-1, 0 or 1 each way, y up).
    static glm::ivec2 GetGamepadDpadDown();

    static bool GetMouseButton(int button); // only button 0 (finger 0) is known
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static glm::vec2 mousePosition();

    // Between bottom-left screen pixels and top-left pixels (screenshots, UI rectangles). The same
    // flip both ways: y' = Screen::height() - y.
    static glm::vec2 FromTopLeft(glm::vec2 topLeftPixels);
    static glm::vec2 ToTopLeft(glm::vec2 screenPixels);
};

} // namespace tw
