/*
 * Builds curves of time-sorted keys and samples them by binary search, holding no playback state,
 * so the caller wraps or stops the time.
 */
#include "engine/render/AnimationClip.h"

#include <algorithm>

namespace tw {

AnimationClip& AnimationClip::Key(const std::string& path, AnimProperty property, float time, glm::vec3 value,
                                  AnimInterp interp) {
    auto it = std::find_if(curves.begin(), curves.end(),
                           [&](const AnimCurve& c) { return c.path == path && c.property == property; });
    if (it == curves.end()) {
        curves.push_back({path, property, {}});
        it = curves.end() - 1;
    }
    // upper_bound places a key after those of equal time, so two keys at 0.5 inside a curve make a
    // jump: Sample nears the first just before 0.5 and starts from the second at 0.5.
    auto pos =
        std::upper_bound(it->keys.begin(), it->keys.end(), time, [](float t, const AnimKey& k) { return t < k.time; });
    it->keys.insert(pos, {time, value, interp});
    return *this;
}

float AnimationClip::length() const {
    float end = 0.0f;
    for (const auto& c : curves)
        if (!c.keys.empty()) end = std::max(end, c.keys.back().time);
    return end;
}

glm::vec3 AnimationClip::Sample(const AnimCurve& curve, float time) {
    const auto& k = curve.keys;
    if (k.empty()) return glm::vec3(0.0f);
    if (time <= k.front().time) return k.front().value;
    if (time >= k.back().time) return k.back().value;
    // The returns above leave a time strictly inside the curve, so next is neither the first key
    // nor the end.
    auto next = std::upper_bound(k.begin(), k.end(), time, [](float t, const AnimKey& key) { return t < key.time; });
    const AnimKey& b = *next;
    const AnimKey& a = *(next - 1);
    float t = (time - a.time) / std::max(b.time - a.time, 1e-6f);
    // The easing belongs to the key being approached. Halfway, Smooth gives 0.5 and EaseOut 0.875;
    // Step holds a's value until b's time.
    switch (b.interp) {
    case AnimInterp::Linear: break;
    case AnimInterp::Smooth: t = t * t * (3.0f - 2.0f * t); break;
    case AnimInterp::EaseOut: t = 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t); break;
    case AnimInterp::Step: t = 0.0f; break;
    }
    return glm::mix(a.value, b.value, t);
}

} // namespace tw
