#pragma once
// ButtonAnime: a button that breathes — it scales between its size and Rate times it, forever, on
// real time. Every breathing button shares the tag "btnAnime": hovering or pressing any of them
// pauses them all; pressing also settles this one back to its size.
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PointerHandler.h"

#include <glm/vec3.hpp>

namespace tw {

class ButtonAnime : public Component, public PointerHandler {
public:
    static constexpr const char* kTag = "btnAnime";

    float Rate = 1.15f;
    float btnTime = 0.25f;
    glm::vec3 BaseScale{1.0f}; // captured at start
    Tween sequence;            // the breathing loop

    void Start() override;
    void OnPointerEnter(const PointerEvent&) override;
    void OnPointerExit(const PointerEvent&) override;
    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
};

} // namespace tw
