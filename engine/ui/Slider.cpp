/*
 * Keeps a value within its range, shows it as a fraction through the fill and handle anchors, and
 * sets it from the pointer. Pointer input goes through SetNormalizedValue to SetValue, which fires
 * onValueChanged; UpdateVisuals only writes anchors, which the next layout turns into positions.
 */
#include "engine/ui/Slider.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace tw {

float Slider::Clamp(float v) const {
    // minValue may be the larger one, while std::clamp needs ordered bounds.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
    v = Clamp(v);
    if (v == value) return;
    value = v;
    UpdateVisuals();
    onValueChanged.Invoke(value);
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0.0f;
    // Reversed ranges work too: min 10, max 0 and value 7.5 give -2.5 / -10 = 0.25.
    return std::clamp((Clamp(value) - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float n) { SetValue(minValue + (maxValue - minValue) * std::clamp(n, 0.0f, 1.0f)); }

bool Slider::IsInteractable() const {
    return interactable && enabled() && !CanvasGroup::FirstNotInteractable(gameObject());
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    if (RectTransform* f = fillRect.get()) {
        f->anchorMin.x = 0.0f;
        f->anchorMax.x = n;
    }
    if (RectTransform* h = handleRect.get()) h->anchorMin.x = h->anchorMax.x = n;
}

void Slider::SetFromPointer(const PointerEvent& e) {
    if (!IsInteractable()) return;
    RectTransform* rt = GetComponent<RectTransform>();
    glm::vec2 local;
    if (!rt || !rt->ScreenToLocal(e.position, &local) || rt->rect().width <= 0.0f) return;
    // local.x is relative to the pivot: at width 300 and pivot 0.5, 75 becomes (75 + 150) / 300 =
    // 0.75.
    SetNormalizedValue((local.x - rt->rect().x) / rt->rect().width);
}

void Slider::OnPointerDown(const PointerEvent& e) { SetFromPointer(e); }
void Slider::OnDrag(const PointerEvent& e) { SetFromPointer(e); }

void Slider::Awake() { RectTransform::MarkPartsDirty(gameObject()); }
void Slider::OnDestroy() { RectTransform::MarkPartsDirty(gameObject()); }

} // namespace tw
