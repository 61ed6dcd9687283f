/*
 * Finishes a track in place, by one of two routes. A one-shot is high-passed, trimmed, faded and
 * then scaled to its target peak. A loop only has a constant subtracted from each channel before
 * the same scaling, because filters with a cold start, cuts and fades would all make its end stop
 * matching its start. NormalisePeak runs last in both routes, since the earlier steps change the
 * peak.
 */
#include "Mastering.h"

#include <algorithm>
#include <cmath>

#include "Dsp.h"

namespace tw::sfxgen {
namespace {

constexpr double kFadeIn = 0.001;
constexpr double kFadeOut = 0.008;
constexpr double kTailKeep = 0.015;

void RemoveDc(Track& t) {
    // Feedback factor for a high-pass with its corner near 20 Hz; the closer it is to 1, the lower
    // the corner.
    const double a = std::exp(-2.0 * kPi * 20.0 / kRate);
    for (int c = 0; c < t.Channels(); ++c) {
        double x1 = 0.0, y1 = 0.0;
        for (std::size_t i = 0; i < t.Frames(); ++i) {
            const double x = t.At(i, c);
            y1 = x - x1 + a * y1;
            x1 = x;
            t.At(i, c) = float(y1);
        }
    }
}

float Peak(const Track& t) {
    float peak = 0.0f;
    for (float s : t.Samples()) peak = std::max(peak, std::fabs(s));
    return peak;
}

// Cuts everything after the last sample above -60 dB of the peak, keeping a short tail.
void TrimTail(Track& t) {
    // On an all-zero track the threshold is 0 and no sample exceeds it, so `last` stays 0 and just
    // the short tail is kept.
    const float threshold = Peak(t) * 0.001f;
    std::size_t last = 0;
    for (std::size_t i = 0; i < t.Frames(); ++i) {
        for (int c = 0; c < t.Channels(); ++c) {
            if (std::fabs(t.At(i, c)) > threshold) last = i;
        }
    }
    t.Truncate(std::min(t.Frames(), last + std::size_t(kTailKeep * kRate)));
}

void FadeEnds(Track& t) {
    const std::size_t n = t.Frames();
    // Capping each fade at half the track stops the two from overlapping on very short sounds.
    const std::size_t in = std::min(n / 2, std::size_t(kFadeIn * kRate));
    const std::size_t out = std::min(n / 2, std::size_t(kFadeOut * kRate));
    for (int c = 0; c < t.Channels(); ++c) {
        for (std::size_t i = 0; i < in; ++i) {
            // At i = 0 the factor is 0.5 - 0.5 = 0, which puts the outermost sample at exactly
            // zero.
            t.At(i, c) *= float(0.5 - 0.5 * std::cos(kPi * double(i) / double(in)));
        }
        for (std::size_t i = 0; i < out; ++i) {
            t.At(n - 1 - i, c) *= float(0.5 - 0.5 * std::cos(kPi * double(i) / double(out)));
        }
    }
}

} // namespace

void NormalisePeak(Track& track, double peakDb) {
    const float peak = Peak(track);
    // A silent track is left alone, as the gain would otherwise divide by zero.
    if (peak <= 0.0f) return;
    const float gain = float(std::pow(10.0, peakDb / 20.0)) / peak;
    for (float& s : track.Samples()) s *= gain;
}

void SoftClip(Track& track, float drive) {
    // Dividing by tanh(drive) maps an input of 1 back to 1, so a full-scale peak keeps its level
    // while quieter samples rise.
    const float norm = 1.0f / std::tanh(drive);
    for (float& s : track.Samples()) s = std::tanh(s * drive) * norm;
}

void FinishOneShot(Track& track, double peakDb) {
    // DC goes first, since an offset could hold the tail above the trim threshold; fading follows
    // trimming, or the cut would discard the fade-out.
    RemoveDc(track);
    TrimTail(track);
    FadeEnds(track);
    NormalisePeak(track, peakDb);
}

void FinishLoop(Track& track, double peakDb) {
    for (int c = 0; c < track.Channels(); ++c) {
        double sum = 0.0;
        for (std::size_t i = 0; i < track.Frames(); ++i) sum += track.At(i, c);
        const float mean = float(sum / double(std::max<std::size_t>(track.Frames(), 1)));
        for (std::size_t i = 0; i < track.Frames(); ++i) track.At(i, c) -= mean;
    }
    NormalisePeak(track, peakDb);
}

} // namespace tw::sfxgen
