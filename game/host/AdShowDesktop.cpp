/*
 * The object keeps its visibility until the yes/no answer comes, perhaps frames later; the
 * captured Ref lets that answer find the component gone and do nothing.
 */
#include "game/host/AdShowDesktop.h"

#include "engine/core/GameObject.h"
#include "game/host/HostBridge.h"
#include "game/host/HostMethods.h"

namespace tw {

void AdShowDesktop::Start() {
    HostBridge* bridge = HostBridge::Current();
    if (!bridge) return;
    bridge->QueryBool(HostMethods::HasShortcutInstalled, [self = Ref<AdShowDesktop>(this)](bool installed) {
        if (AdShowDesktop* me = self.get()) me->ChengeShow(!installed);
    });
}

void AdShowDesktop::ChengeShow(bool show) { gameObject().SetActive(show); }

} // namespace tw
