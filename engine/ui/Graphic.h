#pragma once
// Graphic: something drawn in a RectTransform's rectangle (Image, Text). Its effective alpha is
// color.a times the alpha of every enabled CanvasGroup on its object and above. raycastTarget makes
// it catch the pointer (even when fully transparent, as a faded-in panel does).
//
//   auto& img = go.AddComponent<tw::Image>();
//   img.color = {1, 1, 1, 0.5f};          // drawn at 0.5 x the alpha of the groups above
//   img.raycastTarget = false;            // taps pass through to what is below
#include "engine/core/Component.h"

#include <glm/vec4.hpp>

namespace tw {

class RectTransform;

class Graphic : public Component {
public:
    glm::vec4 color{1.0f};
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    // color.a x the alpha of every enabled CanvasGroup on this object and its ancestors.
    float EffectiveAlpha() const;

    void Awake() override;
    void OnDestroy() override;
};

} // namespace tw
