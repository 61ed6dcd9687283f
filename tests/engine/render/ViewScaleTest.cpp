/*
 * Checks the choice of render scale from a frame's work time and the display interval, first as
 * single decisions from a table, then as a loop that feeds each answer back in.
 */
#include "engine/render/ViewScale.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

TEST(ViewScaleTest, StepsDownWhenBehindAndUpOnlyWhenThePredictedWorkLeavesRoom) {
    constexpr double display = 1.0 / 60.0;
    struct Case {
        const char* name;
        // busyShare is work as a share of the display interval: 0.9 means 15 ms at 60 Hz.
        double scale, busyShare, next;
    };
    // The 1.36 is (0.7 / 0.6) squared, the growth in pixels over that step: 0.55 would become
    // about 0.75.
    const Case cases[] = {
        {"full size, work over the bound: one step down", 1.0, 0.9, 0.9},
        {"at the floor it stays however far behind", 0.6, 1.5, 0.6},
        {"off the ladder (the pixel budget's 0.667) steps from its nearest step", 0.667, 0.95, 0.6},
        {"little work at the floor: up a step (0.3 x 1.36 is under 0.7)", 0.6, 0.3, 0.7},
        {"a step up would go past the room (0.55 x 1.36): stays", 0.6, 0.55, 0.6},
        {"between the bounds: stays, no going to and fro", 0.8, 0.8, 0.8},
        {"full size never goes over the window", 1.0, 0.1, 1.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ViewScale::Next(c.scale, c.busyShare * display, display), c.next, 1e-9) << c.name;
}

TEST(ViewScaleTest, AFillBoundFrameSettlesWhereItKeepsToTheDisplay) {
    // Work of 4 ms plus 20 ms at full size that goes with the pixels: settles at the step under
    // the bound and stays there.
    constexpr double display = 1.0 / 60.0;
    double scale = 1.0;
    // Work follows the square of the scale: 13.8 ms at 0.7, but 16.8 ms at 0.8, longer than the
    // 16.7 ms interval.
    for (int i = 0; i < 20; ++i) scale = ViewScale::Next(scale, 0.004 + 0.020 * scale * scale, display);
    EXPECT_NEAR(scale, 0.7, 1e-9);
    EXPECT_LE(0.004 + 0.020 * scale * scale, ViewScale::kBehind * display);
}

} // namespace
} // namespace tw
