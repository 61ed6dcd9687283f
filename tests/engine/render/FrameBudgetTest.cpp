#include "engine/render/FrameBudget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tw {
namespace {

// Feeds frames of the given periods (seconds) from t = 0; returns each verdict that was not None
// as "frame:K" or "frame:B" (frames counted from 1).
std::vector<std::string> Feed(FrameBudget& budget, const std::vector<double>& periods) {
    std::vector<std::string> verdicts;
    double t = 0.0;
    budget.Judge(t);
    for (size_t i = 0; i < periods.size(); ++i) {
        t += periods[i];
        FrameBudget::Verdict v = budget.Judge(t);
        if (v != FrameBudget::Verdict::None)
            verdicts.push_back(std::to_string(i + 1) + (v == FrameBudget::Verdict::Behind ? ":B" : ":K"));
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
    std::vector<double> slowStart = Repeat(1.0, 30); // loading: never judged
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

TEST(FrameBudgetTest, ReportsTheMedianPeriodOfTheLastRun) {
    FrameBudget budget(30.0);
    EXPECT_EQ(budget.medianPeriod(), 0.0);
    Feed(budget, Repeat(0.05, 90));
    EXPECT_NEAR(budget.medianPeriod(), 0.05, 1e-9);
}

} // namespace
} // namespace tw
