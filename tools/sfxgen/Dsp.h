#pragma once
// Small signal-processing pieces shared by every sound: table sine, band-limited saw and pulse,
// seeded noise, envelopes. Phases are in cycles (0..1), times in seconds.
//
//   Phasor osc;                          // one oscillator
//   float s = Sine(osc.Next(Hz(69)));    // 440 Hz
//   Envelope env(0.002, 0.1);            // per-sample envelope, cheap to advance
//   float e = env.Next();
#include <cstdint>

namespace tw::sfxgen {

inline constexpr int kRate = 44100;
inline constexpr double kPi = 3.14159265358979323846;

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
double Hz(double midi);

// Sine of a phase given in cycles; any value, wraps.
float Sine(double phase);
// Saw and pulse with PolyBLEP edges: `phase` in [0,1), `inc` the phase step per sample.
float Saw(double phase, double inc);
float Pulse(double phase, double inc, double width);

// A phase accumulator: Next returns the current phase in [0,1) and advances by freq / kRate.
class Phasor {
public:
    Phasor() = default;
    double Next(double freq);
    double Inc() const { return inc_; }

private:
    double phase_ = 0.0;
    double inc_ = 0.0;
};

// Deterministic white noise in [-1,1] (xorshift32); the same seed always gives the same sound.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    float Next();
    // Uniform in [0,1).
    float Unit();

private:
    uint32_t state_;
};

// Amplitude envelope advanced one sample per Next(): a raised-cosine attack, an exponential decay
// towards `sustain` (time constant `decay`), and after Release() an exponential fall (`release`).
class Envelope {
public:
    Envelope(double attack, double decay, double sustain = 0.0, double release = 0.05);
    void Release() { released_ = true; }
    float Next();

private:
    long attackFrames_;
    long frame_ = 0;
    double decayMul_, releaseMul_, sustain_;
    double decayPart_ = 1.0;
    double level_ = 0.0;
    bool released_ = false;
};

// Per-sample multiplier of an exponential decay with time constant `tau` seconds.
double DecayPerSample(double tau);

// Raised-cosine rise over `attack`, then exponential decay with time constant `tau`.
float AttackDecay(double t, double attack, double tau);
// 0 before 0, smooth 0..1 over [0,1], 1 after.
double SmoothStep(double x);
// Gain that fades the last `fade` seconds of a span of `length` seconds to exactly zero.
float TailFade(double t, double length, double fade);

} // namespace tw::sfxgen
