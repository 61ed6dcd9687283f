#pragma once
// PointerInput: the state of the one pointer the UI follows (finger 0 or the mouse), as the app hands
// it to UISystem each frame (see UISystem::SetPointerSource / PushPointer).
//
// position is in screen pixels with the origin at the TOP-LEFT, y down: the space of
// RectTransform::ScreenRect and the overlay. Input touches are bottom-left; convert with
// Input::ToTopLeft (engine/input) when wiring.
//
//   ui.SetPointerSource([] {
//       tw::PointerInput p;
//       p.down = tw::Input::GetMouseButton(0);
//       p.present = p.down;                                   // touch: only while the finger is down
//       p.position = tw::Input::ToTopLeft(tw::Input::mousePosition());
//       return p;
//   });
#include <glm/vec2.hpp>

namespace tw {

struct PointerInput {
    bool down = false;    // pressed (finger on the screen, left button held)
    bool present = false; // over the screen while not pressed (a mouse hovering); a touch is not
    glm::vec2 position{0.0f};
};

} // namespace tw
