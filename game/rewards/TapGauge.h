#pragma once
// TapGauge: the prop game's progress in taps. Each tap adds one; the drain takes a tenth every
// tenth of a second (one tap per second), never below zero. The gauge is full at its goal, compared
// with a small tolerance: a tenth taken ten times from a float is not exactly one.
//
//   tw::TapGauge g;  g.btnMax = 3;
//   g.Tap(); g.Tap(); bool full = g.Tap();    // three quick taps fill a goal of 3
//   g.Drain();                                // every 0.1 s of real time
#include <cstdint>

namespace tw {

class TapGauge {
public:
    static constexpr float kDrainStep = 0.1f;
    static constexpr double kDrainSeconds = 0.1; // real time
    static constexpr float kTolerance = 1e-3f;

    float btnNum = 0.0f; // progress in taps
    int32_t btnMax = 5;  // taps needed

    // One tap; true when it fills the gauge.
    bool Tap();
    void Drain();
    bool Full() const;
    // Progress from 0 to 1, for the bar.
    float Fill() const;
};

} // namespace tw
