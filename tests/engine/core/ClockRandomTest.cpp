/*
 * Checks date text, the adjustable clock, the random ranges and the background notice through
 * their public calls. Clock, generator and background flag are process-wide state, so tests put
 * them in a known state with Set or Seed before relying on them. The clock tests hand back to the
 * system clock at the end, and the lifecycle test finishes in the foreground with its listener
 * removed.
 */
#include "engine/core/Random.h"
#include "engine/core/WallClock.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <set>

using namespace tw;

TEST(DateTime, TextFormsReadBackExactly) {
    const DateTime cases[] = {DateTime::FromParts(2026, 12, 23, 14, 5, 9), DateTime::FromParts(2024, 2, 29, 0, 0, 0),
                              DateTime::FromParts(1999, 1, 1, 23, 59, 59), DateTime::FromParts(2030, 10, 10, 9, 9, 9)};
    for (const DateTime& t : cases) {
        auto full = DateTime::ParseText(t.ToText());
        ASSERT_TRUE(full) << t.ToText();
        EXPECT_EQ(full->ToText(), t.ToText());
        EXPECT_EQ(*full, t);
        auto day = DateTime::ParseShortDateText(t.ToShortDateText());
        ASSERT_TRUE(day);
        EXPECT_EQ(*day, t.date());
    }
    EXPECT_EQ(DateTime::FromParts(2026, 12, 23, 14, 5, 9).ToText(), "2026/12/23 14:05:09");
    EXPECT_EQ(DateTime::FromParts(2026, 1, 5).ToShortDateText(), "2026/1/5");
}

TEST(DateTime, DamagedTextIsRefused) {
    // Month 13, 30 February and hour 24 have the right shape but name no real moment; other
    // entries fail on order, separators or trailing text.
    for (const char* bad : {"", "garbage", "2026/13/01 10:00:00", "2026/2/30 10:00:00", "2026/1/1 24:00:00",
                            "2026/1/1 10:00:00 extra", "12/23/2026 10:00:00 PM", "2026-01-01 10:00:00"})
        EXPECT_FALSE(DateTime::ParseText(bad)) << bad;
    // A time after the date is refused, not ignored.
    EXPECT_FALSE(DateTime::ParseShortDateText("2026/1/1 10:00:00"));
}

TEST(DateTime, DifferencesAndManualClock) {
    DateTime a = DateTime::FromParts(2026, 12, 31, 23, 59, 30);
    DateTime b = DateTime::FromParts(2027, 1, 1, 0, 0, 30);
    EXPECT_DOUBLE_EQ(b - a, 60.0);
    EXPECT_EQ(b.date() - a.date(), 86400.0);
    WallClock::Set(a);
    // Tick and Advance move the same manual time: 0.5 s and 29.5 s add up to 30 s.
    WallClock::Tick(0.5);
    WallClock::Advance(29.5);
    EXPECT_EQ(WallClock::Now(), a.AddSeconds(30));
    WallClock::UseSystemClock();
    EXPECT_FALSE(WallClock::IsManual());
}

TEST(DateTime, TheManualClockStopsAtTheEndsOfItsRangeHoweverFarItIsMoved) {
    const DateTime start = DateTime::FromParts(2026, 1, 1, 12, 0, 0);
    struct Case {
        const char* name;
        void (*move)();
        DateTime expected;
    };
    const Case cases[] = {
        {"far ahead", [] { WallClock::Advance(1e300); }, WallClock::Latest()},
        {"far back", [] { WallClock::Advance(-1e300); }, WallClock::Earliest()},
        {"infinitely ahead", [] { WallClock::Advance(std::numeric_limits<double>::infinity()); }, WallClock::Latest()},
        {"many big steps",
         [] {
             // Each step is only about 32 years, but together they make 2e13 s, or 2e19
             // microseconds, more than an int64_t holds. The limit therefore has to apply at each
             // step, not just to one huge jump.
             for (int i = 0; i < 20000; ++i) WallClock::Advance(1e9);
         },
         WallClock::Latest()},
        {"many big steps back",
         [] {
             for (int i = 0; i < 20000; ++i) WallClock::Advance(-1e9);
         },
         WallClock::Earliest()},
        {"a long frame", [] { WallClock::Tick(1e300); }, WallClock::Latest()},
        {"not a number", [] { WallClock::Advance(std::nan("")); }, DateTime::FromParts(2026, 1, 1, 12, 0, 0)},
        {"set past the end", [] { WallClock::Set(DateTime::FromMicros(std::numeric_limits<int64_t>::max())); },
         WallClock::Latest()},
    };
    for (const Case& c : cases) {
        // Each case starts from the same moment, since the one before may have left the clock at a
        // limit.
        WallClock::Set(start);
        c.move();
        EXPECT_EQ(WallClock::Now(), c.expected) << c.name;
        EXPECT_EQ(DateTime::ParseText(WallClock::Now().ToText()), c.expected) << c.name << ": its text reads back";
    }
    WallClock::Set(WallClock::Latest());
    WallClock::Advance(-60);
    EXPECT_EQ(WallClock::Now().ToText(), "9999/12/31 23:58:59") << "it moves back from the end as before";
    // Adding seconds to a date stops at the limit too, and the result can still move back by
    // exactly one second.
    EXPECT_EQ(start.AddSeconds(1e300).AddSeconds(-1.0) - start.AddSeconds(1e300), -1.0);
    // So many days back would overflow a microsecond count; the result must still be earlier, not
    // wrapped round to a later date.
    EXPECT_LT(start.AddDays(-2000000000), start);
    WallClock::UseSystemClock();
}

TEST(Random, RangesCoverTheirEnds) {
    Random::Seed(7);
    std::set<int> ints;
    // Started the wrong way round so that the first draws replace both.
    float lo = 1, hi = 0;
    for (int i = 0; i < 20000; ++i) {
        ints.insert(Random::Range(2, 5));
        float f = Random::Range(0.0f, 1.0f);
        lo = std::min(lo, f);
        hi = std::max(hi, f);
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 1.0f);
    }
    // The integer upper bound is excluded, so 5 never appears, while the float range may include
    // both ends.
    EXPECT_EQ(ints, (std::set<int>{2, 3, 4}));
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
    // An empty integer range gives its lower bound.
    EXPECT_EQ(Random::Range(3, 3), 3);
    Random::Seed(7);
    int first = Random::Range(0, 1000);
    Random::Seed(7);
    EXPECT_EQ(Random::Range(0, 1000), first);
}

#include "engine/core/AppLifecycle.h"

TEST(AppLifecycle, ListenersHearEachChangeOnce) {
    std::vector<bool> heard;
    auto id = AppLifecycle::backgroundChanged().Add([&](bool bg) { heard.push_back(bg); });
    AppLifecycle::SetBackground(true);
    // Setting the state it already has must not call the listener again.
    AppLifecycle::SetBackground(true);
    AppLifecycle::SetBackground(false);
    // The listener refers to the local vector, so it must be removed before the test returns.
    AppLifecycle::backgroundChanged().Remove(id);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    EXPECT_FALSE(AppLifecycle::inBackground());
}
