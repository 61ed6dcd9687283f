#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpritePainter.h"
#include "engine/render/TextureLibrary.h"
#include "engine/render/UISprites.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace tw {
namespace {

int Alpha(const PixelImage& img, int x, int y) { return img.at(x, y)[3]; }

// A clip limits painting to its rectangle: inside it the picture is what it would be without the
// clip, outside it nothing is painted.
TEST(SpritePainterTest, AClipPaintsOnlyInsideItsRectangle) {
    // The disc spans 12 to 52 on both axes, so the clip below cuts its left, right and top.
    auto disc = [](glm::vec2 q) { return SpritePainter::Circle(q, {32, 32}, 20); };
    SpritePainter whole(64, 64), clipped(64, 64);
    whole.Fill(disc, glm::vec4(1.0f));
    clipped.SetClip(20, 10, 44, 70); // the bottom edge lies outside the picture
    clipped.Fill(disc, glm::vec4(1.0f));
    PixelImage a = whole.Finish(), b = clipped.Finish();
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            bool inside = x >= 20 && x < 44 && y >= 10;
            ASSERT_EQ(Alpha(b, x, y), inside ? Alpha(a, x, y) : 0) << x << "," << y;
        }
    clipped.ClearClip();
    clipped.Fill(disc, glm::vec4(1.0f));
    // Texel (14, 32) lies about 17.5 from the centre: inside the disc, but left of the old clip at
    // 20. Texels within that clip have now been painted twice, so their soft rim could differ from
    // the single fill.
    EXPECT_EQ(Alpha(clipped.Finish(), 14, 32), Alpha(a, 14, 32));
}

TEST(UIKitTest, EveryKitSpriteIsPaintedWithBordersInside) {
    ASSERT_GE(SpriteLibrary::KitNames().size(), 30u);
    for (const std::string& name : SpriteLibrary::KitNames()) {
        const Sprite* s = SpriteLibrary::Find(name);
        ASSERT_NE(s, nullptr) << name;
        ASSERT_GT(s->image.width, 0) << name;
        ASSERT_EQ(s->image.rgba.size(), size_t(s->image.width) * size_t(s->image.height) * 4) << name;
        int visible = 0;
        // Byte 3 of each texel is alpha; the threshold of 100 keeps a faint shadow from passing as
        // a picture.
        for (size_t i = 3; i < s->image.rgba.size(); i += 4) visible += s->image.rgba[i] > 100;
        EXPECT_GT(visible, 0) << name << " is blank";
        // Opposite borders together may not exceed the picture, or slicing would leave a middle of
        // negative size.
        EXPECT_LE(s->border.x + s->border.z, float(s->image.width)) << name;
        EXPECT_LE(s->border.y + s->border.w, float(s->image.height)) << name;
        EXPECT_EQ(SpriteLibrary::Find(name), s) << "painted once";
    }
    EXPECT_EQ(SpriteLibrary::Find("no_such_sprite"), nullptr);
}

TEST(UIKitTest, PanelIsARoundedWhiteCardWithASoftShadow) {
    const PixelImage& p = SpriteLibrary::Find(sprites::Panel)->image;
    const uint8_t* centre = p.at(p.width / 2, p.height / 2);
    EXPECT_GT(centre[0], 235);
    EXPECT_EQ(Alpha(p, p.width / 2, p.height / 2), 255);
    EXPECT_LT(Alpha(p, 14, 14), 40) << "the corner is rounded off";
    // Both rows are the fifth from their edge: at height 100, rows 95 and 4.
    int below = Alpha(p, p.width / 2, p.height - 5), above = Alpha(p, p.width / 2, 4);
    EXPECT_GT(below, 0) << "shadow under the card";
    EXPECT_GT(below, above) << "the shadow falls downwards";
    EXPECT_GT(SpriteLibrary::Find(sprites::Panel)->border.x, 40.0f);
}

TEST(UIKitTest, RegisteredSpritesReplaceAndBumpTheVersion) {
    PixelImage img;
    img.width = img.height = 2;
    img.rgba.assign(16, 255);
    SpriteLibrary::Register("avatar", img);
    const Sprite* s = SpriteLibrary::Find("avatar");
    ASSERT_NE(s, nullptr);
    // Copied now, because s points at the live entry that the second registration changes.
    uint64_t v = s->version;
    img.width = 1;
    img.rgba.resize(4);
    SpriteLibrary::Register("avatar", img, {0, 0, 0, 0});
    // Replacing keeps the entry's address, so held pointers stay good and only the version tells
    // of new pixels.
    EXPECT_EQ(SpriteLibrary::Find("avatar"), s);
    EXPECT_GT(s->version, v);
    EXPECT_EQ(s->image.width, 1);
}

