/*
 * Lays out text with a real font and checks line breaks, alignment, decoding of damaged UTF-8, and
 * how the glyph and font caches behave when they run full. The fixture opens an offscreen window
 * for a GL context, then builds an atlas and a font cache on top of it. Tests either call Build
 * and read the placed glyphs back from the shared layout, or ask the cache for glyphs directly.
 * Expected widths are measured from the font at run time, because the font is whichever one the
 * locator finds.
 */
#include "engine/platform/Window.h"
#include "engine/render/gl/FontCache.h"
#include "engine/render/gl/FontLocator.h"
#include "engine/render/gl/TextLayout.h"
#include "engine/render/gl/TextureAtlas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

namespace tw {
namespace {

class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        WindowOptions o;
        o.offscreen = true;
        std::string error;
        window = Window::Create(o, &error);
        // The skip leaves SetUp here and the test body does not run. TearDown still does, and
        // resetting the empty pointers is harmless.
        if (!window) GTEST_SKIP() << "no GL context can be created here: " << error;
        atlas = std::make_unique<TextureAtlas>(512, 2);
        fonts = std::make_unique<FontCache>(*atlas);
        FontFace face;
        ASSERT_TRUE(FontLocator::Find(&face, &error)) << error;
        ASSERT_TRUE(fonts->Open(face, &error)) << error;
    }
    // Reverse order of creation: the cache was built on the atlas, and the atlas was made under
    // the window's GL context.
    void TearDown() override {
        fonts.reset();
        atlas.reset();
        window.reset();
    }
    // The glyphs' x positions by line (lines told apart by their y).
    std::map<int, std::vector<float>> Lines() const {
        std::map<int, std::vector<float>> lines;
        // Taking off the glyph's own vertical offset leaves a y shared by its whole line, and
        // adding 0.5 rounds it. Since y grows downwards, the map's first entry is the top line.
        for (const PlacedGlyph& g : layout.glyphs()) lines[int(g.y - float(g.glyph->offsetY) + 0.5f)].push_back(g.x);
        return lines;
    }
    // Overwrites the shared layout, so call it before the Build whose glyphs a test wants to read.
    float Width(std::string_view s) {
        layout.Build(*fonts, s, 32, false, 1.0f, TextAlign::UpperLeft, 10000, 100, false);
        return layout.blockWidth();
    }

    std::unique_ptr<Window> window;
    std::unique_ptr<TextureAtlas> atlas;
    std::unique_ptr<FontCache> fonts;
    TextLayout layout;
};

TEST_F(TextLayoutTest, BreaksAtNewlinesWordsAndBetweenChineseCharacters) {
    struct Case {
        std::string text;
        float boxWidth;
        int lines;
    };
    const float hello = Width("Hello"), ni = Width("你");
    // Box widths are multiples of measured text. A box of 2.5 characters holds two, so six
    // characters make three lines.
    const Case cases[] = {
        {"Hello world", 10000, 1},          {"Hello world", hello * 1.5f, 2}, // at the space
        {"Hello\nworld\n\nbye", 10000, 4},                                    // every newline, an empty line too
        {"你好世界你好", ni * 2.5f, 3},                                       // between any two characters
        {"Supercalifragilistic", hello, 4},                                   // a word longer than the line is cut
    };
    for (const auto& c : cases) {
        layout.Build(*fonts, c.text, 32, false, 1.0f, TextAlign::UpperLeft, c.boxWidth, 400, true);
        EXPECT_EQ(layout.lineCount(), c.lines) << c.text;
        EXPECT_LE(layout.blockWidth(), std::max(c.boxWidth, ni)) << c.text;
    }
}

TEST_F(TextLayoutTest, ClosingPunctuationNeverStartsALine) {
    const float ni = Width("你");
    // Two characters fit a line; "，" would start the second one.
    layout.Build(*fonts, "你好，世界", 32, false, 1.0f, TextAlign::UpperLeft, ni * 2.2f, 400, true);
    auto lines = Lines();
    ASSERT_GE(lines.size(), 2u);
    // Only 你 is left on the top line, although 你好 would fit in a box 2.2 characters wide.
    EXPECT_EQ(lines.begin()->second.size(), 1u) << "好 moves down with its comma";
}

