/*
 * Sends the host one request with the text "0_100" on start, or nothing without a bridge.
 */
#include "game/host/AdShowNotBtnView.h"

#include "game/host/HostBridge.h"
#include "game/host/HostMethods.h"

namespace tw {

void AdShowNotBtnView::Start() {
    if (HostBridge* bridge = HostBridge::Current())
        bridge->Send(HostMethods::ShowIconNative, std::to_string(0) + "_" + std::to_string(100));
}

} // namespace tw
