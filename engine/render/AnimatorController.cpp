/*
 * Stores states and transitions in the order they are added. That order matters: the front state
 * is the default and FindState returns the earliest match. Names are not checked here, so a
 * transition may be added before its states.
 */
#include "engine/render/AnimatorController.h"

namespace tw {

AnimatorController& AnimatorController::AddState(std::string name, std::shared_ptr<const AnimationClip> clip,
                                                 std::string next, float speed) {
    states_.push_back({std::move(name), std::move(clip), std::move(next), speed});
    return *this;
}

AnimatorController& AnimatorController::AddTransition(std::string from, std::string trigger, std::string to) {
    transitions_.push_back({std::move(from), std::move(trigger), std::move(to)});
    return *this;
}

const AnimatorController::State* AnimatorController::FindState(std::string_view name) const {
    for (const auto& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

const std::string& AnimatorController::defaultState() const {
    // Static, so the returned reference outlives the call.
    static const std::string none;
    return states_.empty() ? none : states_.front().name;
}

} // namespace tw
