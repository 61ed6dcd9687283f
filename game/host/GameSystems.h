#pragma once
// GameSystems: the game's world set-up — the engine's standard systems and the host bridge's, which
// takes the host's replies in the host-replies phase. The app, the game's tests and the benchmarks
// all use it; a window adds the GL renderer on top.
//
//   tw::World world;
//   tw::GameSystems systems(world);
//   tw::HostBridge bridge(host);                     // the bridge the host system serves
#include "engine/systems/StandardSystems.h"
#include "game/host/HostBridgeSystem.h"

namespace tw {

class GameSystems : public StandardSystems {
public:
    explicit GameSystems(World& world);

    HostBridgeSystem& host;
};

} // namespace tw
