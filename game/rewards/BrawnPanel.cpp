/*
 * Offers stamina for watching a video. The free button asks the host to show it, and the answer
 * arrives in OnVideo, which pays, refreshes the main menu and closes the panel.
 */
#include "game/rewards/BrawnPanel.h"

#include "game/host/AdShow.h"
#include "game/host/HostBridge.h"
#include "game/menus/MainPanel.h"
#include "game/profile/Grant.h"
#include "game/ui/UIManager.h"

namespace tw {

void BrawnPanel::Init() {
    clicks_.Bind(*this, noBtn, &BrawnPanel::Close);
    clicks_.Bind(*this, freeBtn, &BrawnPanel::GetBrawn);
}

void BrawnPanel::Close() { UIManager::Instance().HidePanel<BrawnPanel>(); }

void BrawnPanel::ShowPanel() {
    clicks_.Unlock();
    PanelFadeIn();
    AdShow::AdCom();
}

void BrawnPanel::HidePanel(std::function<void()> cellBack) {
    clicks_.Lock();
    PanelFadeOut();
    hideCellBack = std::move(cellBack);
    AdShow::AdHome();
}

void BrawnPanel::GetBrawn() {
    HostBridge* host = HostBridge::Current();
    if (!host) {
        // With no host, the press ends like an unwatched video, so the player still gets a
        // message.
        OnVideo(false);
        return;
    }
    host->ShowVideo(kVideoCell, true, &BrawnPanel::OnVideo);
}

void BrawnPanel::OnVideo(bool watched) {
    if (!watched) {
        AdShow::AdAlert("领取体力失败!", "Could not collect the stamina!");
        return;
    }
    // Paid before the menu is refreshed, so ChangeBrawn runs with the new balance in place.
    Grant().Stamina(kGrant).Commit();
    UIManager& ui = UIManager::Instance();
    if (MainPanel* menu = ui.GetPanel<MainPanel>()) menu->ChangeBrawn();
    ui.HidePanel<BrawnPanel>();
    // The 10 is written into both texts, not taken from kGrant; change them together.
    AdShow::AdAlert("恭喜成功领取10体力!", "You got 10 stamina!");
}

} // namespace tw
