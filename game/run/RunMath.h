#pragma once
// Small interpolation helpers of the run (the conventions scene tools use: factors clamped to 0..1,
// angles in degrees).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <glm/glm.hpp>
#include <limits>
#include <string>

namespace tw::runmath {

inline float Clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }

inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

inline glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t) { return a + (b - a) * Clamp01(t); }

// The signed shortest difference from `current` to `target`, in -180..180.
inline float DeltaAngle(float current, float target) {
    float d = std::fmod(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

// Interpolates along the shorter arc.
inline float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

// Moves `current` towards `target` by at most `maxDelta`, never past it.
inline glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta) {
    glm::vec3 d = target - current;
    float len = glm::length(d);
    if (len <= maxDelta || len == 0.0f) return target;
    return current + d / len * maxDelta;
}

// A score as every screen shows it: its floor as a whole number. A value that is not finite (a
// damaged store) shows as 0.
inline std::string WholeScore(float score) {
    double whole = std::floor(double(score));
    if (!std::isfinite(whole)) whole = 0.0;
    char digits[64];
    std::snprintf(digits, sizeof digits, "%.0f", whole + 0.0); // + 0.0 turns -0 into 0
    return digits;
}

// A stored score that is not finite (a damaged store) counts as absent.
inline float FiniteOr(float value, float absent) { return std::isfinite(value) ? value : absent; }

// A balance plus `delta`, held at the ends of the 32-bit range instead of overflowing.
inline int32_t SaturatingAdd(int32_t balance, int64_t delta) {
    constexpr int64_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
    return int32_t(std::clamp(int64_t(balance) + delta, lo, hi));
}

} // namespace tw::runmath
