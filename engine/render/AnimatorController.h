#pragma once
// AnimatorController: the states of an animator, each playing a clip, and the transitions between
// them. A transition fires when its trigger is set while the animator is in its `from` state (an
// empty `from` means any state); it consumes the trigger. A state with `next` moves on by itself
// when its (non-looping) clip has played to the end. The first state added is the default.
//
//   auto c = std::make_shared<tw::AnimatorController>();
//   c->AddState("Idle", nullptr)
//    .AddState("Over", tipOverClip)
//    .AddState("Revive", rightItselfClip, "Idle")
//    .AddTransition("Idle", "Over", "Over")
//    .AddTransition("Over", "Revive", "Revive");
#include "engine/render/AnimationClip.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

class AnimatorController {
public:
    struct State {
        std::string name;
        std::shared_ptr<const AnimationClip> clip; // may be null: the state holds the pose it found
        std::string next;
        float speed = 1.0f;
    };
    struct Transition {
        std::string from;
        std::string trigger;
        std::string to;
    };

    AnimatorController& AddState(std::string name, std::shared_ptr<const AnimationClip> clip, std::string next = {},
                                 float speed = 1.0f);
    AnimatorController& AddTransition(std::string from, std::string trigger, std::string to);

    const State* FindState(std::string_view name) const;
    const std::string& defaultState() const;
    const std::vector<State>& states() const { return states_; }
    const std::vector<Transition>& transitions() const { return transitions_; }

private:
    std::vector<State> states_;
    std::vector<Transition> transitions_;
};

} // namespace tw
