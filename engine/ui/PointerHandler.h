#pragma once
// PointerHandler: mix into a Component to hear pointer events on its object. Events go to the
// topmost raycast-target graphic under the pointer, bubbling up to the first object (it or an
// ancestor) that carries a PointerHandler; every enabled handler on that object hears it.
// Enter/exit go to each object along the hovered chain that the pointer enters or leaves.
//
//   class GameButton : public tw::Component, public tw::PointerHandler {
//       void OnPointerDown(const tw::PointerEvent&) override { onPointerDown.Invoke(); }
//   };
//
// Order for a tap: Enter, Down, (Drag while moving), Up, Click (when released over the same object
// that was pressed), Exit (a touch leaves when lifted; a mouse when it moves away).
#include <glm/vec2.hpp>

namespace tw {

struct PointerEvent {
    glm::vec2 position{0.0f}; // screen pixels, top-left origin, y down
    glm::vec2 delta{0.0f};    // since the previous event of this pointer
    int pointerId = 0;        // 0: the player's pointer; 1: the automation driver's clicks; 2: a focus press
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
};

} // namespace tw
