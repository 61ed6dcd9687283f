#pragma once
// Tween: a handle to a running animation in the current world's TweenSystem. Copies share the same
// animation; a handle reads as inactive once the tween has completed or been killed, and its
// setters then do nothing. Every tween names its clock: game time (the default, stops at
// timeScale 0) or real time (SetClock(Clock::Real)).
//
//   tw::DOScale(btn.transform(), glm::vec3(1.15f), 0.25f)
//       .SetEase(tw::Ease::Linear)
//       .SetLoops(-1, tw::LoopType::Yoyo)
//       .SetClock(tw::Clock::Real)            // runs while the game is paused
//       .SetId("btnAnime");
//   tw::DOFade(group, 0.0f, 0.5f).SetClock(tw::Clock::Game).OnComplete([self = tw::Ref<Panel>(this)] {
//       if (self) self->gameObject().SetActive(false);
//   });
//
// A tween whose target is destroyed dies silently: no update, no completion. Callbacks may kill
// tweens (their own too) and start new ones; a tween started from a callback runs from the next frame.
#include "engine/core/Time.h"
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>

namespace tw {

enum class LoopType : uint8_t { Restart, Yoyo };

// How a rotation tween reads its target angles: Fast turns the shortest way to the given Euler
// angles; FastBeyond360 interpolates the Euler angles as numbers (several turns); WorldAxisAdd and
// LocalAxisAdd add the angles to the start rotation about world or local axes.
enum class RotateMode : uint8_t { Fast, FastBeyond360, WorldAxisAdd, LocalAxisAdd };

struct TweenKey {
    uint32_t index = 0;
    uint32_t generation = 0;
    uint32_t system = 0; // which TweenSystem made it
    bool operator==(const TweenKey&) const = default;
};

class TweenSystem;

class Tween {
public:
    Tween() = default;
    explicit Tween(TweenKey key) : key_(key) {}

    Tween& SetEase(Ease ease);                                     // default OutQuad (sequences: Linear)
    Tween& SetClock(Clock clock);                                  // default Clock::Game
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart); // -1: endless
    Tween& SetDelay(float seconds);                                // on the tween's own clock
    Tween& SetId(std::string tag);                                 // for Tweens::Pause/Play/KillById
    Tween& OnUpdate(std::function<void()> fn);                     // after every step that moves it
    Tween& OnComplete(std::function<void()> fn);                   // once, when it reaches its end

    // Stops it; with complete, first jumps to the end and runs OnComplete (endless loops: just stops).
    void Kill(bool complete = false);
    void Pause();
    void Play();
    bool IsActive() const;  // alive (not completed, not killed)
    bool IsPlaying() const; // alive and not paused
    // Seconds played since the start, delay excluded (loops included).
    float Elapsed() const;

    TweenKey key() const { return key_; }
    bool operator==(const Tween& o) const { return key_ == o.key_; }

protected:
    TweenSystem* System() const;
    TweenKey key_;

private:
    template <class F>
    Tween& With(F f); // runs f(system, slot) when the tween is alive
};

} // namespace tw
