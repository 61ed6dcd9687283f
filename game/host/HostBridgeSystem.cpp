/*
 * Forwards each host-replies phase to the current bridge, and does nothing without one.
 */
#include "game/host/HostBridgeSystem.h"

#include "game/host/HostBridge.h"

namespace tw {

void HostBridgeSystem::OnHostReplies(World&) {
    if (HostBridge* bridge = HostBridge::Current()) bridge->Update();
}

} // namespace tw
