/*
 * Adds the host bridge's system after the base class is built.
 */
#include "game/host/GameSystems.h"

namespace tw {

GameSystems::GameSystems(World& world) : StandardSystems(world), host(world.AddSystem<HostBridgeSystem>()) {}

} // namespace tw
