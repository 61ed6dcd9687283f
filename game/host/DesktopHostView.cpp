#include "game/host/DesktopHostView.h"

#include "engine/core/Time.h"
#include "game/host/DesktopHost.h"

namespace tw {

void DesktopHostView::Update() {
    DesktopHost* host = DesktopHost::Current();
    if (!host) return;
    host->HandleInput();
    host->Tick(Time::unscaledDeltaTime()); // real time: the video plays while the game is paused
}

void DesktopHostView::OnGUI(Overlay& overlay) {
    if (const DesktopHost* host = DesktopHost::Current()) host->Draw(overlay);
}

} // namespace tw
