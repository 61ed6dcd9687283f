#pragma once
// Slider: a value between minValue and maxValue shown by a fill child (its anchorMax.x follows the
// normalised value, left to right) and an optional handle. The player drags it when interactable;
// code sets it with SetValue (clamped; onValueChanged fires when it changes). Writing `value`
// directly shows at the next layout and fires nothing.
//
//   auto& s = go.AddComponent<tw::Slider>();
//   s.fillRect = &fillObject.AddComponent<tw::RectTransform>();
//   s.SetValue(0.6f);
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"

namespace tw {

class RectTransform;

class Slider : public Component, public PointerHandler {
public:
    float value = 0.0f, minValue = 0.0f, maxValue = 1.0f;
    bool wholeNumbers = false;
    bool interactable = true;
    Event<float> onValueChanged;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;

    void SetValue(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float n);
    bool IsInteractable() const;
    // Puts the fill and handle where the value says (layout calls it every pass).
    void UpdateVisuals();

    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void Awake() override;
    void OnDestroy() override;

private:
    float Clamp(float v) const;
    void SetFromPointer(const PointerEvent& e);
};

} // namespace tw
