#include "engine/render/SpriteFootprint.h"
#include "engine/render/TextureLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace tw {
namespace {

PixelImage Blank(int w, int h) {
    PixelImage img;
    img.width = w;
    img.height = h;
    img.rgba.assign(size_t(w) * size_t(h) * 4, 0);
    return img;
}

// A soft dot: outside the radius given for an alpha, no texel of the picture reaches it, at full
// size or from a coarser level; the radius shrinks as the alpha asked for grows.
TEST(SpriteFootprintTest, NoTexelPastTheRadiusReachesItsAlpha) {
    const PixelImage& dot = TextureLibrary::Find("Particle")->image;
    SpriteFootprint fp(dot);
    EXPECT_EQ(fp.levels(), 7); // 64 down to 1
    EXPECT_EQ(fp.texels(), 64);
    int brightest = 0;
    for (size_t i = 3; i < dot.rgba.size(); i += 4) brightest = std::max(brightest, int(dot.rgba[i]));
    EXPECT_EQ(fp.MaxAlpha(0), brightest);
    EXPECT_LT(fp.Radius(brightest + 1, 0), 0.0f);
    float last = 1.0f;
    for (int alpha : {1, 3, 10, 40, 120, 240}) {
        const float r = fp.Radius(alpha, 0);
        ASSERT_GT(r, 0.0f) << alpha;
        EXPECT_LE(r, last) << alpha;
        EXPECT_GE(fp.Radius(alpha, 2), r) << "a coarser level reads farther out";
        last = r;
        for (int y = 0; y < dot.height; ++y)
            for (int x = 0; x < dot.width; ++x)
                if (dot.at(x, y)[3] >= alpha) {
                    ASSERT_LT(std::hypot((x + 0.5f) / 64 - 0.5f, (y + 0.5f) / 64 - 0.5f), r) << alpha;
                }
    }
    EXPECT_LT(fp.Radius(3, 0), 0.49f) << "the faint rim is left out";
    EXPECT_GE(fp.Radius(0, 0), 0.7072f) << "alpha 0: the whole quad";
}

// One opaque texel off centre in an 8×8 picture: its reach is its distance and one texel's
// diagonal; above its alpha nothing shows; an empty picture shows nowhere.
TEST(SpriteFootprintTest, OneTexelAndAnEmptyPicture) {
    PixelImage img = Blank(8, 8);
    img.at(6, 4)[3] = 200;
    SpriteFootprint fp(img);
    const float expected = std::hypot(6.5f / 8 - 0.5f, 4.5f / 8 - 0.5f) + std::sqrt(2.0f) / 8;
    EXPECT_NEAR(fp.Radius(1, 0), expected, 1e-5f);
    EXPECT_NEAR(fp.Radius(200, 0), expected, 1e-5f);
    EXPECT_LT(fp.Radius(201, 0), 0.0f);
    EXPECT_EQ(fp.MaxAlpha(0), 200);
    EXPECT_GT(fp.Radius(1, 1), expected) << "level 1 holds it in a texel twice the size";

    SpriteFootprint none(Blank(8, 8));
    EXPECT_EQ(none.MaxAlpha(3), 0);
    EXPECT_LT(none.Radius(1, 0), 0.0f);
    SpriteFootprint broken(PixelImage{});
    EXPECT_EQ(broken.MaxAlpha(0), 0);
}

} // namespace
} // namespace tw
