#include "engine/input/DeviceTilt.h"

#include <gtest/gtest.h>

#include <limits>

namespace tw {
namespace {

constexpr double kG = DeviceTilt::kStandardGravity;

// The phone's right edge down by 30°: the reading on the device's x is -g·sin 30°, whichever way
// the screen is turned; the screen's right must read positive x once turned.
TEST(DeviceTiltTest, TurnsDeviceAxesToTheScreenForEachAngle) {
    struct Case {
        int angle;
        glm::dvec3 reading; // m/s², device axes, the screen's right edge 30° down
    };
    const Case cases[] = {
        {0, {-0.5 * kG, 0.0, 0.866 * kG}},   {90, {0.0, 0.5 * kG, 0.866 * kG}},  {-90, {0.0, -0.5 * kG, 0.866 * kG}},
        {270, {0.0, -0.5 * kG, 0.866 * kG}}, {180, {0.5 * kG, 0.0, 0.866 * kG}}, {450, {0.0, 0.5 * kG, 0.866 * kG}},
    };
    for (const Case& c : cases) {
        auto g = DeviceTilt::FromSensor(c.reading, c.angle);
        ASSERT_TRUE(g) << c.angle;
        EXPECT_NEAR(g->x, 0.5f, 1e-5f) << c.angle;
        EXPECT_NEAR(g->y, 0.0f, 1e-5f) << c.angle;
        EXPECT_NEAR(g->z, -0.866f, 1e-5f) << "face up reads -1 g on z; angle " << c.angle;
    }
}

TEST(DeviceTiltTest, AnAngleThatIsNotAQuarterTurnLeavesTheAxes) {
    auto g = DeviceTilt::FromSensor({-kG, 2.0 * kG, 0.0}, 45);
    ASSERT_TRUE(g);
    EXPECT_NEAR(g->x, 1.0f, 1e-5f);
    EXPECT_NEAR(g->y, -2.0f, 1e-5f);
}

TEST(DeviceTiltTest, AReadingThatIsNotANumberIsNone) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    for (glm::dvec3 v : {glm::dvec3(nan, 0, 0), glm::dvec3(0, inf, 0), glm::dvec3(0, 0, -inf)})
        EXPECT_FALSE(DeviceTilt::FromSensor(v, 0));
}

} // namespace
} // namespace tw
