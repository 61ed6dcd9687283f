/*
 * Turns phases, seeds and times into samples and gains, one value per call. A Phasor supplies the
 * phase that Sine, Saw and Pulse shape, and its Next must run before Inc is read, since Next
 * stores the step the edge correction needs. Envelope, Phasor and Noise carry state from sample to
 * sample, while AttackDecay, SmoothStep and TailFade depend on their arguments alone.
 */
#include "Dsp.h"

#include <array>
#include <cmath>

namespace tw::sfxgen {
namespace {

constexpr int kTableSize = 4096;

// The extra last entry gives slot 4095 a right-hand neighbour to interpolate towards.
std::array<float, kTableSize + 1> MakeSineTable() {
    std::array<float, kTableSize + 1> t{};
    for (int i = 0; i <= kTableSize; ++i) t[i] = float(std::sin(2.0 * kPi * i / kTableSize));
    return t;
}

const std::array<float, kTableSize + 1> kSineTable = MakeSineTable();

// Correction that rounds off a unit step at phase 0 over one sample on each side.
double Blep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        // Runs from -1 at the edge to 0 one step later; Saw at phase 0 thus gives -1 + 1 = 0, the
        // middle of its jump.
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

} // namespace

double Hz(double midi) { return 440.0 * std::exp2((midi - 69.0) / 12.0); }

float Sine(double phase) {
    const float* table = kSineTable.data();
    long whole = long(phase);
    // The cast truncates towards zero, so negatives need one more step down: -0.25 gives whole -1
    // and table position 3072.
    if (phase < double(whole)) --whole;
    const double p = (phase - double(whole)) * kTableSize;
    const int i = int(p);
    const float f = float(p - i);
    return table[i] + (table[i + 1] - table[i]) * f;
}

float Saw(double phase, double inc) { return float(2.0 * phase - 1.0 - Blep(phase, inc)); }

float Pulse(double phase, double inc, double width) {
    double v = phase < width ? 1.0 : -1.0;
    v += Blep(phase, inc);
    double t2 = phase - width;
    if (t2 < 0.0) t2 += 1.0;
    v -= Blep(t2, inc);
    return float(v);
}

double Phasor::Next(double freq) {
    const double p = phase_;
    inc_ = freq / kRate;
    phase_ += inc_;
    // One subtraction is enough only while freq stays below kRate.
    if (phase_ >= 1.0) phase_ -= 1.0;
    return p;
}

float Noise::Next() { return Unit() * 2.0f - 1.0f; }

float Noise::Unit() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits fit a float exactly, so the result never rounds up to 1.
    return float(state_ >> 8) * (1.0f / 16777216.0f);
}

Envelope::Envelope(double attack, double decay, double sustain, double release)
    : attackFrames_(long(attack * kRate)),
      decayMul_(DecayPerSample(decay)),
      releaseMul_(DecayPerSample(release)),
      sustain_(sustain) {}

float Envelope::Next() {
    if (released_) {
        // Falls from the current level, so a release during the attack makes no jump.
        level_ *= releaseMul_;
    } else if (frame_ < attackFrames_) {
        level_ = 0.5 - 0.5 * std::cos(kPi * double(frame_) / double(attackFrames_));
        ++frame_;
    } else {
        level_ = sustain_ + (1.0 - sustain_) * decayPart_;
        decayPart_ *= decayMul_;
    }
    return float(level_);
}

double DecayPerSample(double tau) { return std::exp(-1.0 / (tau * kRate)); }

float AttackDecay(double t, double attack, double tau) {
    if (t < 0.0) return 0.0f;
    if (t < attack) return float(0.5 - 0.5 * std::cos(kPi * t / attack));
    return float(std::exp(-(t - attack) / tau));
}

double SmoothStep(double x) {
    if (x <= 0.0) return 0.0;
    if (x >= 1.0) return 1.0;
    return x * x * (3.0 - 2.0 * x);
}

float TailFade(double t, double length, double fade) {
    const double left = length - t;
    if (left >= fade) return 1.0f;
    if (left <= 0.0) return 0.0f;
    return float(0.5 - 0.5 * std::cos(kPi * left / fade));
}

} // namespace tw::sfxgen
