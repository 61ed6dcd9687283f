#include "engine/render/FrameBudget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tw {
namespace {

// Feeds frames of the given periods (seconds) from t = 0, each with the given wait for the display;
// returns each verdict that was not None as "frame:K", "frame:S" or "frame:B" (frames counted from 1).
std::vector<std::string> Feed(FrameBudget& budget, const std::vector<double>& periods, double waited = 0.0) {
    std::vector<std::string> verdicts;
    double t = 0.0;
    budget.Judge(t);
    for (size_t i = 0; i < periods.size(); ++i) {
        t += periods[i];
        FrameBudget::Verdict v = budget.Judge(t, waited);
        if (v == FrameBudget::Verdict::None) continue;
        const char* mark = v == FrameBudget::Verdict::Behind ? ":B" : v == FrameBudget::Verdict::Spare ? ":S" : ":K";
        verdicts.push_back(std::to_string(i + 1) + mark);
    }
    return verdicts;
}

std::vector<double> Repeat(double period, int n) { return std::vector<double>(size_t(n), period); }

TEST(FrameBudgetTest, JudgesEachRunAfterTheSkippedStartByItsMedian) {
    static_assert(FrameBudget::kSkipped == 30 && FrameBudget::kWindow == 60, "the frame numbers below");
    struct Case {
        const char* name;
        std::vector<double> periods;
        std::vector<std::string> verdicts;
    };
    std::vector<double> hitches = Repeat(1.0 / 60.0, 150);
    for (size_t i = 40; i < hitches.size(); i += 3) hitches[i] = 0.5; // a third of frames stall
    std::vector<double> slowStart = Repeat(1.0, 30);                  // loading: never judged
    for (double p : Repeat(1.0 / 60.0, 120)) slowStart.push_back(p);
    std::vector<double> lateSlow = Repeat(1.0 / 60.0, 90);
    for (double p : Repeat(0.05, 60)) lateSlow.push_back(p);
    const std::vector<Case> cases = {
        {"steady at the display's rate", Repeat(1.0 / 60.0, 150), {"90:K", "150:K"}},
        {"just inside a quarter over", Repeat(1.24 / 60.0, 150), {"90:K", "150:K"}},
        {"a slow GPU", Repeat(0.04, 150), {"90:B", "150:B"}},
        {"a slow start only", slowStart, {"90:K", "150:K"}},
        {"stalls on a third of frames", hitches, {"90:K", "150:K"}},
        {"slow from a later run", lateSlow, {"90:K", "150:B"}},
        {"too few frames to judge", Repeat(0.5, 89), {}},
    };
    for (const Case& c : cases) {
        FrameBudget budget;
        EXPECT_EQ(Feed(budget, c.periods), c.verdicts) << c.name;
    }
}

// Room to spare is the frame's own work, the period less its wait, within half the display's period.
TEST(FrameBudgetTest, SparesRoomOnlyWhenTheFramesOwnWorkTakesAtMostHalfThePeriod) {
    struct Case {
        const char* name;
        double period, waited;
        std::vector<std::string> verdicts;
    };
    const double display = 1.0 / 60.0;
    const std::vector<Case> cases = {
        {"vsync holds most of each frame", display, 0.7 * display, {"90:S", "150:S"}},
        {"exactly half the frame is work", display, 0.5 * display, {"90:S", "150:S"}},
        {"a software renderer keeping up with little to spare", display, 0.3 * display, {"90:K", "150:K"}},
        {"no wait known: the period is all work", 0.4 * display, 0.0, {"90:S", "150:S"}},
        {"waiting never makes a slow frame keep up", 0.04, 0.03, {"90:B", "150:B"}},
        {"a wait longer than the period counts as the period", display, 1.0, {"90:S", "150:S"}},
    };
    for (const Case& c : cases) {
        FrameBudget budget;
        EXPECT_EQ(Feed(budget, Repeat(c.period, 150), c.waited), c.verdicts) << c.name;
    }
}

TEST(FrameBudgetTest, RestartSkipsTheFirstFramesAgainAndDropsTheHalfFilledRun) {
    FrameBudget budget;
    EXPECT_EQ(Feed(budget, Repeat(1.0 / 60.0, 80), 0.6 / 60.0), std::vector<std::string>{}); // 50 judged: no verdict
    budget.Restart();
    // Had the 50 fast frames counted, the first run would close at frame 40, not 90.
    EXPECT_EQ(Feed(budget, Repeat(0.05, 150)), (std::vector<std::string>{"90:B", "150:B"}));
}

TEST(FrameBudgetTest, ReportsTheMediansOfTheLastRun) {
    FrameBudget budget(30.0);
    EXPECT_EQ(budget.medianPeriod(), 0.0);
    EXPECT_EQ(budget.medianBusy(), 0.0);
    Feed(budget, Repeat(0.05, 90), 0.02);
    EXPECT_NEAR(budget.medianPeriod(), 0.05, 1e-9);
    EXPECT_NEAR(budget.medianBusy(), 0.03, 1e-9);
}

} // namespace
} // namespace tw
