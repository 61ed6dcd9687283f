// The player profile over a real store: cache rules, writes that reach the file, the stamina cap
// and the refill clock.
#include "game/profile/BrawnManager.h"

#include "tests/game/profile/GameStoreFixture.h"

#include <algorithm>
#include <limits>

namespace tw {
namespace {

using Lines = std::vector<std::string>;

// Checks the profile at three levels: the value it caches, the value in the shared store, and the
// value a second Store reads back from the file. Tests write to the store directly when they need
// the cache and the store to disagree. The refill tests pass in the current time themselves, so
// nothing depends on the real clock. TakeLog and TakeWarnings empty the same log, so a call before
// the step under test discards the lines of its preparation.
class BrawnManagerTest : public test::GameStoreFixture {
protected:
    BrawnManager profile; // a fresh cache over this test's store
};

// A fixed start makes the expected stamps exact.
const DateTime kStart = DateTime::FromParts(2026, 3, 14, 9, 26, 53);

TEST_F(BrawnManagerTest, FreshInstallReadsAbsentValues) {
    EXPECT_EQ(profile.Coins(), 0);
    EXPECT_EQ(profile.Brawns(), 0);
    EXPECT_EQ(profile.Levels(), 0);
    EXPECT_EQ(profile.MusicValue(), 0.0f);
    EXPECT_EQ(profile.SoundValue(), 0.0f);
    EXPECT_EQ(profile.GetBrawnsTime(), "");
    // The level for the current session starts at 1 although the stored level reads 0.
    EXPECT_EQ(profile.tempLevelId, 1);
    // The refill rows further down rely on this cap of 10 and on 300 seconds for one point.
    EXPECT_EQ(profile.BrawnsMax, 10);
    EXPECT_EQ(profile.BrawnsTime, 300);
    EXPECT_EQ(&BrawnManager::Instance(), &BrawnManager::Instance());
}

TEST_F(BrawnManagerTest, EveryWriteReachesTheFileAtOnce) {
    profile.SetCoins(120);
    profile.AddBrawns(3);
    profile.RestartBrawnsClock(kStart);
    profile.SetMusicValue(1.0f);
    profile.SetSoundValue(0.0f);
    profile.SetLevels(4);
    profile.tempLevelId = 7;

    Store file; // what a new process would read
    ASSERT_TRUE(file.Open(dir()));
    EXPECT_EQ(file.GetInt("TidewakeTestCoins"), 120);
    EXPECT_EQ(file.GetInt("TestBrawns"), 3);
    // Month and hour are written without a leading zero.
    EXPECT_EQ(file.GetString("TestBrawnsTime"), "2026/3/14 9:26:53");
    EXPECT_EQ(file.GetFloat("GameMusicValue"), 1.0f);
    // Asks for the key and not the value, because a stored 0 reads the same as an absent one.
    EXPECT_TRUE(file.HasKey("GameSoundValue"));
    EXPECT_EQ(file.GetInt("TestLevels"), 4);
    EXPECT_EQ(file.Entries().size(), 6u) << "tempLevelId is never stored";
}

// Each row changes the stored value behind the profile's back between two reads.
TEST_F(BrawnManagerTest, CacheRereadsOnlyItsNotLoadedMarker) {
    struct Row {
        const char* what;
        int32_t first;    // stored before the first read
        int32_t second;   // stored before the second read
        int32_t expected; // what the second read gives
        std::string_view key;
        int32_t (BrawnManager::*read)();
    };
    // Each cache has a marker value meaning not loaded: 0 for coins, 1 for levels. A first read of
    // 0 coins therefore goes back to the store and finds 7, while a first read of 5 hides the
    // later 9. For stamina 0 is a real amount, so it stays cached.
    const Row rows[] = {
        {"coins cached as 0 are read again", 0, 7, 7, Keys::Coins.name, &BrawnManager::Coins},
        {"coins cached as 5 stay", 5, 9, 5, Keys::Coins.name, &BrawnManager::Coins},
        {"stamina cached as 0 stays", 0, 4, 0, Keys::Brawns.name, &BrawnManager::Brawns},
        {"levels cached as 1 are read again", 1, 6, 6, Keys::Levels.name, &BrawnManager::Levels},
        {"levels cached as 3 stay", 3, 6, 3, Keys::Levels.name, &BrawnManager::Levels},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        BrawnManager fresh;
        // Written straight to the store, so the profile's cache is not told.
        Store::Instance().SetInt(r.key, r.first);
        EXPECT_EQ((fresh.*r.read)(), r.first);
        Store::Instance().SetInt(r.key, r.second);
        EXPECT_EQ((fresh.*r.read)(), r.expected);
    }
}

TEST_F(BrawnManagerTest, SwitchesAreReadEveryTimeAndEmptyTimeTextIsReadAgain) {
    EXPECT_EQ(profile.MusicValue(), 0.0f);
    Keys::MusicValue.Set(1.0f);
    Keys::SoundValue.Set(1.0f);
    EXPECT_EQ(profile.MusicValue(), 1.0f);
    EXPECT_EQ(profile.SoundValue(), 1.0f);

    // The empty text is this cache's marker: it is read again until a stamp is found, and that
    // stamp then hides later direct writes.
    EXPECT_EQ(profile.GetBrawnsTime(), "");
    Keys::BrawnsTime.Set("2026/1/1 0:00:00");
    EXPECT_EQ(profile.GetBrawnsTime(), "2026/1/1 0:00:00");
    Keys::BrawnsTime.Set("2027/1/1 0:00:00");
    EXPECT_EQ(profile.GetBrawnsTime(), "2026/1/1 0:00:00") << "a loaded text stays cached";
}

TEST_F(BrawnManagerTest, CoinsHaveNoBoundsButNeverOverflow) {
    profile.AddCoins(50);
    profile.DelCoins(80);
    EXPECT_EQ(profile.Coins(), -30);
    // One below the limit plus 10 stops at the limit instead of wrapping to a negative balance.
    profile.SetCoins(std::numeric_limits<int32_t>::max() - 1);
    profile.AddCoins(10);
    EXPECT_EQ(profile.Coins(), std::numeric_limits<int32_t>::max());
    profile.SetCoins(std::numeric_limits<int32_t>::min() + 1);
    // INT32_MIN has no positive counterpart in 32 bits, so negating the amount first would
    // overflow. In wider arithmetic -2147483647 + 2147483648 gives 1.
    profile.DelCoins(std::numeric_limits<int32_t>::min());
    EXPECT_EQ(profile.Coins(), 1) << "subtracting INT32_MIN is an addition, not a crash";
}

TEST_F(BrawnManagerTest, GrantedStaminaPassesTheCapTimedStaminaStopsAtIt) {
    profile.SetBrawns(8);
    profile.AddBrawns(5);
    EXPECT_EQ(profile.Brawns(), 13);
    // Drops earlier lines, so the next checks see only what the timed refills log.
    TakeLog();

    profile.SetBrawns(8);
    profile.AddBrawnByTime(2);
    EXPECT_EQ(profile.Brawns(), 10);
    profile.SetBrawns(8);
    profile.AddBrawnByTime(3);
    EXPECT_EQ(profile.Brawns(), 10) << "topped up to the cap";
    // Being cut from 11 to 10 is not reported; the cap line is for a refill that finds stamina
    // already full.
    EXPECT_TRUE(TakeLog().empty());
    profile.AddBrawnByTime(1);
    EXPECT_EQ(profile.Brawns(), 10);
    profile.SetBrawns(0);
    profile.AddBrawnByTime(-4);
    EXPECT_EQ(profile.Brawns(), 0) << "a refill never takes stamina away";
    // One line, from the refill at 10. The negative refill at 0 logs nothing.
    EXPECT_EQ(TakeLog(), Lines{"体力已达上限!"});
}

TEST_F(BrawnManagerTest, RefillByTime) {
    struct Row {
        const char* what;
        int32_t stamina;
        double elapsed;
        int32_t expected;
        bool restarted;
        bool capLine;
    };
    // A grant needs more than 300 seconds and counts whole periods: 899 s gives 2 points. The
    // clock then restarts at now, so 599.9 s gives 1 and the other 299.9 s are lost. A negative
    // time restarts without a grant. 1e10 seconds does not fit in 32 bits, so it must not be
    // narrowed before the cap applies.
    const Row rows[] = {
        {"exactly 300 s adds nothing", 5, 300.0, 5, false, false},
        {"300.5 s adds one", 5, 300.5, 6, true, false},
        {"599.9 s adds one and drops the rest", 5, 599.9, 6, true, false},
        {"899 s adds two", 5, 899.0, 7, true, false},
        {"7 with 900 s reaches 10", 7, 900.0, 10, true, false},
        {"8 with 900 s tops up to 10", 8, 900.0, 10, true, false},
        {"0 after an hour tops up to 10", 0, 3600.0, 10, true, false},
        {"9 with 301 s reaches 10", 9, 301.0, 10, true, false},
        {"at full stamina the clock still restarts", 10, 301.0, 10, true, true},
        {"above the cap after a reward", 13, 301.0, 13, true, true},
        {"a clock set back adds nothing and restarts", 5, -3600.0, 5, true, false},
        {"a moment ahead of the clock restarts too", 5, -0.5, 5, true, false},
        {"centuries away does not overflow", 5, 1e10, 10, true, false},
        {"centuries away at full stamina", 10, 1e10, 10, true, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        BrawnManager p;
        p.SetBrawns(r.stamina);
        p.RestartBrawnsClock(kStart);
        // Discards anything logged by the preparation, so only the refill's lines are counted.
        TakeLog();
        const DateTime now = kStart.AddSeconds(r.elapsed);
        const BrawnManager::Refill got = p.RefillByTime(now);
        EXPECT_EQ(p.Brawns(), r.expected);
        EXPECT_EQ(got.restarted, r.restarted);
        // The amount reported is the real change and not the periods passed: 8 with 900 s reports
        // 2, and 13 reports 0.
        EXPECT_EQ(got.added, r.expected - r.stamina);
        EXPECT_NEAR(got.elapsed, r.elapsed, 1e-5);
        // Without a restart the old stamp has to stay, or frequent calls would keep pushing the
        // next point away.
        EXPECT_EQ(Keys::BrawnsTime.Get(), r.restarted ? now.ToText() : kStart.ToText());
        const Lines log = TakeLog();
        EXPECT_EQ(std::count(log.begin(), log.end(), "体力已达上限!"), r.capLine ? 1 : 0);
    }
}

TEST_F(BrawnManagerTest, AClockSetBackRestartsTheClockAtNowWithoutAGrant) {
    profile.SetBrawns(5);
    profile.RestartBrawnsClock(kStart);
    TakeLog();
    const DateTime back = kStart.AddSeconds(-7200);
    DateTime now = back;
    // Calls at 0, 60 and so on up to 300 seconds after the new time. The first finds the stamp
    // 7200 s ahead and restarts the clock; the last sees exactly 300 s, which is not yet enough.
    for (int frame = 0; frame < 6; ++frame, now = now.AddSeconds(60)) profile.RefillByTime(now);
    EXPECT_EQ(profile.Brawns(), 5);
    EXPECT_EQ(TakeWarnings().size(), 1u) << "reported once: the clock then runs from the restart";
    EXPECT_EQ(Keys::BrawnsTime.Get(), back.ToText());

    profile.RefillByTime(back.AddSeconds(301));
    EXPECT_EQ(profile.Brawns(), 6) << "300 s after the restart, not after the old stamp";
}

TEST_F(BrawnManagerTest, UnreadableStoredTimeRestartsTheClockAndLosesNothingElse) {
    // Other date forms, dates and hours that do not exist, and extra text after a valid stamp are
    // all refused, not partly read.
    const char* texts[] = {"",
                           "garbage",
                           "3/14/2026 9:26:53 AM",
                           "2026-03-14T09:26:53",
                           "2026/2/30 9:26:53",
                           "2026/3/14 25:00:00",
                           "2026/3/14 9:26:53 extra",
                           "\xff\xfe"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        Store::Instance().SetString("TestBrawnsTime", text);
        Store::Instance().SetInt("TestBrawns", 4);
        Store::Instance().SetInt("TidewakeTestCoins", 77);
        // Created after the store writes, so its cache holds nothing from the previous text.
        BrawnManager p;
        TakeLog();
        const DateTime now = kStart.AddSeconds(5000);
        const BrawnManager::Refill got = p.RefillByTime(now);
        EXPECT_TRUE(got.restarted);
        // 5000 seconds would be worth 16 points, but without a readable stamp no elapsed time can
        // be known, so nothing is granted.
        EXPECT_EQ(got.added, 0);
        EXPECT_EQ(TakeWarnings().size(), 1u);
        EXPECT_EQ(Keys::BrawnsTime.Get(), now.ToText());
        EXPECT_EQ(p.Brawns(), 4);
        EXPECT_EQ(p.Coins(), 77);
        // The clock now runs from the restart.
        p.RefillByTime(now.AddSeconds(301));
        // 301 seconds after the restart gives one point, 4 to 5, and the stamp written by the
        // restart is readable, so no new warning appears.
        EXPECT_EQ(p.Brawns(), 5);
        EXPECT_TRUE(TakeWarnings().empty());
    }
}

} // namespace
} // namespace tw
