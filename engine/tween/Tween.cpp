/*
 * Implements the handle side of a tween: each call finds the slot behind key_ again, then reads or
 * changes it. Setters go through With, which skips a dead tween, so no pointer to a slot outlives
 * a call.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/TweenSystem.h"

namespace tw {

TweenSystem* Tween::System() const {
    TweenSystem* sys = TweenSystem::Current();
    // Slot indices repeat between systems, so the serial must match before the key may be used.
    return sys && sys->serial_ == key_.system ? sys : nullptr;
}

template <class F>
Tween& Tween::With(F f) {
    // The handle is returned even when nothing ran, so a chain of setters works on an inactive
    // tween.
    if (TweenSystem* sys = System())
        if (TweenSystem::Slot* s = sys->Get(key_)) f(*sys, *s);
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    return With([&](TweenSystem&, auto& s) { s.ease = ease; });
}

Tween& Tween::SetClock(Clock clock) {
    return With([&](TweenSystem&, auto& s) { s.realTime = clock == Clock::Real; });
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    return With([&](TweenSystem&, auto& s) {
        // Any negative count means endless and 0 becomes 1. AddItem stores the total length, so
        // set loops before adding the tween to a sequence.
        s.loops = loops < 0 ? -1 : std::max(1, loops);
        s.loopType = type;
    });
}

Tween& Tween::SetDelay(float seconds) {
    return With([&](TweenSystem&, auto& s) { s.delay = std::max(0.0f, seconds); });
}

Tween& Tween::SetId(std::string tag) {
    return With([&](TweenSystem&, auto& s) { s.id = std::move(tag); });
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
    return With([&](TweenSystem&, auto& s) { s.onUpdate = std::move(fn); });
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    return With([&](TweenSystem&, auto& s) { s.onComplete = std::move(fn); });
}

void Tween::Kill(bool complete) {
    With([&](TweenSystem& sys, auto& s) {
        // A nested tween is released without a last step, so `complete` has no effect on it.
        if (s.parent)
            sys.Release(key_.index); // its sequence goes on without it
        else
            sys.KillNow(key_.index, complete);
    });
}

void Tween::Pause() {
    // OnTweens checks this flag only on tweens without a parent; a nested one keeps moving with
    // its sequence.
    With([](TweenSystem&, auto& s) { s.paused = true; });
}

void Tween::Play() {
    With([](TweenSystem&, auto& s) { s.paused = false; });
}

bool Tween::IsActive() const {
    TweenSystem* sys = System();
    return sys && sys->Get(key_);
}

bool Tween::IsPlaying() const {
    TweenSystem* sys = System();
    const TweenSystem::Slot* s = sys ? sys->Get(key_) : nullptr;
    return s && !s->paused;
}

float Tween::Elapsed() const {
    TweenSystem* sys = System();
    const TweenSystem::Slot* s = sys ? sys->Get(key_) : nullptr;
    // Only tweens without a parent gather elapsed time, so a nested one reads 0.
    return s ? float(s->elapsed) : 0.0f;
}

} // namespace tw
