/*
 * Two recursive filters that carry state from sample to sample: Tune sets only coefficients, so it
 * can be called between samples, while Run must see each sample once and in order.
 */
#include "Svf.h"

#include <algorithm>
#include <cmath>

#include "Dsp.h"

namespace tw::sfxgen {

void Svf::Tune(double cutoff, double q) {
    const double fc = std::clamp(cutoff, 10.0, 0.45 * kRate);
    const double g = std::tan(kPi * fc / kRate);
    k_ = 1.0 / std::max(q, 0.05);
    a1_ = 1.0 / (1.0 + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
}

Svf::Out Svf::Run(float x) {
    const double v3 = x - ic2_;
    const double v1 = a1_ * ic1_ + a2_ * v3;
    const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    return {float(v2), float(k_ * v1), float(x - k_ * v1 - v2)};
}

// At 44100 Hz a 900 Hz cutoff gives a_ about 0.12.
void OnePole::Tune(double cutoff) { a_ = 1.0 - std::exp(-2.0 * kPi * std::clamp(cutoff, 1.0, 0.45 * kRate) / kRate); }

float OnePole::Run(float x) {
    y_ += a_ * (x - y_);
    return float(y_);
}

} // namespace tw::sfxgen
