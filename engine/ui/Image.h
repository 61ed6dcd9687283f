#pragma once
// Image: a sprite from the UI kit (by name) drawn in the rectangle, tinted by color. Sliced draws
// the sprite's nine-slice borders unscaled; Filled shows fillAmount of it along fillMethod.
// An empty sprite name draws a plain rectangle of the colour. A Simple image with preserveAspect
// keeps the sprite's proportions: it fits inside the rectangle, or with cropToFill covers the
// whole rectangle and crops what sticks out (a backdrop behind any window shape).
//
//   auto& img = go.AddComponent<tw::Image>();
//   img.sprite = "panel_round"; img.type = tw::Image::Sliced;
//   backdrop.preserveAspect = backdrop.cropToFill = true;
#include "engine/ui/Graphic.h"

#include <string>

namespace tw {

class Image : public Graphic {
public:
    enum Type { Simple, Sliced, Filled };
    enum FillMethod { Horizontal, Vertical, Radial360 };

    std::string sprite;
    Type type = Simple;
    FillMethod fillMethod = Horizontal;
    float fillAmount = 1.0f;
    bool preserveAspect = false;
    bool cropToFill = false;
};

} // namespace tw
