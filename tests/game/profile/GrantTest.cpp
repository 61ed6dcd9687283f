// Grant: a claim and its payout reach the store in one save, nothing of them before it, and a
// grant left uncommitted says so.
#include "game/profile/Grant.h"

#include "GameStoreFixture.h"
#include "game/profile/BrawnManager.h"

namespace tw::test {
namespace {

// Collects several changes in a Grant and checks that they reach the store together when it is
// committed. A flush hook counts the saves, and a second Store reads the file to confirm the
// totals. The inner scopes matter, because an uncommitted grant is reported when it is destroyed.
class GrantTest : public GameStoreFixture {};

TEST_F(GrantTest, TheClaimAndItsPayoutAreOneSaveAndNothingBeforeIt) {
    BrawnManager profile;
    Keys::Gems.Set(5);
    Store::Instance().Save();
    int saves = 0;
    Store::Instance().SetFlushHook([&saves] { ++saves; });
    {
        Grant grant(profile);
        // Amounts of one kind add up: 300 - 100 leaves 200 coins, and 5 - 3 leaves 2 gems.
        grant.Set(Keys::GirdBox, 4, 1).Coins(300).Stamina(2).Gems(-3).Coins(-100);
        EXPECT_FALSE(Store::Instance().HasKey("GirdBox4")) << "nothing is written before the commit";
        EXPECT_EQ(saves, 0);
        EXPECT_TRUE(grant.Commit());
        // Repeating the commit succeeds without paying or saving again.
        EXPECT_TRUE(grant.Commit()) << "once";
    }
    // The hook holds a reference to a local, so it is removed before the test ends.
    Store::Instance().SetFlushHook(nullptr);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(TakeLog(), std::vector<std::string>{});
    Store reopened; // what the file holds
    Store::Instance().Close();
    ASSERT_TRUE(reopened.Open(dir()));
    EXPECT_EQ(reopened.GetInt("GirdBox4"), 1);
    EXPECT_EQ(reopened.GetInt("TidewakeTestCoins"), 200);
    EXPECT_EQ(reopened.GetInt("TestBrawns"), 2);
    EXPECT_EQ(reopened.GetInt("TidewakeGems"), 2);
}

TEST_F(GrantTest, BalancesSaturateAndAGrantDroppedUncommittedIsLogged) {
    BrawnManager profile;
    profile.SetCoins(INT32_MAX - 5);
    Grant(profile).Coins(100).Commit();
    EXPECT_EQ(profile.Coins(), INT32_MAX);
    // The amount is 64-bit: the sum is about -4.29 billion, which stops at INT32_MIN.
    Grant(profile).Coins(-int64_t(INT32_MAX) * 3).Commit();
    EXPECT_EQ(profile.Coins(), INT32_MIN);
    TakeLog();
    { Grant(profile).Coins(1); }
    EXPECT_EQ(TakeLog(), std::vector<std::string>{"profile: a grant was dropped without being committed"});
    EXPECT_EQ(profile.Coins(), INT32_MIN);
    { Grant empty(profile); }
    // A grant with nothing in it may be dropped silently.
    EXPECT_EQ(TakeLog(), std::vector<std::string>{});
}

} // namespace
} // namespace tw::test
