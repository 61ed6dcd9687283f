/*
 * Maps a tween's progress t to an eased fraction: Evaluate settles the two ends itself, then picks
 * one closed formula per curve.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace tw {
namespace {

constexpr float kBack = 1.70158f * 1.525f; // the usual overshoot, scaled for the in-out form

float OutBounce(float t) {
    // Four parabola pieces that share the steepness n, each shifted to its own low point. The last
    // ends exactly at 1: t = 1 leaves 0.04545, which gives 0.015625 + 0.984375.
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

} // namespace

float Evaluate(Ease ease, float t) {
    if (!(t > 0.0f)) return 0.0f; // also NaN
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::OutQuad: return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::OutQuint: {
        float u = 1.0f - t;
        return 1.0f - u * u * u * u * u;
    }
    case Ease::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCubic: {
        if (t < 0.5f) return 4.0f * t * t * t;
        float u = -2.0f * t + 2.0f;
        return 1.0f - u * u * u * 0.5f;
    }
    case Ease::InOutBack: {
        if (t < 0.5f) {
            float u = 2.0f * t;
            return u * u * ((kBack + 1.0f) * u - kBack) * 0.5f;
        }
        // u runs from -1 to 0 here. At t = 0.5 both halves give 0.5, so the curve has no jump.
        float u = 2.0f * t - 2.0f;
        return (u * u * ((kBack + 1.0f) * u + kBack) + 2.0f) * 0.5f;
    }
    case Ease::OutBounce: return OutBounce(t);
    }
    return t;
}

} // namespace tw
