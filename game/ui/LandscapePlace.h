#pragma once
// LandscapePlace: gives a UI box a second place for landscape windows (wider than tall), so a
// layout can use the width there instead of keeping the portrait places at the far edges. The box
// takes the place for the window's shape as it is built and whenever the shape changes.
//
//   auto& place = button.gameObject().AddComponent<tw::LandscapePlace>();
//   place.Set({{0, 0.5f}, {145, 220}}, {{0.5f, 1}, {-560, -250}});   // portrait, landscape
#include "engine/core/Component.h"

#include <glm/vec2.hpp>

namespace tw {

class LandscapePlace : public Component {
public:
    struct Place {
        glm::vec2 anchor{0.5f, 0.5f}; // the point of the parent the box keeps its place from
        glm::vec2 position{0.0f};     // canvas units from that point
    };

    Place portrait;
    Place landscape;

    // Sets both places and applies the one for the current window.
    void Set(Place inPortrait, Place inLandscape);

    void Awake() override;
    void LateUpdate() override; // before the frame's layout

    static bool IsLandscape();

private:
    void Apply(bool landscapeNow);

    int applied_ = -1; // 1 landscape, 0 portrait, -1 none yet
};

} // namespace tw
