#include "engine/render/FrameBudget.h"

#include <gtest/gtest.h>

#include <vector>

namespace tw {
namespace {

// Feeds frames of the given periods (seconds) from t = 0; returns the frame numbers (1-based)
// at which the budget said it fell behind.
std::vector<int> Feed(FrameBudget& budget, const std::vector<double>& periods) {
    std::vector<int> trips;
    double t = 0.0;
    int frame = 0;
    if (budget.Behind(t)) trips.push_back(frame);
    for (double p : periods) {
        t += p;
        ++frame;
        if (budget.Behind(t)) trips.push_back(frame);
    }
    return trips;
}

std::vector<double> Repeat(double period, int n) { return std::vector<double>(size_t(n), period); }

TEST(FrameBudgetTest, SlowFramesTripOnceAfterTheSkippedStartAndOneRun) {
    const int judged = FrameBudget::kSkipped + FrameBudget::kWindow;
    struct Case {
        const char* name;
        std::vector<double> periods;
        std::vector<int> trips;
    };
    std::vector<double> hitches = Repeat(1.0 / 60.0, 400);
    for (size_t i = 40; i < hitches.size(); i += 3) hitches[i] = 0.5; // a third of frames stall
    std::vector<double> slowStart = Repeat(1.0, FrameBudget::kSkipped); // loading: never judged
    for (double p : Repeat(1.0 / 60.0, 300)) slowStart.push_back(p);
    std::vector<double> lateSlow = Repeat(1.0 / 60.0, judged);
    for (double p : Repeat(0.05, 200)) lateSlow.push_back(p);
    const std::vector<Case> cases = {
        {"steady at the display's rate", Repeat(1.0 / 60.0, 1000), {}},
        {"just inside a quarter over", Repeat(1.24 / 60.0, 1000), {}},
        {"a slow GPU", Repeat(0.04, 1000), {judged}},
        {"a slow start only", slowStart, {}},
        {"stalls on a third of frames", hitches, {}},
        {"slow from a later run", lateSlow, {judged + FrameBudget::kWindow}},
    };
    for (const Case& c : cases) {
        FrameBudget budget;
        EXPECT_EQ(Feed(budget, c.periods), c.trips) << c.name;
        EXPECT_EQ(budget.behind(), !c.trips.empty()) << c.name;
    }
}

TEST(FrameBudgetTest, ReportsTheMedianPeriodOfTheRunJudged) {
    FrameBudget budget(30.0);
    Feed(budget, Repeat(0.05, 200));
    EXPECT_TRUE(budget.behind());
    EXPECT_NEAR(budget.medianPeriod(), 0.05, 1e-9);
    FrameBudget fine(30.0);
    Feed(fine, Repeat(1.0 / 30.0, 200));
    EXPECT_FALSE(fine.behind());
    EXPECT_EQ(fine.medianPeriod(), 0.0);
}

} // namespace
} // namespace tw
