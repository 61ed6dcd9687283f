#pragma once
// GameButton: a control that reports the pointer going down on it, entering it and going up, for
// controls that act on the press rather than on a full click (a held arrow, a squash on press).
//
//   auto& b = arrow.AddComponent<GameButton>();
//   b.onPointerDown.Add(&b, [ref = Ref<GameObject>(&arrow)] { if (ref) ref->SetActive(false); });
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerHandler.h"

namespace tw {

class GameButton : public Component, public PointerHandler {
public:
    Event<> onPointerDown;
    Event<> onPointerUp;
    Event<> onPointerEnter;

    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    void OnPointerEnter(const PointerEvent&) override;
};

} // namespace tw
