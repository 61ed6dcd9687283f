#pragma once
// Tween shortcuts: start a tween of one property towards an end value over `duration` seconds
// (game time unless SetClock(Clock::Real)). The start value is read when the tween starts (after its
// delay, or when its sequence reaches it). Transform tweens target the Transform's GameObject.
// Without a TweenSystem in the world they return an inactive handle and change nothing.
//
//   tw::DOFade(panelGroup, 1.0f, 0.3f).SetClock(tw::Clock::Real);
//   tw::DOLocalMoveY(form, -1100.0f, 0.5f).SetEase(tw::Ease::OutQuint).SetClock(tw::Clock::Real);
//   tw::DOLocalRotate(wheel, {0, 0, -turn}, 4.0f, tw::RotateMode::WorldAxisAdd);
//   tw::DONumber(*this, 0, 120, 1.0f, [t = tw::Ref<tw::Text>(label)](float v) {
//       if (t) t->text = std::to_string(int(v));
//   });
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <functional>

namespace tw {

class Transform;
class Component;
class RectTransform;
class CanvasGroup;
class Graphic;
class Slider;

Tween DOScale(Transform& t, glm::vec3 to, float duration);
Tween DOScale(Transform& t, float uniform, float duration);
Tween DOLocalMove(Transform& t, glm::vec3 to, float duration);
Tween DOLocalMoveX(Transform& t, float x, float duration);
Tween DOLocalMoveY(Transform& t, float y, float duration);
Tween DOMove(Transform& t, glm::vec3 to, float duration); // world space
Tween DOMoveX(Transform& t, float x, float duration);
Tween DOMoveY(Transform& t, float y, float duration);
Tween DOLocalRotate(Transform& t, glm::vec3 eulerDegrees, float duration, RotateMode mode = RotateMode::Fast);
Tween DORotate(Transform& t, glm::vec3 eulerDegrees, float duration, RotateMode mode = RotateMode::Fast);
Tween DOAnchorPos(RectTransform& rt, glm::vec2 to, float duration);
Tween DOFade(CanvasGroup& group, float alpha, float duration);
Tween DOFade(Graphic& graphic, float alpha, float duration);
Tween DOColor(Graphic& graphic, glm::vec4 color, float duration);
Tween DOValue(Slider& slider, float value, float duration); // through SetValue: onValueChanged fires
// Calls fn with a number going from `from` to `to`; dies with `owner`.
Tween DONumber(Component& owner, float from, float to, float duration, std::function<void(float)> fn);

} // namespace tw