TEST_F(TextLayoutTest, AlignsLinesAndTheBlock) {
    const float box = 400, boxH = 300;
    layout.Build(*fonts, "Hi", 32, false, 1.0f, TextAlign::UpperRight, box, boxH, true);
    float right = 0;
    for (const PlacedGlyph& g : layout.glyphs()) right = std::max(right, g.x + float(g.glyph->region.width));
    EXPECT_NEAR(right, box, 4.0f);

    layout.Build(*fonts, "Hi", 32, false, 1.0f, TextAlign::MiddleCenter, box, boxH, true);
    float top = 1e9f, bottom = 0, left = 1e9f, rightC = 0;
    for (const PlacedGlyph& g : layout.glyphs()) {
        top = std::min(top, g.y);
        bottom = std::max(bottom, g.y + float(g.glyph->region.height));
        left = std::min(left, g.x);
        rightC = std::max(rightC, g.x + float(g.glyph->region.width));
    }
    EXPECT_NEAR((left + rightC) * 0.5f, box * 0.5f, 3.0f);
    // "Hi" has no descenders, so its glyphs need not sit at the middle of the line's full height;
    // the slack is wider than for x.
    EXPECT_NEAR((top + bottom) * 0.5f, boxH * 0.5f, 8.0f);

    layout.Build(*fonts, "Hi\nHi", 32, false, 1.0f, TextAlign::LowerLeft, box, boxH, true);
    float lowest = 0;
    for (const PlacedGlyph& g : layout.glyphs()) lowest = std::max(lowest, g.y + float(g.glyph->region.height));
    EXPECT_LE(lowest, boxH);
    EXPECT_GT(lowest, boxH - 16.0f);
}

TEST_F(TextLayoutTest, MalformedUtf8BecomesReplacementCharacters) {
    std::vector<uint32_t> cps;
    // The literal is split because "\xBDb" would be read as one longer hex escape. E4 opens a
    // three-byte sequence that stops after BD, and each of the two bytes gives its own U+FFFD.
    TextLayout::Decode(std::string("a\xE4\xBD") + "b\xFF", cps);
    EXPECT_EQ(cps, (std::vector<uint32_t>{'a', 0xFFFD, 0xFFFD, 'b', 0xFFFD}));
    TextLayout::Decode("你好", cps);
    EXPECT_EQ(cps, (std::vector<uint32_t>{0x4F60, 0x597D}));
}

TEST_F(TextLayoutTest, AFullAtlasIsReportedNotDrawnBlankSilently) {
    // A tiny atlas of two 512 pages fills with large Chinese glyphs.
    int drawn = 0;
    // At 120 pixels a 512 page holds roughly four by four glyphs, so the loop ends on overflow
    // long before 200.
    for (uint32_t cp = 0x4E00; cp < 0x4E00 + 200 && !fonts->overflowed(); ++cp)
        drawn += fonts->Get(cp, 120, false) != nullptr;
    EXPECT_TRUE(fonts->overflowed());
    EXPECT_GT(drawn, 10);
    // Both calls are needed: the first frees the pages, the second drops the cached glyphs whose
    // regions lay in them.
    atlas->Reset();
    fonts->ClearGlyphs();
    EXPECT_FALSE(fonts->overflowed());
    EXPECT_NE(fonts->Get(0x4F60, 120, false), nullptr);
}

// A text whose size a tween sweeps through opens a font per size; only the latest few stay open,
// and a size whose font was closed comes back the same.
TEST_F(TextLayoutTest, SweepingThroughSizesKeepsOnlyAFewFontsOpen) {
    const FontMetrics before = fonts->Metrics(12, false);
    auto width12 = [&] {
        // "AV" and "To" are pairs that fonts often kern, so the width would also show a change in
        // kerning.
        layout.Build(*fonts, "AV To", 12, false, 1.0f, TextAlign::UpperLeft, 10000, 100, false);
        return layout.blockWidth();
    };
    const float wide = width12();
    const Glyph* g12 = fonts->Get('A', 12, false);
    ASSERT_NE(g12, nullptr);
    const int advance12 = g12->advance;
    for (int px = 13; px <= 40; ++px) {
        ASSERT_NE(fonts->Get('A', px, px % 2 == 0), nullptr) << px;
        EXPECT_LE(fonts->openFonts(), FontCache::kOpenFonts) << px;
    }
    const FontMetrics after = fonts->Metrics(12, false);
    EXPECT_EQ(after.height, before.height);
    EXPECT_EQ(after.lineSkip, before.lineSkip);
    EXPECT_EQ(fonts->Get('A', 12, false)->advance, advance12);
    EXPECT_EQ(width12(), wide); // laid out again without opening anything
    // A glyph not rendered yet at a closed size opens it again, as a fresh cache would.
    FontCache fresh(*atlas);
    FontFace face;
    std::string error;
    ASSERT_TRUE(FontLocator::Find(&face, &error) && fresh.Open(face, &error)) << error;
    // No earlier step asked for a 'W', so this glyph cannot come from the cache and needs the font
    // of size 12 again.
    const Glyph* reopened = fonts->Get('W', 12, false);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->advance, fresh.Get('W', 12, false)->advance);
    EXPECT_LE(fonts->openFonts(), FontCache::kOpenFonts);
}

} // namespace
} // namespace tw
