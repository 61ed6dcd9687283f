#include "game/menus/SidebarPanel.h"

#include "game/host/AdShow.h"
#include "game/menus/GamePanel.h"
#include "game/ui/UIManager.h"

namespace tw {

// Both buttons sound before the panel goes, so they bind without the trailing sound.
void SidebarPanel::Init() {
    clicks_.Bind(*this, okBtm, &SidebarPanel::Ok, false);
    clicks_.Bind(*this, closeBtn, &SidebarPanel::Close, false);
}

void SidebarPanel::Ok() {
    AdShow::AdSideBar();
    PanelClicks::PlaySound(PanelClicks::kButtonSound);
    UIManager::Instance().HidePanel<SidebarPanel>();
}

void SidebarPanel::Close() {
    PanelClicks::PlaySound(PanelClicks::kButtonSound);
    UIManager::Instance().HidePanel<SidebarPanel>();
}

void SidebarPanel::ShowPanel() {
    clicks_.Unlock();
    BasePanel::ShowPanel();
    if (GamePanel::RunUnderWay()) hold_.Take();
    AdShow::AdInGame();
}

void SidebarPanel::HidePanel(std::function<void()> cellBack) {
    clicks_.Lock();
    hold_.Release(); // first: the fade-out then leaves on real time only if others still hold
    BasePanel::HidePanel(std::move(cellBack));
}

} // namespace tw
