/*
 * Asks for confirmation of a logout, taking clicks only between ShowPanel and HidePanel. Showing
 * calls AdCom and hiding calls AdHome, while the yes button only passes the request on through
 * AdLogout.
 */
#include "game/menus/LogoutPanel.h"

#include "game/host/AdShow.h"
#include "game/ui/UIManager.h"

namespace tw {

void LogoutPanel::Init() {
    clicks_.Bind(*this, noBtn, &LogoutPanel::No);
    clicks_.Bind(*this, yesBtn, &LogoutPanel::LogoutGame);
}

void LogoutPanel::No() { UIManager::Instance().HidePanel<LogoutPanel>(); }

void LogoutPanel::ShowPanel() {
    clicks_.Unlock();
    BasePanel::ShowPanel();
    AdShow::AdCom();
}

void LogoutPanel::HidePanel(std::function<void()> cellBack) {
    clicks_.Lock();
    BasePanel::HidePanel(std::move(cellBack));
    AdShow::AdHome();
}

void LogoutPanel::LogoutGame() { AdShow::AdLogout(); }

} // namespace tw
