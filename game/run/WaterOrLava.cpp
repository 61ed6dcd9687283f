/*
 * Gives this object's mesh one of the listed materials at random; an empty list or null pick
 * leaves the renderer's own.
 */
#include "game/run/WaterOrLava.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/MeshRenderer.h"

namespace tw {

void WaterOrLava::Awake() {
    auto* renderer = GetComponent<MeshRenderer>();
    if (!renderer || waterTypes.empty()) return;
    const auto& pick = waterTypes[size_t(Random::Range(0, int(waterTypes.size())))];
    if (pick) renderer->material = pick;
}

} // namespace tw
