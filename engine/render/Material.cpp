/*
 * Keeps float properties in a list searched by name and moves the texture's flow offset along once
 * per frame.
 */
#include "engine/render/Material.h"

#include <cmath>

namespace tw {

void Material::SetFloat(std::string_view name, float value) {
    for (auto& [n, v] : floats_)
        if (n == name) {
            v = value;
            return;
        }
    floats_.emplace_back(std::string(name), value);
}

float Material::GetFloat(std::string_view name, float fallback) const {
    for (const auto& [n, v] : floats_)
        if (n == name) return v;
    return fallback;
}

bool Material::HasFloat(std::string_view name) const {
    for (const auto& [n, v] : floats_)
        if (n == name) return true;
    return false;
}

void Material::AdvanceFlow(uint64_t frame, float deltaSeconds) {
    // A material shared by several renderers may be advanced for each of them; only the first call
    // with a new frame number counts. flowFrame_ starts at 0, so frame 0 moves nothing.
    if (frame == flowFrame_) return;
    flowFrame_ = frame;
    // Wrapped to keep float precision over a long session; the textures tile at 1.
    flowOffset_ = std::fmod(flowOffset_ + GetFloat(MaterialProperties::FlowSpeed) * deltaSeconds, 1.0f);
}

} // namespace tw
