#pragma once
// Small interpolation helpers of the run (the conventions scene tools use: factors clamped to 0..1,
// angles in degrees).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <glm/glm.hpp>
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

// A number with no decimal places (nearest whole number, halves away from zero); one that is not
// finite (a damaged stored score) reads 0.
inline std::string NoDecimals(float v) {
    if (!std::isfinite(v)) return "0";
    char digits[64];
    std::snprintf(digits, sizeof digits, "%.0f", std::round(double(v)) + 0.0); // + 0.0 turns -0 into 0
    return digits;
}

} // namespace tw::runmath
