#include "engine/render/ParticleOutline.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tw {
namespace {

bool Inside(const ParticleOutline& o, glm::vec2 p) {
    for (int i = 0; i < o.size(); ++i) {
        glm::vec2 a = o.begin()[i], b = o.begin()[(i + 1) % o.size()];
        if ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) < -1e-5f) return false;
    }
    return true;
}

// The outline holds the circle (within the square and the kept half-plane), stays in the square,
// and saves the area it should.
TEST(ParticleOutlineTest, HoldsTheCircleInsideTheSquareAndTheKeptSide) {
    struct Case {
        float radius;
        glm::vec3 keep;
        float area; // expected, 0: empty
    };
    const float octagon = 8.0f * std::tan(0.3926991f); // × radius²
    const Case cases[] = {
        {0.3f, {0, 0, 1}, octagon * 0.09f},            // an octagon well inside
        {0.45f, {0, -1, 0.5f}, octagon * 0.2025f / 2}, // its upper half (v <= 0.5)
        {0.6f, {0, 0, 1}, 0.0f},                       // cut by the square: checked below
        {0.75f, {0, 0, 1}, 1.0f},                      // the whole square
        {0.0f, {0, 0, 1}, 0.0f},                       // nothing visible
        {0.4f, {0, 0, -1}, 0.0f},                      // all below the surface
        {0.4f, {0, 1, -0.95f}, 0.0f},                  // kept side misses the octagon
    };
    for (const Case& c : cases) {
        ParticleOutline o;
        o.Fit(c.radius, c.keep);
        SCOPED_TRACE(testing::Message() << "radius " << c.radius << " keep " << c.keep.x << "," << c.keep.y << ","
                                        << c.keep.z);
        ASSERT_LE(o.size(), ParticleOutline::kMaxPoints);
        for (glm::vec2 p : o) {
            EXPECT_GE(p.x, -1e-6f);
            EXPECT_LE(p.x, 1.0f + 1e-6f);
            EXPECT_GE(p.y, -1e-6f);
            EXPECT_LE(p.y, 1.0f + 1e-6f);
        }
        if (c.radius == 0.6f) {
            EXPECT_LT(o.Area(), 1.0f);
            EXPECT_GT(o.Area(), 3.14159f * 0.25f);
        } else if (c.area == 0.0f) {
            EXPECT_TRUE(o.empty());
        } else {
            EXPECT_NEAR(o.Area(), c.area, 1e-4f);
        }
        for (int i = 0; i <= 40; ++i)
            for (int j = 0; j <= 40; ++j) {
                glm::vec2 p{i / 40.0f, j / 40.0f};
                const bool kept = c.keep.x * p.x + c.keep.y * p.y + c.keep.z >= 0.0f;
                if (kept && glm::length(p - 0.5f) <= c.radius) {
                    ASSERT_TRUE(Inside(o, p)) << p.x << "," << p.y;
                }
            }
    }
}

} // namespace
} // namespace tw
