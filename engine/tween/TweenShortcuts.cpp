/*
 * Turns each shortcut call into a TweenSpec and hands it to the current world's TweenSystem, which
 * makes the tween and returns its handle. Most shortcuts go through Of, while rotations and
 * DONumber fill the spec themselves because they need fields Of does not take. Both routes end in
 * Start, the one place that deals with a world without a TweenSystem.
 */
#include "engine/tween/TweenShortcuts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace tw {
namespace {

// Without a system the result is an inactive handle, so chained setters do nothing and an
// OnComplete callback is never stored or run. The warning flag is static: it is logged once per
// process, not once per world.
Tween Start(TweenSpec spec) {
    TweenSystem* sys = TweenSystem::Current();
    if (!sys) {
        static bool warned = false;
        if (!warned) Log::Warning("tween: no TweenSystem in this world; tweens do nothing");
        warned = true;
        return Tween();
    }
    return sys->Create(std::move(spec));
}

// The spec keeps the target's address, so target must be a live object, not a temporary. The
// default axes, 0xF, sets all four component bits.
Tween Of(TweenProperty p, const Object& target, glm::vec4 to, float duration, uint8_t axes = 0xF) {
    TweenSpec s;
    s.property = p;
    s.target = &target;
    s.to = to;
    s.duration = duration;
    s.axes = axes;
    return Start(std::move(s));
}

// Bits of the axes mask, one per component of the target vector: x is bit 0, y is bit 1.
constexpr uint8_t kX = 1, kY = 2;

} // namespace

Tween DOScale(Transform& t, glm::vec3 to, float d) {
    return Of(TweenProperty::LocalScale, t.gameObject(), glm::vec4(to, 0.0f), d);
}
Tween DOScale(Transform& t, float u, float d) { return DOScale(t, glm::vec3(u), d); }

Tween DOLocalMove(Transform& t, glm::vec3 to, float d) {
    return Of(TweenProperty::LocalPosition, t.gameObject(), glm::vec4(to, 0.0f), d);
}
// For x = 5 the spec holds (5, 0, 0, 0) with mask 1; under the default mask the filler zeros would
// count as targets too.
Tween DOLocalMoveX(Transform& t, float x, float d) {
    return Of(TweenProperty::LocalPosition, t.gameObject(), {x, 0, 0, 0}, d, kX);
}
Tween DOLocalMoveY(Transform& t, float y, float d) {
    return Of(TweenProperty::LocalPosition, t.gameObject(), {0, y, 0, 0}, d, kY);
}

Tween DOMove(Transform& t, glm::vec3 to, float d) {
    return Of(TweenProperty::Position, t.gameObject(), glm::vec4(to, 0.0f), d);
}
Tween DOMoveX(Transform& t, float x, float d) {
    return Of(TweenProperty::Position, t.gameObject(), {x, 0, 0, 0}, d, kX);
}
Tween DOMoveY(Transform& t, float y, float d) {
    return Of(TweenProperty::Position, t.gameObject(), {0, y, 0, 0}, d, kY);
}

// The angles are stored as plain numbers, so a turn of 720 stays 720 for FastBeyond360 instead of
// collapsing to 0.
Tween DOLocalRotate(Transform& t, glm::vec3 e, float d, RotateMode mode) {
    TweenSpec s;
    s.property = TweenProperty::LocalRotation;
    s.target = &t.gameObject();
    s.to = glm::vec4(e, 0.0f);
    s.duration = d;
    s.rotateMode = mode;
    return Start(std::move(s));
}

Tween DORotate(Transform& t, glm::vec3 e, float d, RotateMode mode) {
    TweenSpec s;
    s.property = TweenProperty::Rotation;
    s.target = &t.gameObject();
    s.to = glm::vec4(e, 0.0f);
    s.duration = d;
    s.rotateMode = mode;
    return Start(std::move(s));
}

Tween DOAnchorPos(RectTransform& rt, glm::vec2 to, float d) {
    return Of(TweenProperty::AnchorPos, rt, glm::vec4(to, 0.0f, 0.0f), d);
}

Tween DOFade(CanvasGroup& g, float a, float d) { return Of(TweenProperty::GroupAlpha, g, {a, 0, 0, 0}, d); }
Tween DOFade(Graphic& g, float a, float d) { return Of(TweenProperty::GraphicAlpha, g, {a, 0, 0, 0}, d); }
Tween DOColor(Graphic& g, glm::vec4 c, float d) { return Of(TweenProperty::GraphicColor, g, c, d); }
Tween DOValue(Slider& s, float v, float d) { return Of(TweenProperty::SliderValue, s, {v, 0, 0, 0}, d); }

Tween DONumber(Component& owner, float from, float to, float d, std::function<void(float)> fn) {
    TweenSpec s;
    s.property = TweenProperty::Number;
    s.target = &owner;
    s.to = {to, 0, 0, 0};
    s.from = {from, 0, 0, 0};
    // Tells a given start of 0 from one left unset.
    s.hasFrom = true;
    s.duration = d;
    s.setter = std::move(fn);
    return Start(std::move(s));
}

} // namespace tw
