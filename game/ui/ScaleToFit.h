#pragma once
// ScaleToFit: keeps a UI box of a fixed design size whole on any screen. Each frame it scales the
// box down (never above maxScale) so it fits its parent's rectangle less the insets, and centres it
// in what is left. A panel designed for the portrait reference canvas thus stays whole in a
// landscape window, and a panel can keep clear of a strip along one edge.
//
//   GameObject& form = Kit::Box(root, "form", {0, 0}, {1000, 1500});
//   form.AddComponent<tw::ScaleToFit>().insets = {40, 440, 40, 40};   // left, bottom, right, top
//
// Put it on a child of the panel's popped form: the pop-in scales the form, this scales the box.
// With keepAbove set, the box also stays above that rectangle (on any canvas) while it shows.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace tw {

class RectTransform;

class ScaleToFit : public Component {
public:
    glm::vec4 insets{0.0f}; // left, bottom, right, top, canvas units
    float maxScale = 1.0f;
    Ref<RectTransform> keepAbove; // while shown, its top edge (plus the bottom inset) bounds the box

    void Awake() override;
    void LateUpdate() override;

    // The scale that fits `box` into `area` (at most maxScale, never below a small positive floor).
    static float FitScale(glm::vec2 box, glm::vec2 area, float maxScale);

private:
    void Fit();
    // Canvas units from the screen's bottom edge up to keepAbove's top edge; 0 while it is hidden.
    float Clearance() const;
};

} // namespace tw
