/*
 * Builds a sequence's timeline by passing its key to the current TweenSystem, which owns all the
 * data. Each builder call returns the same handle for chaining and does nothing when System()
 * finds no matching system.
 */
#include "engine/tween/Sequence.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenSystem.h"

namespace tw {

Sequence Sequence::Create() {
    TweenSystem* sys = TweenSystem::Current();
    if (!sys) {
        Log::Warning("tween: no TweenSystem in this world; sequence ignored");
        return Sequence();
    }
    return sys->CreateSequence();
}

Sequence& Sequence::Append(const Tween& t) {
    if (TweenSystem* sys = System()) sys->AddItem(key_, t, TweenSystem::Place::Append, 0.0);
    return *this;
}

Sequence& Sequence::Join(const Tween& t) {
    if (TweenSystem* sys = System()) sys->AddItem(key_, t, TweenSystem::Place::Join, 0.0);
    return *this;
}

Sequence& Sequence::Insert(float at, const Tween& t) {
    if (TweenSystem* sys = System()) sys->AddItem(key_, t, TweenSystem::Place::Insert, at);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (TweenSystem* sys = System()) sys->AddInterval(key_, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    // The negative time tells AddCallback to use the current end of the timeline.
    if (TweenSystem* sys = System()) sys->AddCallback(key_, std::move(fn), -1.0);
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
    if (TweenSystem* sys = System()) sys->AddCallback(key_, std::move(fn), std::max(0.0f, at));
    // Clamping to 0 also keeps a negative time from being read as the append marker of
    // AppendCallback.
    return *this;
}

double Sequence::Duration() const {
    TweenSystem* sys = System();
    // A dead or foreign key finds no slot, so the length reads as 0.
    const TweenSystem::Slot* s = sys ? sys->Get(key_) : nullptr;
    return s ? s->duration : 0.0;
}

} // namespace tw
