/*
 * Pins Evaluate to worked values between the ends of each curve, and to exact results at the ends
 * and outside them.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tw {
namespace {

struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

TEST(Ease, KnownPoints) {
    const float back = -0.0996818f; // (0.5^2 * ((s + 1) * 0.5 - s)) / 2, s = 1.70158 * 1.525
    const EaseCase cases[] = {
        {Ease::Linear, 0.5f, 0.5f},
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::OutQuad, 0.25f, 0.4375f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::OutQuint, 0.25f, 0.7626953f},
        {Ease::OutCirc, 0.5f, 0.8660254f},
        {Ease::OutCirc, 0.25f, 0.6614378f},
        {Ease::InOutCubic, 0.5f, 0.5f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::InOutBack, 0.25f, back},
        {Ease::InOutBack, 0.75f, 1.0f - back},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 0.25f, 0.47265625f},
        {Ease::OutBounce, 0.9f, 0.988125f},
    };
    // The tolerance absorbs float rounding in the curves, since the expected values are rounded
    // too. OutQuad at 0.25, for example, is 1 - 0.75^2 = 0.4375.
    for (const EaseCase& c : cases)
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f) << "ease " << int(c.ease) << " at " << c.t;
}

TEST(Ease, EndsAreExactAndOutsideIsClamped) {
    for (Ease e : {Ease::Linear, Ease::OutQuad, Ease::OutQuint, Ease::OutCirc, Ease::InOutCubic, Ease::InOutBack,
                   Ease::OutBounce}) {
        // The ends are compared exactly, because a tween has to land on its end value and not a
        // hair beside it.
        EXPECT_EQ(Evaluate(e, 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(e, 1.0f), 1.0f);
        EXPECT_EQ(Evaluate(e, -3.0f), 0.0f);
        EXPECT_EQ(Evaluate(e, 7.0f), 1.0f);
        // NaN has to come out as 0. A plain std::clamp would hand it straight back, as its
        // comparisons with NaN are false.
        EXPECT_EQ(Evaluate(e, std::nanf("")), 0.0f);
    }
}

} // namespace
} // namespace tw
