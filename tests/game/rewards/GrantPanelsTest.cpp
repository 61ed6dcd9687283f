// The coin and stamina grants: a watched video grants through the profile and refreshes the main
// menu, a video not watched only tells the player; the answer grants even after the panel was
// closed, and two requests with one answer grant once.
#include "../menus/MenuFixture.h"

#include "engine/ui/Text.h"
#include "game/menus/MainPanel.h"
#include "game/rewards/BrawnPanel.h"
#include "game/rewards/GetCoinsPanel.h"

namespace tw::test {
namespace {

struct Grant {
    const char* panel;
    const char* cell;
    int32_t (*balance)();
    const char* success;
    const char* failure;
};

int32_t Coins() { return BrawnManager::Instance().Coins(); }
int32_t Stamina() { return BrawnManager::Instance().Brawns(); }

const Grant kGrants[] = {
    {"GetCoinsPanel", "TidewakeTestCoins", Coins, "ADShowAlert You got 2,000 coins!",
     "ADShowAlert Could not collect the coins!"},
    {"BrawnPanel", "Brawns", Stamina, "ADShowAlert You got 10 stamina!", "ADShowAlert Could not collect the stamina!"},
};

class Grants : public MenuWorld {
protected:
    void SetUp() override {
        MenuWorld::SetUp();
        Keys::FirstLaunch.Set(1); // not the first launch: the menu does not seed the profile
        BrawnManager::Instance().SetBrawns(5);
        BrawnManager::Instance().SetCoins(30);
    }
    void Show(const Grant& g) {
        UIManager::Instance().ShowPanel(g.panel);
        Frames(1);
    }
    std::string Path(const Grant& g, const char* button) { return std::string(g.panel) + "/" + button; }
    MainPanel* Menu() { return Live<MainPanel>(); }
};

TEST_F(Grants, AWatchedVideoGrantsRefreshesTheMenuAndCloses) {
    for (const Grant& g : kGrants) {
        SCOPED_TRACE(g.panel);
        UIManager::Instance().ShowPanel<MainPanel>();
        Frames(1);
        Commands();
        Show(g);
        EXPECT_EQ(Commands(), Strings{"ADShowNative 101"});
        const int32_t before = g.balance();
        QuietSounds();
        Click(Path(g, "freeBtn"));
        EXPECT_EQ(Sounds(), Strings{"Sounds/Button"});
        Frames(1);
        EXPECT_EQ(Commands(), (Strings{std::string("TestADShowVideo ") + g.cell, "ADShowNative 106", g.success}));
        Seconds(0.6);
        EXPECT_FALSE(UIManager::Instance().IsLive(g.panel));
        EXPECT_EQ(Menu()->coins->text, "2030");
        if (g.balance == Stamina) {
            EXPECT_EQ(g.balance(), before + 10);
            EXPECT_EQ(Menu()->brawns->text, "15/10"); // no cap on a grant
            EXPECT_FALSE(Menu()->brawnsTime->gameObject().activeSelf());
        } else {
            EXPECT_EQ(g.balance(), before + 2000);
        }
    }
}

TEST_F(Grants, AVideoNotWatchedOnlyTellsThePlayer) {
    host.SetVideoPolicy(ScriptedHost::VideoPolicy::Fail);
    for (const Grant& g : kGrants) {
        SCOPED_TRACE(g.panel);
        Show(g);
        Commands();
        const int32_t before = g.balance();
        for (int attempt = 0; attempt < 2; ++attempt) {
            Click(Path(g, "freeBtn"));
            Frames(1);
            EXPECT_EQ(Commands(), (Strings{std::string("TestADShowVideo ") + g.cell, g.failure}));
        }
        EXPECT_EQ(g.balance(), before);
        EXPECT_TRUE(UIManager::Instance().IsLive(g.panel));
    }
}

TEST_F(Grants, TheDeclineButtonClosesAndSaysSoToTheHost) {
    for (const Grant& g : kGrants) {
        Show(g);
        Commands();
        QuietSounds();
        Click(Path(g, "noBtn"));
        EXPECT_EQ(Commands(), Strings{"ADShowNative 106"});
        EXPECT_EQ(Sounds(), Strings{"Sounds/Button"});
        Seconds(0.6);
        EXPECT_FALSE(UIManager::Instance().IsLive(g.panel));
    }
}

// With the main menu not live (the panel opened from a run or the boat selection), the grant
// makes the menu hidden with fresh texts; nothing new shows.
TEST_F(Grants, AnAnswerAfterThePanelWasClosedStillGrantsOnce) {
    host.SetVideoPolicy(ScriptedHost::VideoPolicy::Hold);
    for (const Grant& g : kGrants) {
        SCOPED_TRACE(g.panel);
        Show(g);
        Click(Path(g, "freeBtn"));
        Click(Path(g, "freeBtn")); // a second request before any answer
        Click(Path(g, "noBtn"));
        Seconds(0.6);
        ASSERT_FALSE(UIManager::Instance().IsLive(g.panel));
        Commands();
        const int32_t before = g.balance();
        host.Deliver("callMsg", "ok");
        host.Deliver("callMsg", "ok");
        Frames(2);
        EXPECT_EQ(Commands(), Strings{g.success});
        EXPECT_EQ(g.balance() - before, g.balance == Stamina ? 10 : 2000);
        EXPECT_EQ(LivePanels(), Strings{"MainPanel(hidden)"});
        EXPECT_EQ(Menu()->coins->text, std::to_string(Coins()));
    }
}

} // namespace
} // namespace tw::test
