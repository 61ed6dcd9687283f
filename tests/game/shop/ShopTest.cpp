// The boat shop: what each boat in focus shows (locked, affordable, selected), stepping round the
// row, buying (the key of that boat alone, the unlock and the coins in one flush, nothing for a boat
// already owned, free coins when short), the offer following the balance, a damaged selection, the
// camera and the bobbing, and the way in and out: from the home screen through the loading panel,
// from a run's end, and back into the run with the chosen boat.
#include "../../engine/store/StoreTestSupport.h"
#include "ShopFixture.h"
#include "game/menus/GamePanel.h"
#include "game/menus/LostPanel.h"
#include "game/rewards/GetCoinsPanel.h"
#include "game/ui/Fader.h"
#include "game/ui/LoadPanel.h"

#include <cmath>

namespace tw::test {
namespace {

class ShopTest : public ShopFixture {
protected:
    // A new profile with `coins`, with no shop live (a shop stores its selection every frame).
    void Fresh(int32_t coins) {
        world->LoadScene("Empty");
        Frames(1);
        BrawnManager::Instance().SetCoins(0);
        Store::Instance().DeleteAll();
        Coins(coins);
    }
    std::vector<std::string> UnlockKeys() {
        std::vector<std::string> out;
        for (const StoreEntry& e : Store::Instance().Entries())
            if (e.key.rfind("UnlockedBoat", 0) == 0) out.push_back(e.key + "=" + std::to_string(e.i));
        return out;
    }
};

TEST_F(ShopTest, TheRowIsTheRunsBoatsWithRisingPrices) {
    OpenShop();
    const BoatBuyingSelection& shop = *Shop();
    ASSERT_EQ(shop.allBoats.size(), 4u);
    int previous = -1;
    for (int n = 0; n < 4; ++n) {
        const BoatBuyingInfo* info = shop.allBoats[size_t(n)]->GetComponent<BoatBuyingInfo>();
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->boatNumber, n);
        EXPECT_EQ(info->cost, ShopBoatPrice(n));
        EXPECT_GT(info->cost, previous);
        EXPECT_EQ(info->controller(), &shop);
        previous = info->cost;
    }
    EXPECT_EQ(ShopBoatPrice(0), 0);
    EXPECT_EQ(ShopBoatPrice(4), ShopBoatPrice(3) + 1000); // a boat added later is never free
}

// Each row: the boat brought into focus, the coins, its stored unlock value; what shows, and
// the boat stored for the next run.
TEST_F(ShopTest, EachBoatShowsLockedAffordableOrSelected) {
    struct Case {
        const char* what;
        int boat;
        int32_t coins;
        int32_t unlocked; // the stored "UnlockedBoat" value of that boat; 0: none
        ShopView seen;
        int stored;
    };
    const Case cases[] = {
        {"a fresh install: boat 0, owned and selected", 0, 0, 0, {false, false, true, "", "Sprinter"}, 0},
        {"one coin short: locked, no offer", 1, 599, 0, {true, false, false, "X 600", "Tug"}, 0},
        {"exactly the price: the offer", 1, 600, 0, {true, true, false, "X 600", "Tug"}, 0},
        {"a bought boat in focus is selected", 2, 0, 1, {false, false, true, "", "Catamaran"}, 2},
        {"the dearest boat, coins to spare", 3, 5000, 0, {true, true, false, "X 2000", "Airboat"}, 0},
        {"a damaged unlock value is not owning", 3, 0, 2, {true, false, false, "X 2000", "Airboat"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh(c.coins);
        if (c.unlocked != 0) Keys::UnlockedBoat.Set(c.boat, c.unlocked);
        OpenShop();
        Right(c.boat);
        EXPECT_EQ(Seen(), c.seen);
        EXPECT_EQ(Keys::SelectedBoat.Get(), c.stored);
    }
}

TEST_F(ShopTest, SteppingWrapsRoundTheRowAndTellsTheHost) {
    OpenShop();
    Commands();
    BoatBuyingSelection& shop = *Shop();
    shop.SelectOnLeft();
    EXPECT_EQ(shop.currentSelected, 3); // left from boat 0: the last
    shop.SelectOnRight();
    EXPECT_EQ(shop.currentSelected, 0); // right from the last: boat 0
    for (int n = 1; n <= 5; ++n) shop.SelectOnRight();
    EXPECT_EQ(shop.currentSelected, 1);
    EXPECT_EQ(Commands(), Strings(7, "ADShowNative 105"));
}

TEST_F(ShopTest, AnEmptyRowIgnoresItsControls) {
    BoatBuyingSelection* shop = nullptr;
    {
        BuildScope scope;
        shop = &CreateGameObject(BoatBuyingSelection::kObjectName).AddComponent<BoatBuyingSelection>();
    }
    Frames(1);
    Commands();
    shop->SelectOnLeft();
    shop->SelectOnRight();
    shop->BuyCall();
    Frames(2);
    EXPECT_EQ(shop->currentSelected, 0);
    EXPECT_TRUE(Commands().empty());
    EXPECT_TRUE(LivePanels().empty());
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(ShopTest, BuyingBoat3WritesItsKeyAloneAndTheUnlockAndCoinsReachStorageTogether) {
    TempDir dir;
    Fresh(0);
    ASSERT_TRUE(Store::Instance().Open(dir.path()));
    Coins(ShopBoatPrice(3)); // exactly the price
    OpenShop();
    Right(3);
    ASSERT_TRUE(Seen().offer);
    Shop()->BuyCall();
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(UnlockKeys(), Strings{"UnlockedBoat3=1"});
    {
        // What a process started after a kill right now would read.
        Store after;
        ASSERT_TRUE(after.Open(dir.path()));
        EXPECT_EQ(after.GetInt("UnlockedBoat3"), 1);
        EXPECT_EQ(after.GetInt("TidewakeTestCoins", -1), 0);
    }
    Frames(1); // the bought boat in focus becomes the selection, and is flushed too
    EXPECT_EQ(Seen(), (ShopView{false, false, true, "", "Airboat"}));
    {
        Store after;
        ASSERT_TRUE(after.Open(dir.path()));
        EXPECT_EQ(after.GetInt("SelectedBoat"), 3);
    }
    Store::Instance().Close();
}

TEST_F(ShopTest, BuyingAnOwnedBoatDoesNothing) {
    Fresh(5000);
    Keys::UnlockedBoat.Set(2, 1);
    OpenShop();
    Right(2);
    for (int n : {2, 0}) {
        SCOPED_TRACE(n);
        while (Shop()->currentSelected != n) Right();
        Shop()->BuyCall();
        Frames(1);
        EXPECT_EQ(Coins(), 5000);
        EXPECT_TRUE(LivePanels().empty()); // no free-coins offer either
    }
}

TEST_F(ShopTest, ShortOfCoinsTheBuyControlOffersFreeCoinsAndTheOfferFollowsTheBalance) {
    Fresh(599);
    OpenShop();
    Right();
    Commands();
    Shop()->BuyCall();
    Frames(1);
    EXPECT_EQ(LivePanels(), Strings{"GetCoinsPanel"});
    EXPECT_EQ(Coins(), 599);
    EXPECT_FALSE(Seen().offer);

    Click("GetCoinsPanel/freeBtn"); // the scripted host's video is watched
    Frames(1);
    EXPECT_EQ(Coins(), 2599);
    EXPECT_TRUE(Seen().offer); // the next frame, without stepping away and back
    Seconds(0.6);
    EXPECT_EQ(LivePanels(), Strings{"MainPanel(hidden)"}); // refreshed by the grant, not shown

    BrawnManager::Instance().DelCoins(2000); // spent elsewhere: short again
    Frames(1);
    EXPECT_FALSE(Seen().offer);
    EXPECT_TRUE(Seen().locked);
}

TEST_F(ShopTest, AStoredSelectionOutsideTheRowStartsAtBoat0) {
    for (int stored : {99, -1, 4}) {
        SCOPED_TRACE(stored);
        Fresh(0);
        Keys::SelectedBoat.Set(stored);
        Log::Clear();
        OpenShop();
        EXPECT_EQ(Shop()->currentSelected, 0);
        EXPECT_EQ(Warnings(),
                  Strings{"shop: stored boat " + std::to_string(stored) + " is not in the row; using boat 0"});
        EXPECT_EQ(Keys::SelectedBoat.Get(), 0); // mended by the first frame
    }
}

TEST_F(ShopTest, TheSelectionIsStoredWithoutTheBoxesAndTheListsStayParallel) {
    Fresh(5000);
    Keys::UnlockedBoat.Set(2, 1);
    Keys::UnlockedBoat.Set(3, 1);
    std::vector<GameObject*> boats;
    BoatBuyingSelection* shop = nullptr;
    {
        BuildScope scope;
        shop = &CreateGameObject(BoatBuyingSelection::kObjectName).AddComponent<BoatBuyingSelection>();
        for (int n = 0; n < 4; ++n) {
            GameObject& b = CreateGameObject("Boat" + std::to_string(n));
            auto& info = b.AddComponent<BoatBuyingInfo>();
            info.boatNumber = n;
            info.cost = 100 * n;
            boats.push_back(&b);
            shop->allBoats.emplace_back(n == 1 ? nullptr : &b); // boat 1 missing from the row
        }
    }
    Frames(1);
    shop->SelectOnRight();
    Frames(1);
    EXPECT_EQ(shop->FocusedInfo(), nullptr); // the gap: nothing to show or buy
    shop->BuyCall();
    shop->SelectOnRight();
    Frames(1);
    EXPECT_EQ(shop->FocusedInfo(), boats[2]->GetComponent<BoatBuyingInfo>());
    EXPECT_EQ(Keys::SelectedBoat.Get(), 2); // no box in this scene, stored all the same
    shop->SelectOnRight();
    Frames(1);
    EXPECT_EQ(Keys::SelectedBoat.Get(), 3);
    EXPECT_EQ(Coins(), 5000);
}

TEST_F(ShopTest, TheCameraGlidesToTheBoatInFocusWhileTheBoatsBob) {
    OpenShop();
    BoatBuyingSelection& shop = *Shop();
    Transform& rig = shop.viewCamera->transform();
    const glm::vec3 start = rig.position();
    shop.SelectOnRight();
    shop.SelectOnRight();
    const float target = shop.allBoats[2]->transform().position().z;
    Frames(1);
    const float afterOne = rig.position().z;
    EXPECT_NEAR(afterOne - start.z, (target - start.z) * 5.0f / 60.0f, 1e-3f); // a twelfth of the way
    Seconds(2.0);
    EXPECT_NEAR(rig.position().z, target, 0.01f);
    EXPECT_EQ(rig.position().x, start.x);
    EXPECT_EQ(rig.position().y, start.y);

    float low = 1e9f, high = -1e9f;
    for (int f = 0; f < 240; ++f) {
        Frames(1);
        const float y = shop.allBoats[1]->transform().localPosition().y;
        low = std::min(low, y);
        high = std::max(high, y);
    }
    EXPECT_NEAR(high, shop.waveHeight, 0.005f);
    EXPECT_NEAR(low, -shop.waveHeight, 0.005f);
}

TEST_F(ShopTest, RefreshHidesTheLockedBox) {
    OpenShop();
    Right();
    ASSERT_TRUE(Seen().locked);
    Shop()->refresh();
    EXPECT_FALSE(Seen().locked);
}

// --- the way in and out ---

TEST_F(ShopTest, TheHomeScreensShopButtonOpensTheShopBehindTheLoadingPanel) {
    OpenHome();
    host.Deliver("callImgArr", "none"); // the menu's picture
    Frames(1);
    Commands();
    Click("MainPanel/shopBtn");
    EXPECT_EQ(Commands(), (Strings{"ADShowNative 101", "ADShowNative 102", "CustomizeImg 2"}));
    Frames(1);
    EXPECT_EQ(LivePanels(), (Strings{"MainPanel(hidden)", "LoadPanel"})); // the menu fading out
    host.Deliver("callImgArr", "none");                                   // the loading picture
    Seconds(3.3);
    EXPECT_EQ(world->activeScene(), "Buy");
    Seconds(0.6);
    EXPECT_TRUE(LivePanels().empty());
    EXPECT_EQ(Seen(), (ShopView{false, false, true, "", "Sprinter"}));
}

TEST_F(ShopTest, TheRunControllersShopEntryLeavesARunsEndForTheShop) {
    OpenHome();
    Play();
    Hit(run);
    Seconds(1.2); // the lost panel is up
    ASSERT_TRUE(Live<LostPanel>());
    ASSERT_TRUE(Live<GamePanel>());
    run.gc->Buy();
    Seconds(1.5); // the white cover closes, the shop loads
    EXPECT_EQ(world->activeScene(), "Buy");
    Seconds(1.0);
    EXPECT_TRUE(LivePanels().empty()); // the run's panels are cleared
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(world->FindObjectOfType<Fader>(), nullptr); // and the cover has cleared again
}

TEST_F(ShopTest, BackLeadsHomeAndTheNextRunUsesTheChosenBoat) {
    Fresh(ShopBoatPrice(1));
    OpenShop();
    Right();
    Shop()->BuyCall();
    Frames(1);
    Commands();
    Click("Shop/card/isSelectedBox/doneBtn"); // leaves as the back button does
    EXPECT_EQ(Commands(), Strings{"ADShowNative 110"});
    Seconds(1.5);
    EXPECT_EQ(world->activeScene(), "Game");
    Frames(3);
    EXPECT_TRUE(Live<MainPanel>());
    EXPECT_TRUE(run.gc->allBoats[1]->activeSelf());
    EXPECT_FALSE(run.gc->allBoats[0]->activeSelf());
}

} // namespace
} // namespace tw::test