// What can be painted again gives its pixels up and gets the same ones back; a picture registered
// as it is (one the host sent) cannot be painted again and keeps them.
TEST(SpriteLibraryTest, LetsGoOnlyOfPixelsItCanPaintAgain) {
    EXPECT_TRUE(SpriteLibrary::Has(sprites::ButtonGrey));
    EXPECT_FALSE(SpriteLibrary::Has("no_such_sprite"));
    EXPECT_EQ(SpriteLibrary::Pixels("no_such_sprite"), nullptr);
    // Nothing to compare: the call just has to return for an unknown name.
    SpriteLibrary::LetGoPixels("no_such_sprite");

    static int painted; // the library keeps the painter for the life of the process
    // Starts the count afresh if the test is repeated in one process.
    painted = 0;
    SpriteLibrary::RegisterPainter("test_painted", [] {
        ++painted;
        SpritePainter p(40, 20);
        p.Fill([](glm::vec2 q) { return SpritePainter::Circle(q, {20, 10}, 8); }, glm::vec4(1.0f));
        return p.Finish();
    });
    PixelImage picture;
    picture.width = picture.height = 2;
    picture.rgba.assign(16, 200);
    SpriteLibrary::Register("test_picture", picture);

    for (const char* name : {sprites::Panel, "test_painted"}) {
        const Sprite* s = SpriteLibrary::Find(name);
        ASSERT_NE(s, nullptr) << name;
        // A copy, not a reference: letting go empties the very vector it came from.
        const std::vector<uint8_t> first = s->image.rgba;
        const int width = s->image.width;
        SpriteLibrary::LetGoPixels(name);
        EXPECT_TRUE(s->image.rgba.empty()) << name;
        EXPECT_EQ(s->image.width, width) << name; // the size stays for layout
        const PixelImage* again = SpriteLibrary::Pixels(name);
        ASSERT_EQ(again, &s->image) << name;
        EXPECT_EQ(again->rgba, first) << name;
    }
    // One painting for the first lookup, one for the pixels asked for after letting go.
    EXPECT_EQ(painted, 2);
    SpriteLibrary::LetGoPixels("test_picture");
    EXPECT_EQ(SpriteLibrary::Pixels("test_picture")->rgba, picture.rgba);
}

// A painter registered with its size paints nothing until its pixels are first needed (a start
// screen's picture, after the first frame); a painter that then paints another size leaves it blank.
TEST(SpriteLibraryTest, PaintsASizedPainterWhenFirstNeeded) {
    static int painted; // the library keeps the painter for the life of the process
    painted = 0;
    auto paint = [](int w, int h) {
        ++painted;
        SpritePainter p(w, h);
        p.Fill([](glm::vec2) { return -1.0f; }, glm::vec4(1.0f));
        return p.Finish();
    };
    SpriteLibrary::RegisterPainter("test_sized", [paint] { return paint(6, 4); }, 6, 4, {1, 1, 1, 1});
    SpriteLibrary::RegisterPainter(
        "test_missized", [paint] { return paint(5, 5); }, 6, 4);
    const Sprite* s = SpriteLibrary::Find("test_sized");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(painted, 0);
    EXPECT_EQ(s->image.width, 6);
    EXPECT_EQ(s->image.height, 4);
    EXPECT_EQ(s->border, glm::vec4(1.0f));
    EXPECT_TRUE(s->image.rgba.empty());
    ASSERT_EQ(SpriteLibrary::Pixels("test_sized"), &s->image);
    EXPECT_EQ(s->image.rgba.size(), size_t(6 * 4 * 4));
    SpriteLibrary::Pixels("test_sized");
    EXPECT_EQ(painted, 1); // kept once painted
    EXPECT_TRUE(SpriteLibrary::Pixels("test_missized")->rgba.empty());
}

TEST(TextureLibraryTest, WaterAndLavaTileSeamlessly) {
    for (const char* name : {"Water", "Lava"}) {
        const Texture* t = TextureLibrary::Find(name);
        ASSERT_NE(t, nullptr) << name;
        EXPECT_TRUE(t->repeat);
        const PixelImage& img = t->image;
        // Across the wrap the step is no bigger than between ordinary neighbours.
        long wrap = 0, inner = 0;
        for (int y = 0; y < img.height; ++y)
            for (int k = 0; k < 3; ++k) {
                wrap += std::abs(int(img.at(0, y)[k]) - int(img.at(img.width - 1, y)[k]));
                inner += std::abs(int(img.at(1, y)[k]) - int(img.at(0, y)[k]));
            }
        // The height adds a slack of one level per row, so a nearly flat picture can pass: with 64
        // rows and an inner sum of 100, the wrap must stay under 364.
        EXPECT_LT(wrap, inner * 3 + img.height) << name;
    }
    EXPECT_NE(TextureLibrary::Find("Particle"), nullptr);
    EXPECT_EQ(TextureLibrary::Find("Bricks"), nullptr);
}

} // namespace
} // namespace tw
