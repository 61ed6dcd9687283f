#pragma once
// Animator: plays the clips of an AnimatorController's states on the objects below it and moves
// between states on named triggers — a boat tips over on "Over" and rights itself on "Revive", a
// UI group slides in and out.
//
// Triggers: SetTrigger sets a trigger that stays set until a transition uses it (or ResetTrigger).
// A disabled animator ignores SetTrigger; enabling it starts afresh in the default state with no
// trigger set. Transitions are taken, and clips advance, in LateUpdate — after every Update of the
// frame, so a trigger set in an Update or a contact acts in the same frame. Clips run on game time
// unless updateRealTime (then they play on while the game is paused).
//
//   auto& anim = boat.AddComponent<tw::Animator>();
//   anim.controller = boatController;             // std::shared_ptr<const tw::AnimatorController>
//   anim.SetTrigger("Over");
//   if (anim.currentState() == "Over" && anim.IsStateFinished()) ...
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/AnimatorController.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

class GameObject;

class Animator : public Component {
public:
    std::shared_ptr<const AnimatorController> controller;
    bool updateRealTime = false;
    float speed = 1.0f;

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    // The current state's name; empty without a controller.
    const std::string& currentState() const;
    float stateTime() const { return time_; } // seconds into the current state
    // True once a non-looping state's clip has played to its end.
    bool IsStateFinished() const;
    // Enters a state at once (its first pose applied); unknown names are ignored.
    void Play(std::string_view state);
    // One step: transitions by trigger, then the clip advances by deltaSeconds and is applied.
    void Advance(float deltaSeconds);

    void OnEnable() override;
    void LateUpdate() override;

private:
    void Restart();
    void Enter(size_t stateIndex);
    void ApplyPose();
    bool TakeTransition();
    const AnimatorController::State* state() const;

    std::shared_ptr<const AnimatorController> active_; // the controller state_ indexes into
    size_t state_ = 0;
    float time_ = 0.0f;
    std::vector<std::string> triggers_;
    std::vector<Ref<GameObject>> targets_; // per curve of the current clip
};

} // namespace tw
