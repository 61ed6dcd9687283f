#pragma once
// Tweens: operations on many tweens of the current world at once (nothing when it has no
// TweenSystem). Counts returned are the tweens affected.
//
//   tw::Tweens::Pause("btnAnime");      // every breathing button holds still
//   tw::Tweens::Play("btnAnime");
//   tw::Tweens::Kill(form.gameObject()); // Transform tweens target the GameObject
#include "engine/core/Object.h"

#include <string_view>

namespace tw {

class Transform;

class Tweens {
public:
    // Kills the tweens animating `target` (a component, or a GameObject for its Transform); one
    // inside a sequence is dropped from it and the sequence goes on.
    static int Kill(const Object& target, bool complete = false);
    static int Kill(const Transform& target, bool complete = false);
    static int KillById(std::string_view tag, bool complete = false);
    static int Pause(std::string_view tag);
    static int Play(std::string_view tag);
    static int KillAll(bool complete = false);
    static int ActiveCount();
    static bool IsTweening(const Object& target);
};

} // namespace tw
