#include "game/run/BoatBuyingInfo.h"

#include "engine/core/World.h"
#include "game/profile/BrawnManager.h"
#include "game/profile/Grant.h"
#include "game/profile/StoredKeys.h"
#include "game/run/BoatBuyingSelection.h"
#include "game/ui/PanelNames.h"
#include "game/ui/UIManager.h"

namespace tw {

void BoatBuyingInfo::Awake() {
    if (GameObject* go = World::Current().Find(BoatBuyingSelection::kObjectName))
        buyController = go->GetComponent<BoatBuyingSelection>();
    AssesInfo();
}

void BoatBuyingInfo::AssesInfo() {
    isLocked = Keys::UnlockedBoat.Get(boatNumber) != 1;
    if (boatNumber == 0) {
        isLocked = false;
        canBuy = false;
        return;
    }
    canBuy = isLocked && BrawnManager::Instance().Coins() >= cost;
}

void BoatBuyingInfo::BuyTheBoat() {
    AssesInfo();
    if (!isLocked) return; // owned already: nothing to sell, and no free coins to offer
    if (!canBuy) {
        UIManager::Instance().ShowPanel(Panels::GetCoins);
        return;
    }
    // The unlock and its price in one grant.
    Grant().Set(Keys::UnlockedBoat, boatNumber, 1).Coins(-int64_t(cost)).Commit();
    AssesInfo();
}

} // namespace tw
