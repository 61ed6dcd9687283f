/*
 * Tracks whether the pointer holds the button and runs onClick for a click. Interactability is
 * tested at the press and again at the click, so a button refused in between does not fire.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace tw {

bool Button::IsInteractable() const {
    return interactable && enabled() && !CanvasGroup::FirstNotInteractable(gameObject());
}

void Button::OnPointerDown(const PointerEvent&) { pressed_ = IsInteractable(); }
void Button::OnPointerUp(const PointerEvent&) { pressed_ = false; }

void Button::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) onClick.Invoke();
}

void Button::Awake() { RectTransform::MarkPartsDirty(gameObject()); }
// A button disabled while held must not still read as pressed when enabled again.
void Button::OnDisable() { pressed_ = false; }
void Button::OnDestroy() { RectTransform::MarkPartsDirty(gameObject()); }

} // namespace tw
