#pragma once
// Image: a sprite from the UI kit (by name) drawn in the rectangle, tinted by color. Sliced draws
// the sprite's nine-slice borders unscaled; Filled shows fillAmount of it along fillMethod.
// An empty sprite name draws a plain rectangle of the colour.
//
//   auto& img = go.AddComponent<tw::Image>();
//   img.sprite = "panel_round"; img.type = tw::Image::Sliced;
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
};

} // namespace tw
