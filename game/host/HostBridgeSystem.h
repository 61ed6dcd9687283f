#pragma once
// HostBridgeSystem: takes the host's replies once a frame, in the host-replies phase (after input and
// the pointer), on the main thread.
//
//   tw::GameSystems systems(world);   // adds it with the engine's systems
#include "engine/core/World.h"

namespace tw {

class HostBridgeSystem : public WorldSystem {
public:
    void OnHostReplies(World& world) override;
};

} // namespace tw
