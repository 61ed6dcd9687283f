#pragma once
// Sequence: tweens, intervals and callbacks on one timeline, itself a tween (ease, loops, clock,
// callbacks). Append puts a tween at the end; Join runs it alongside the last one appended (or
// inserted); Insert puts it at a time. A nested tween's delay shifts its place; its own clock and
// tag are ignored (the sequence's count). Items start (take their start values) when the timeline
// reaches them, and time left over at the end of an item carries into the next. A nested tween
// with endless loops runs for ever once reached. Build a sequence before its first frame; items
// added later are refused. If the target of a nested tween is destroyed the whole sequence dies
// silently. Callbacks fire when the timeline passes them going forward.
//
//   auto seq = tw::Sequence::Create();
//   seq.Append(tw::DOScale(form, glm::vec3(1.5f), 0.1f))
//      .Append(tw::DOScale(form, glm::vec3(0.8f), 0.12f))
//      .Append(tw::DOScale(form, glm::vec3(1.0f), 0.1f))
//      .SetClock(tw::Clock::Real);
#include "engine/tween/Tween.h"

namespace tw {

class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(TweenKey key) : Tween(key) {}
    // A new, empty sequence in the current world (inactive handle when the world has no TweenSystem).
    static Sequence Create();

    Sequence& Append(const Tween& tween);
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float atSeconds, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float atSeconds, std::function<void()> fn);

    Sequence& SetEase(Ease ease) {
        Tween::SetEase(ease);
        return *this;
    }
    Sequence& SetClock(Clock clock) {
        Tween::SetClock(clock);
        return *this;
    }
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) {
        Tween::SetLoops(loops, type);
        return *this;
    }
    Sequence& SetDelay(float seconds) {
        Tween::SetDelay(seconds);
        return *this;
    }
    Sequence& SetId(std::string tag) {
        Tween::SetId(std::move(tag));
        return *this;
    }
    Sequence& OnUpdate(std::function<void()> fn) {
        Tween::OnUpdate(std::move(fn));
        return *this;
    }
    Sequence& OnComplete(std::function<void()> fn) {
        Tween::OnComplete(std::move(fn));
        return *this;
    }

    // Length of one pass of the timeline in seconds (infinite with an endless nested tween).
    double Duration() const;
};

} // namespace tw
