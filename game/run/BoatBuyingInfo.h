#pragma once
// BoatBuyingInfo: one boat of the boat shop's row — its number, its price in coins and whether the
// player owns it. Boat 0 is always owned. A purchase stores "UnlockedBoat" + number before it takes
// the coins, and the coin write flushes the store, so both reach storage together: a bought boat is
// never lost. Buying a boat already owned does nothing; without enough coins the free-coins panel
// opens instead.
//
//   auto& info = boat.AddComponent<BoatBuyingInfo>();
//   info.boatNumber = 2; info.cost = 1200;
//   info.BuyTheBoat();                     // buys, or offers free coins
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace tw {

class BoatBuyingSelection;

class BoatBuyingInfo : public Component {
public:
    int boatNumber = 0;
    int cost = 5000;
    bool isLocked = true;
    bool canBuy = false; // locked and the coins reach the price; not set from the scene

    // The boat's name on the shop's label, (Chinese, English).
    std::string nameChinese;
    std::string nameEnglish;

private:
    Ref<BoatBuyingSelection> buyController;

public:
    void Awake() override;
    // Reads the lock state and whether the coins reach the price.
    void AssesInfo();
    void BuyTheBoat();

    BoatBuyingSelection* controller() const { return buyController.get(); }
};

} // namespace tw
