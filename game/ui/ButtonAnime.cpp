/*
 * Runs an endless scale loop on a button; pointer events pause and resume it through the shared
 * tag, not through `sequence`.
 */
#include "game/ui/ButtonAnime.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"

namespace tw {

void ButtonAnime::Start() {
    BaseScale = transform().localScale();
    transform().SetLocalScale(glm::vec3(1.0f));
    // With BaseScale 1 the size swings between 1 and 1.15, taking 0.25 seconds each way.
    sequence = DOScale(transform(), BaseScale * Rate, btnTime)
                   .SetEase(Ease::Linear)
                   .SetLoops(-1, LoopType::Yoyo)
                   .SetClock(Clock::Real) // buttons breathe on a paused game's panels too
                   .SetId(kTag);
}

void ButtonAnime::OnPointerEnter(const PointerEvent&) { Tweens::Pause(kTag); }
void ButtonAnime::OnPointerExit(const PointerEvent&) { Tweens::Play(kTag); }

void ButtonAnime::OnPointerDown(const PointerEvent&) {
    Tweens::Pause(kTag);
    // Carries no tag, so the pause just made does not hold it.
    DOScale(transform(), BaseScale, btnTime).SetEase(Ease::OutBounce); // game time
}

void ButtonAnime::OnPointerUp(const PointerEvent&) { Tweens::Play(kTag); }

} // namespace tw
