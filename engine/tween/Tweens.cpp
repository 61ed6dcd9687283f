/*
 * Forwards each call to the current world's TweenSystem, looked up afresh every time and never
 * stored, so a call acts on whichever world is current then. With no system the calls return 0 or
 * false. Targets are passed on by object id.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenSystem.h"

namespace tw {

int Tweens::Kill(const Object& target, bool complete) {
    TweenSystem* s = TweenSystem::Current();
    return s ? s->KillTarget(target.Id(), complete) : 0;
}

// Tweens of a Transform are filed under its GameObject's id, so searching by the Transform's own
// id would miss them.
int Tweens::Kill(const Transform& target, bool complete) { return Kill(target.gameObject(), complete); }

int Tweens::KillById(std::string_view tag, bool complete) {
    TweenSystem* s = TweenSystem::Current();
    return s ? s->KillById(tag, complete) : 0;
}

int Tweens::Pause(std::string_view tag) {
    TweenSystem* s = TweenSystem::Current();
    return s ? s->SetPausedById(tag, true) : 0;
}

int Tweens::Play(std::string_view tag) {
    TweenSystem* s = TweenSystem::Current();
    return s ? s->SetPausedById(tag, false) : 0;
}

int Tweens::KillAll(bool complete) {
    TweenSystem* s = TweenSystem::Current();
    return s ? s->KillAll(complete) : 0;
}

int Tweens::ActiveCount() {
    TweenSystem* s = TweenSystem::Current();
    return s ? s->ActiveCount() : 0;
}

bool Tweens::IsTweening(const Object& target) {
    TweenSystem* s = TweenSystem::Current();
    return s && s->IsTweening(target.Id());
}

} // namespace tw
