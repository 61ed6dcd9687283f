#pragma once
// Test support for the boat shop: the front door's world (the home screen over a small run scene
// "Game" with four boats, the loading scenes, the panels, a scripted host) with the real shop
// scene "Buy", and probes for what the shop shows.
#include "game/ui/SceneNames.h"
#include "../menus/FrontDoorFixture.h"
#include "engine/ui/Text.h"
#include "game/content/shop/ShopContent.h"
#include "game/run/BoatBuyingInfo.h"
#include "game/run/BoatBuyingSelection.h"
#include "game/ui/SceneNames.h"

namespace tw::test {

// The shop as the player sees it: which boxes show, the price (while locked), the boat's name.
struct ShopView {
    bool locked = false;
    bool offer = false;
    bool selected = false;
    std::string price;
    std::string name;
    bool operator==(const ShopView&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const ShopView& v) {
    return os << "{locked " << v.locked << ", offer " << v.offer << ", selected " << v.selected << ", price '"
              << v.price << "', name '" << v.name << "'}";
}

class ShopFixture : public FrontDoorFixture {
protected:
    static constexpr int kBoats = 4;

    void SetUp() override {
        FrontDoorFixture::SetUp();
        RunHooks::Get().fade = nullptr; // the real fader
        World::RegisterScene("Game", [this] {
            run = BuildMiniRun(kBoats);
            CreateGameObject("MenuScene").AddComponent<MenuScene>();
        });
        RegisterShopContent();
        World::RegisterScene("Empty", [] {});
        Keys::FirstLaunch.Set(1);
        Keys::Brawns.Set(5);
        Keys::BrawnsTime.Set(kStart.ToText());
    }

    void Coins(int32_t coins) { BrawnManager::Instance().SetCoins(coins); }
    int32_t Coins() { return BrawnManager::Instance().Coins(); }

    // Loads the shop straight away and runs its first frames.
    void OpenShop() {
        world->LoadScene(Scenes::Shop);
        Frames(2);
        ASSERT_NE(Shop(), nullptr);
    }
    BoatBuyingSelection* Shop() {
        GameObject* go = world->Find(BoatBuyingSelection::kObjectName);
        return go ? go->GetComponent<BoatBuyingSelection>() : nullptr;
    }
    ShopView Seen() {
        BoatBuyingSelection* s = Shop();
        ShopView v;
        v.locked = s->isLockedBox->activeInHierarchy();
        v.offer = s->isBuyBox->activeInHierarchy();
        v.selected = s->isSelectedBox->activeInHierarchy();
        if (v.locked) v.price = s->buyValue->text;
        v.name = s->boatName->text;
        return v;
    }
    // Steps right `n` times, one frame each.
    void Right(int n = 1) {
        for (int k = 0; k < n; ++k) {
            Shop()->SelectOnRight();
            Frames(1);
        }
    }
};

} // namespace tw::test
