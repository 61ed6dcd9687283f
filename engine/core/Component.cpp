/*
 * Connects a component to its game object and to the world's scheduler. Routines and delayed calls
 * are registered with the component as their owner, so they can be stopped together, and the
 * destructor does so. Apart from destruction, these methods need the component to be attached to a
 * game object, as they use go_ unchecked.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace tw {

Component::~Component() {
    // The null key cancels all of the component's delayed calls. If go_ is set, the object and its
    // world must still be alive here.
    if (go_) go_->world().scheduler().StopAll(*this), go_->world().scheduler().CancelInvoke(*this, nullptr);
}

Transform& Component::transform() const { return go_->transform(); }

bool Component::isActiveAndEnabled() const { return enabled_ && go_->activeInHierarchy(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // On an inactive object only the flag changes, and no hook runs.
    if (!go_->activeInHierarchy() || destroying_) return;
    if (enabled) {
        go_->world().Wake(*this);
    } else if (enableCalled_) {
        enableCalled_ = false;
        OnDisable();
    }
}

RoutineId Component::StartRoutine(Routine routine) { return StartRoutine({}, std::move(routine)); }

RoutineId Component::StartRoutine(RoutineKind kind, Routine routine) {
    if (!go_->activeInHierarchy() || destroying_) return 0; // an inactive object runs no routines
    Scheduler& s = go_->world().scheduler();
    // Stopping the same kind first keeps one running at most; routines without a kind may overlap.
    if (!kind.none()) s.StopKind(*this, kind);
    return s.Start(*this, std::move(routine), kind);
}

void Component::StopRoutine(RoutineId id) { go_->world().scheduler().Stop(id); }
void Component::StopRoutine(RoutineKind kind) { go_->world().scheduler().StopKind(*this, kind); }
void Component::StopAllRoutines() { go_->world().scheduler().StopAll(*this); }
bool Component::IsRoutineRunning(RoutineKind kind) const { return go_->world().scheduler().IsRunning(*this, kind); }

void Component::ScheduleCall(InvokeKey key, std::function<void()> fn, double delay, double repeat) {
    go_->world().scheduler().Invoke(*this, key, std::move(fn), delay, repeat);
}
void Component::CancelCall(const InvokeKey* key) { go_->world().scheduler().CancelInvoke(*this, key); }
bool Component::IsCalling(const InvokeKey* key) const { return go_->world().scheduler().IsInvoking(*this, key); }

} // namespace tw
