// The prize grid: the free openings of a fresh install and across showings, the prizes of a full
// grid, the all-collected alert without a video, a box opened earlier, the last box, a video's
// answer after the panel has gone, and lids and pictures found by id in any template order.
#include "game/rewards/GirdPanel.h"

#include "RewardFixture.h"
#include "engine/ui/Button.h"
#include "game/rewards/GirdImg.h"
#include "game/rewards/GirdItem.h"
#include "game/rewards/RewardPrizes.h"

namespace tw::test {
namespace {

// These tests open boxes through the panel's buttons or by calling DrawBox and AdDrawBox, then
// check the stored box flags, the balances, the tip and the commands sent to the host. Opened
// reads the stored flags, so it still works once the panel has gone, while the lid and picture
// probes need a live panel. Reading the command list also empties it, so a bare Commands() call
// drops earlier entries before the next check.
class Grid : public RewardWorld {
protected:
    GirdPanel* Open() { return Show<GirdPanel>(); }
    void Close() { Hide<GirdPanel>(); }
    // "free" or "video": the opening button the panel offers.
    static std::string Offer(GirdPanel& p) {
        // Both buttons are read because exactly one may be offered; with both or neither active,
        // the text matches no expectation below.
        const bool free = p.freeBtn->gameObject().activeSelf(), video = p.openBtn->gameObject().activeSelf();
        return free && !video ? "free" : video && !free ? "video" : "both or none";
    }
    static int Opened() {
        int n = 0;
        for (int id = 0; id < GirdPanel::kBoxes; ++id) n += Keys::GirdBox.Get(id) == 1;
        return n;
    }
    static bool LidShown(GirdPanel& p, int32_t id) {
        // Entries are read without a null check, so an id has to be found before a null entry is
        // reached. An id with no item gives false, just like a lifted lid.
        for (auto& item : p.Items)
            if (item->id == id) return item->box->activeSelf();
        return false;
    }
    static float PictureScale(GirdPanel& p, int32_t id) {
        for (auto& img : p.imgs)
            if (img->id == id) return img->transform().localScale().x;
        // -1 lies below the 0 to 1 range of a growing picture, so a missing picture cannot pass
        // for one still at scale 0.
        return -1.0f;
    }
};

TEST_F(Grid, AFreshInstallOpensTwoBoxesForFreeThenOffersTheVideo) {
    GirdPanel* panel = Open();
    EXPECT_EQ(Offer(*panel), "free");
    EXPECT_EQ(Commands(), Strings{"ADShowNative 108"});
    for (int i = 0; i < 2; ++i) {
        const int32_t coins = Coins(), stamina = Stamina();
        Click("GirdPanel/form/freeBtn");
        EXPECT_EQ(Opened(), i + 1);
        // A prize raises one of the two balances, so the sum of both changes is its count
        // whichever kind was drawn.
        EXPECT_EQ(TipCount(), std::to_string(Coins() - coins + Stamina() - stamina));
        Collect();
    }
    EXPECT_EQ(Offer(*panel), "video");
    EXPECT_EQ(panel->closedIds().size(), 7u);
    EXPECT_EQ(Commands(), (Strings{"ADShowNative 101", "ADShowNative 101"})) << "the tips only, no video";
}

TEST_F(Grid, TheFreeOpeningsCountPerShowingWhileMoreThanSevenAreClosed) {
    Open()->DrawBox();
    Close();
    GirdPanel* panel = Open(); // 8 closed: free again, twice more
    EXPECT_EQ(Offer(*panel), "free");
    panel->DrawBox();
    panel->DrawBox();
    EXPECT_EQ(Opened(), 3);
    EXPECT_EQ(Offer(*panel), "video");
    Close();
    EXPECT_EQ(Offer(*Open()), "video") << "6 closed";
}

TEST_F(Grid, VideosOpenTheRestAndAFullGridPaysThreeThousandCoinsAndTenStamina) {
    GirdPanel* panel = Open();
    panel->DrawBox();
    panel->DrawBox();
    Collect();
    Commands();
    // Two boxes are open already, so seven videos finish the grid. The host's answer needs the
    // frame after the click.
    for (int i = 2; i < GirdPanel::kBoxes; ++i) {
        Click("GirdPanel/form/openBtn");
        Frames(1);
        EXPECT_EQ(Opened(), i + 1);
        Collect();
    }
    EXPECT_EQ(Coins(), 3000);
    // The 5 is the stamina the fixture starts with; the grid's own stamina prizes add up to 10.
    EXPECT_EQ(Stamina(), 5 + 10);
    Commands();
    Click("GirdPanel/form/openBtn");
    Frames(1);
    EXPECT_EQ(Commands(), Strings{"ADShowAlert You have opened all nine boxes!"}) << "no video is asked for";
    EXPECT_EQ(Coins(), 3000);
}

TEST_F(Grid, AVideoNotWatchedOpensNothing) {
    // Three stored boxes leave 6 closed, which is past the free openings.
    for (int id = 0; id < 3; ++id) Keys::GirdBox.Set(id, 1);
    GirdPanel* panel = Open();
    host.SetVideoPolicy(ScriptedHost::VideoPolicy::Fail);
    Commands();
    panel->AdDrawBox();
    Frames(1);
    EXPECT_EQ(Commands(), (Strings{"TestADShowVideo GirdDraw", "ADShowAlert Could not open a box!"}));
    EXPECT_EQ(Opened(), 3);
}

TEST_F(Grid, ABoxOpenedEarlierHasNoLidAndItsPictureGrowsInTheFirstSecond) {
    Keys::GirdBox.Set(4, 1);
    Keys::GirdBox.Set(7, 1);
    GirdPanel* panel = Open();
    EXPECT_FALSE(LidShown(*panel, 4));
    EXPECT_TRUE(LidShown(*panel, 5));
    EXPECT_EQ(PictureScale(*panel, 5), 0.0f);
    Seconds(0.5);
    EXPECT_GT(PictureScale(*panel, 4), 0.0f);
    EXPECT_LT(PictureScale(*panel, 4), 1.0f);
    // 0.5 + 0.6 = 1.1 seconds, just past the end of the growth.
    Seconds(0.6);
    EXPECT_FLOAT_EQ(PictureScale(*panel, 4), 1.0f);
    // With two of nine boxes stored as open, seven draws must finish the grid; drawing box 4 or 7
    // again would leave the count below 9.
    for (int i = 0; i < 7; ++i) {
        panel->AdDrawBox();
        Frames(1);
    }
    EXPECT_EQ(Opened(), 9) << "never drawn again, every other box once";
}

TEST_F(Grid, TheLastClosedBoxIsAlwaysTheOneOpened) {
    // Both ends of the id range and one id inside it, so a draw that cannot reach the first or
    // last box shows up.
    for (int32_t last : {0, 8, 3}) {
        ResetProfile();
        // Set again after the reset, as the fixture's SetUp does, so the main menu does not seed
        // the profile.
        Keys::FirstLaunch.Set(1);
        for (int id = 0; id < GirdPanel::kBoxes; ++id) Keys::GirdBox.Set(id, id == last ? 0 : 1);
        GirdPanel* panel = Open();
        const int32_t coins = Coins(), stamina = Stamina();
        panel->AdDrawBox();
        Frames(1);
        const Prize prize = *RewardPrizes::Grid(last);
        EXPECT_EQ(Keys::GirdBox.Get(last), 1);
        EXPECT_EQ(Coins() - coins + Stamina() - stamina, prize.count) << last;
        Seconds(0.5);
        EXPECT_FALSE(LidShown(*panel, last)) << "its lid has lifted off";
        Collect();
        Close();
    }
}

TEST_F(Grid, AnAnswerAfterThePanelHasGoneOpensAStoredBoxOnce) {
    Open();
    host.SetVideoPolicy(ScriptedHost::VideoPolicy::Hold);
    Click("GirdPanel/form/freeBtn");
    Collect();
    Click("GirdPanel/form/freeBtn");
    Collect();
    Click("GirdPanel/form/openBtn");
    Close();
    ASSERT_EQ(Live<GirdPanel>(), nullptr);
    // Two free openings and one paid for by the video make 3; the second answer must not open a
    // fourth box.
    host.Deliver("callMsg", "ok");
    host.Deliver("callMsg", "ok");
    Frames(1);
    EXPECT_EQ(Opened(), 3);
    EXPECT_NE(TipCount(), "");
    EXPECT_EQ(Live<GirdPanel>(), nullptr);
}

TEST_F(Grid, LidsAndPicturesAreFoundByIdInAnyOrder) {
    Keys::GirdBox.Set(0, 1);
    // GetPanel makes the panel without showing it, so its lists can be rearranged before Open
    // shows the same object.
    UIManager::Instance().GetPanel<GirdPanel>();
    GirdPanel* panel = Live<GirdPanel>();
    std::reverse(panel->Items.begin(), panel->Items.end());
    std::reverse(panel->imgs.begin(), panel->imgs.end());
    panel->Items.push_back(nullptr); // a missing lid is skipped
    Open();
    EXPECT_FALSE(LidShown(*panel, 0));
    EXPECT_TRUE(LidShown(*panel, 8));
    EXPECT_EQ(panel->imgs.front()->id, 8);
    // Box 1 has type 2 and types count from 1, so its picture is sprites[1].
    EXPECT_EQ(panel->GetImg(GirdPanel::GetDrawType(1)), panel->sprites[1]);
}

TEST_F(Grid, PrizeTypesByBoxId) {
    // Inside the grid, even ids give type 1 and odd ids type 2. The ids outside it, 9 and -1, give
    // 1 although they are odd.
    const std::pair<int32_t, int32_t> table[] = {{0, 1}, {1, 2}, {2, 1}, {3, 2}, {4, 1}, {5, 2},
                                                 {6, 1}, {7, 2}, {8, 1}, {9, 1}, {-1, 1}};
    for (auto [id, type] : table) EXPECT_EQ(GirdPanel::GetDrawType(id), type) << id;
    // The picture follows GetDrawType and the payout follows RewardPrizes, so the two must agree
    // for each box or the grid would show one kind of prize and pay another.
    for (int32_t id = 0; id < GirdPanel::kBoxes; ++id)
        EXPECT_EQ(RewardPrizes::Grid(id)->type, GirdPanel::GetDrawType(id));
    EXPECT_FALSE(RewardPrizes::Grid(9).has_value());
}

} // namespace
} // namespace tw::test
