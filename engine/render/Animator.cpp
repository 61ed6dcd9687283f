/*
 * Runs a state machine whose states play clips, and writes the sampled values to the objects the
 * clips name. Each LateUpdate goes through Advance: adopt a replaced controller, take at most one
 * triggered transition, move the clip time, apply the pose, then follow the state's next. state_
 * indexes active_, not controller, so a newly assigned controller takes effect only through
 * Restart.
 */
#include "engine/render/Animator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/AnimatorUi.h"

#include <algorithm>

namespace tw {

void Animator::SetTrigger(std::string_view name) {
    if (!enabled()) return;
    // A trigger is held once however often it is set, so two sets before a transition fire it
    // once.
    if (!IsTriggerSet(name)) triggers_.emplace_back(name);
}

void Animator::ResetTrigger(std::string_view name) {
    std::erase_if(triggers_, [&](const std::string& t) { return t == name; });
}

bool Animator::IsTriggerSet(std::string_view name) const {
    return std::find(triggers_.begin(), triggers_.end(), name) != triggers_.end();
}

const AnimatorController::State* Animator::state() const {
    if (!active_ || state_ >= active_->states().size()) return nullptr;
    return &active_->states()[state_];
}

const std::string& Animator::currentState() const {
    static const std::string none;
    const auto* s = state();
    return s ? s->name : none;
}

bool Animator::IsStateFinished() const {
    const auto* s = state();
    if (!s) return false;
    if (!s->clip) return true;
    return !s->clip->loop && time_ >= s->clip->length();
}

void Animator::OnEnable() { Restart(); }

void Animator::Restart() {
    triggers_.clear();
    active_ = controller;
    targets_.clear();
    time_ = 0.0f;
    if (active_ && !active_->states().empty()) Enter(0);
}

void Animator::Play(std::string_view name) {
    // A new controller is adopted first, so the name is looked up in its states.
    if (active_ != controller) Restart();
    if (!active_) return;
    const auto& states = active_->states();
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) {
            Enter(i);
            return;
        }
}

void Animator::Enter(size_t index) {
    state_ = index;
    time_ = 0.0f;
    targets_.clear();
    const auto* s = state();
    if (s && s->clip)
        for (const auto& curve : s->clip->curves) {
            Transform* t = curve.path.empty() ? &transform() : transform().Find(curve.path);
            if (!t) Log::Warning("animator: " + gameObject().name() + " has no child \"" + curve.path + "\"");
            // A missing child still gets a null slot, since ApplyPose pairs targets_ with curves
            // by index.
            targets_.push_back(t ? &t->gameObject() : nullptr);
        }
    ApplyPose();
}

bool Animator::TakeTransition() {
    const std::string& current = currentState();
    for (const auto& tr : active_->transitions()) {
        if (!tr.from.empty() && tr.from != current) continue;
        if (!IsTriggerSet(tr.trigger)) continue;
        // Used up even when the target state is missing, so one set trigger gives one warning
        // rather than one every frame.
        ResetTrigger(tr.trigger);
        for (size_t i = 0; i < active_->states().size(); ++i)
            if (active_->states()[i].name == tr.to) {
                Enter(i);
                return true;
            }
        Log::Warning("animator: no state \"" + tr.to + "\" for trigger \"" + tr.trigger + "\"");
        return false;
    }
    return false;
}

void Animator::Advance(float dt) {
    if (active_ != controller) Restart();
    if (!active_) return;
    TakeTransition();
    const auto* s = state();
    // A state without a clip stops here, so its next is not followed although IsStateFinished is
    // true.
    if (!s || !s->clip) return;
    float length = s->clip->length();
    time_ += std::max(0.0f, dt) * speed * s->speed;
    // With length 1, a looping time of 0.9 plus 0.3 wraps to 0.2. A loop of zero length would
    // never leave the while, so it is clamped below instead.
    if (s->clip->loop && length > 0.0f) {
        while (time_ >= length) time_ -= length;
    } else if (time_ >= length) {
        time_ = length;
    }
    ApplyPose();
    // The last pose is applied before moving on, and Enter starts the next state at 0, so time
    // beyond the end is dropped.
    if (IsStateFinished() && !s->next.empty()) Play(s->next);
}

void Animator::LateUpdate() { Advance(updateRealTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void Animator::ApplyPose() {
    const auto* s = state();
    if (!s || !s->clip) return;
    const auto& curves = s->clip->curves;
    for (size_t i = 0; i < curves.size() && i < targets_.size(); ++i) {
        GameObject* go = targets_[i].get();
        if (!go) continue;
        glm::vec3 v = AnimationClip::Sample(curves[i], time_);
        Transform& t = go->transform();
        switch (curves[i].property) {
        case AnimProperty::LocalPosition: t.SetLocalPosition(v); break;
        case AnimProperty::LocalEulerAngles: t.SetLocalEulerAngles(v); break;
        case AnimProperty::LocalScale: t.SetLocalScale(v); break;
        // A curve from 0 to 1 switches the object on just past the halfway value.
        case AnimProperty::Active: go->SetActive(v.x > 0.5f); break;
        case AnimProperty::Alpha: AnimatorUi::SetAlpha(*go, v.x); break;
        case AnimProperty::AnchoredPosition: AnimatorUi::SetAnchoredPosition(*go, glm::vec2(v)); break;
        }
    }
}

} // namespace tw
