#pragma once
// RectTransform: the rectangle of a UI object inside its parent's rectangle, in canvas units.
// The corners are anchorMin/anchorMax (fractions of the parent rectangle) moved by offsetMin
// (lower-left) and offsetMax (upper-right); pivot is the point (fractions of the own rectangle)
// the object is placed, scaled and rotated about.
//
// Layout (UISystem, before input and drawing) writes the object's Transform localPosition x/y to
// the pivot's place relative to the parent's pivot, so the Transform keeps working as usual:
// localScale and rotation scale and turn the rectangle, and a write to localPosition (a tween, a
// SetPosition) moves the rectangle by the same amount (its offsets follow, as anchoredPosition).
//
//   auto& rt = go.AddComponent<tw::RectTransform>();
//   rt.anchorMin = {0, 0}; rt.anchorMax = {1, 1};            // stretch over the parent
//   rt.offsetMin = {20, 20}; rt.offsetMax = {-20, -20};      // 20 units inset
//   auto& b = other.AddComponent<tw::RectTransform>();       // centred 300x120 box, 100 up
//   b.SetSizeDelta({300, 120}); b.SetAnchoredPosition({0, 100});
#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

namespace tw {

class Graphic;
class CanvasGroup;
class Button;
class Slider;
class Canvas;

// The UI components on one object, found once and kept until one is added or removed.
struct UIParts {
    Graphic* graphic = nullptr;
    CanvasGroup* group = nullptr;
    Button* button = nullptr;
    Slider* slider = nullptr;
    Canvas* canvas = nullptr;
};

class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f}, anchorMax{0.5f}, pivot{0.5f};
    glm::vec2 offsetMin{0.0f}, offsetMax{0.0f};

    glm::vec2 sizeDelta() const { return offsetMax - offsetMin; }
    void SetSizeDelta(glm::vec2 size); // keeps anchoredPosition
    // The pivot's place relative to the anchors' reference point (anchors interpolated by pivot).
    glm::vec2 anchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 position);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    void Stretch(); // anchors 0..1, offsets 0: the parent's rectangle

    // Local rectangle relative to the pivot (canvas units, y up), as of the last layout.
    Rect rect() const { return rect_; }
    // Maps (x, y, 1) of the local rectangle to screen pixels (top-left origin, y down), using the
    // current Transforms (a tween's scale shows at once).
    glm::mat3 LocalToScreen() const;
    // Bounding box of the rectangle on screen, pixels, top-left origin, y down.
    Rect ScreenRect() const;
    // A screen point (top-left origin) in local coordinates; false when the rectangle has no area.
    bool ScreenToLocal(glm::vec2 screen, glm::vec2* local) const;

    // The UI components on this object (cached).
    const UIParts& parts() const;
    // Call when a UI component is added to or removed from `go`.
    static void MarkPartsDirty(GameObject& go);

    void Awake() override;

private:
    friend class UISystem;
    glm::vec2 PendingMove() const;
    // Lays the rectangle into the parent's local rectangle and places the Transform.
    void LayoutIn(const Rect& parentRect);
    void SetCanvasRect(const Rect& r);

    Rect rect_;
    glm::vec2 placed_{0.0f}; // localPosition x/y as layout last wrote it
    mutable UIParts parts_;
    mutable bool partsDirty_ = true;
    mutable size_t partsCount_ = 0;
};

} // namespace tw
