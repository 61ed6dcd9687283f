#pragma once
// CanvasGroup (the "alpha group"): alpha multiplies the alpha of every graphic on its object and
// below; interactable = false makes every Button and Slider below it refuse input; blocksRaycasts
// = false lets the pointer pass through every graphic below it. A disabled group has no effect.
//
//   panel.AddComponent<tw::CanvasGroup>().alpha = 0.0f;   // then DOFade(group, 1, 0.3f)
#include "engine/core/Component.h"

namespace tw {

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    // The nearest enabled group on `go` or above that refuses input / lets the pointer through.
    static CanvasGroup* FirstNotInteractable(const GameObject& go);
    static CanvasGroup* FirstNotBlocking(const GameObject& go);

    void Awake() override;
    void OnDestroy() override;
};

} // namespace tw
