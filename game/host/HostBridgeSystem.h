#pragma once
// HostBridgeSystem: takes the host's replies once a frame, in the input phase, on the main thread.
//
//   world.AddSystem<tw::HostBridgeSystem>();   // after the input and UI systems
#include "engine/core/World.h"

namespace tw {

class HostBridgeSystem : public WorldSystem {
public:
    void OnInput(World& world) override;
};

} // namespace tw
