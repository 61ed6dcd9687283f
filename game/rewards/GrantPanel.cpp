/*
 * Pays a grant offer in one commit, then has the main menu, if there is one, redraw the balance
 * that changed: stamina or coins.
 */
#include "game/rewards/GrantPanel.h"

#include "game/menus/MainPanel.h"
#include "game/profile/Grant.h"

namespace tw {

void PayGrantOffer(const GrantOffer& offer) {
    Grant grant;
    RewardPrizes::Add(grant, offer.prize);
    grant.Commit();
    if (MainPanel* menu = UIManager::Instance().GetPanel<MainPanel>()) {
        if (offer.prize.type == RewardPrizes::kStamina)
            menu->ChangeBrawn();
        else
            menu->ChangeCoins();
    }
}

} // namespace tw
