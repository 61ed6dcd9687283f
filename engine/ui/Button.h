#pragma once
// Button: runs onClick when the pointer is pressed and released over it (the press and the release
// both hitting this button, or a child of it without handlers of its own). The hit target is a
// raycast-target Graphic on the same object or on a child. A button that is not interactable (its
// flag, or a CanvasGroup above it) still catches the pointer but does nothing.
//
//   auto& b = go.AddComponent<tw::Button>();
//   b.onClick.Add(this, [self = tw::Ref<MainPanel>(this)] { if (self) self->Play(); });
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerHandler.h"

namespace tw {

class Button : public Component, public PointerHandler {
public:
    Event<> onClick;
    bool interactable = true;

    // The flag, the component enabled, and no CanvasGroup above refusing input.
    bool IsInteractable() const;
    bool pressed() const { return pressed_; }

    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    void OnPointerClick(const PointerEvent&) override;
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool pressed_ = false;
};

} // namespace tw
