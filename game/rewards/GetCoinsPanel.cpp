/*
 * Grants a fixed sum of coins for a watched video. GetCoins sends the request and the static
 * OnVideo takes the answer, committing the coins before it refreshes the menu and hides the panel.
 * ShowPanel unlocks the clicks that HidePanel locks, so the two must stay paired.
 */
#include "game/rewards/GetCoinsPanel.h"

#include "game/host/AdShow.h"
#include "game/host/HostBridge.h"
#include "game/menus/MainPanel.h"
#include "game/profile/Grant.h"
#include "game/ui/UIManager.h"

namespace tw {

void GetCoinsPanel::Init() {
    clicks_.Bind(*this, noBtn, &GetCoinsPanel::Close);
    clicks_.Bind(*this, freeBtn, &GetCoinsPanel::GetCoins);
}

void GetCoinsPanel::Close() { UIManager::Instance().HidePanel<GetCoinsPanel>(); }

void GetCoinsPanel::ShowPanel() {
    clicks_.Unlock();
    PanelFadeIn();
    AdShow::AdCom();
}

void GetCoinsPanel::HidePanel(std::function<void()> cellBack) {
    clicks_.Lock();
    PanelFadeOut();
    hideCellBack = std::move(cellBack);
    AdShow::AdHome();
}

void GetCoinsPanel::GetCoins() {
    HostBridge* host = HostBridge::Current();
    // With no host there is no video to wait for, so the press is answered as a failed one and the
    // player sees the notice.
    if (!host) {
        OnVideo(false);
        return;
    }
    host->ShowVideo(kVideoCell, true, &GetCoinsPanel::OnVideo);
}

void GetCoinsPanel::OnVideo(bool watched) {
    if (!watched) {
        AdShow::AdAlert("领取金币失败!", "Could not collect the coins!");
        return;
    }
    Grant().Coins(kGrant).Commit();
    UIManager& ui = UIManager::Instance();
    if (MainPanel* menu = ui.GetPanel<MainPanel>()) menu->ChangeCoins();
    ui.HidePanel<GetCoinsPanel>();
    AdShow::AdAlert("恭喜成功领取2000金币!", "You got 2,000 coins!");
}

} // namespace tw
