#pragma once
// Touch: one finger on the screen (the mouse's left button is finger 0 on desktop).
//
// Coordinates: screen pixels with the origin at the BOTTOM-LEFT corner, y up, for touches and the
// mouse alike (Input::touches, Input::mousePosition). A point read off a screenshot (origin top-left, y down)
// converts with Input::FromTopLeft; UI rectangles in top-left pixels compare with Input::ToTopLeft.
#include <glm/vec2.hpp>

namespace tw {

// Began on the frame the finger went down; Moved or Stationary while it stays; Ended on the frame
// it went up (the touch is gone the frame after); Canceled instead of Ended when input was released
// wholesale (focus lost), so nothing treats it as a tap.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};      // pixels, origin bottom-left
    glm::vec2 deltaPosition{0.0f}; // since the previous frame (zero on Began)
    TouchPhase phase = TouchPhase::Began;
};

} // namespace tw
