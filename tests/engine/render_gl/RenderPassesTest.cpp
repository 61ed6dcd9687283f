/*
 * Feeds text settings through RenderPasses::Parse and checks which passes are drawn, which one is
 * counted, the fixed view scale, and whether a warning was written. The last test needs no
 * parsing: it sets a SceneTarget's options by hand and compares the sizes it derives from them.
 */
#include "engine/render/gl/RenderPasses.h"

#include "engine/render/gl/SceneTarget.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

TEST(RenderPassesTest, ReadsThePassesLeftOutAndTheOneCounted) {
    struct Case {
        const char* name;
        const char* skip;
        const char* overdraw;
        const char* drawn; // a letter per pass drawn: w l o p u
        int counted;       // the pass counted, -1 for none
        bool warns;
    };
    const Case cases[] = {
        {"unset: everything, nothing counted", nullptr, nullptr, "wlopu", -1, false},
        {"a list with a stray comma", "water,,particles", nullptr, "lou", -1, false},
        {"an unknown name is said and the rest still read", "land,sky", nullptr, "wopu", -1, true},
        {"one pass counted", "", "objects", "wlopu", int(RenderPass::Objects), false},
        {"a counted pass that is left out is not counted", "ui", "ui", "wlop", -1, true},
        {"an unknown counted pass", nullptr, "everything", "wlopu", -1, true},
    };
    // Indexed by the pass's number, so the letters must stay in the order of the RenderPass
    // values.
    const char letters[] = "wlopu";
    for (const Case& c : cases) {
        // A new string for each row, so one row's warning cannot be taken for the next one's.
        std::string warning;
        const RenderPasses p = RenderPasses::Parse(c.skip, c.overdraw, &warning);
        std::string drawn;
        for (int i = 0; i < RenderPasses::kCount; ++i)
            if (p.Draws(RenderPass(i))) drawn += letters[i];
        EXPECT_EQ(drawn, c.drawn) << c.name;
        EXPECT_EQ(p.counting(), c.counted >= 0) << c.name;
        if (c.counted >= 0) {
            EXPECT_TRUE(p.Counts(RenderPass(c.counted))) << c.name;
        }
        EXPECT_EQ(!warning.empty(), c.warns) << c.name << ": " << warning;
    }
}

TEST(RenderPassesTest, AFixedViewScaleIsTakenOnlyBetweenATenthAndOne) {
    // A scale of 0.0 stands for a refused text. "0.6x" is refused although it starts with a valid
    // number.
    const std::pair<const char*, double> cases[] = {{"0.6", 0.6}, {"1", 1.0},    {"0.05", 0.0},
                                                    {"1.5", 0.0}, {"half", 0.0}, {"0.6x", 0.0}};
    for (const auto& [text, scale] : cases) {
        std::string warning;
        EXPECT_DOUBLE_EQ(RenderPasses::Parse(nullptr, nullptr, &warning, text).fixedScale(), scale) << text;
        EXPECT_EQ(warning.empty(), scale > 0.0) << text;
    }
}

TEST(SceneTargetSizeTest, TheViewTakesTheSmallerOfItsScaleAndThePixelBudget) {
    SceneTarget target;
    target.options.maxPixels = 1280 * 720;
    EXPECT_EQ(target.SizeFor({540, 960}), glm::ivec2(540, 960));
    target.options.scale = 0.6;
    EXPECT_EQ(target.SizeFor({540, 960}), glm::ivec2(324, 576));
    target.options.scale = 1.0;
    // The budget is 921600 pixels and the view has 2073600, a ratio of 4/9. The scale applies to
    // each side, so it is the square root, 2/3.
    EXPECT_NEAR(target.ScaleFor({1080, 1920}), 2.0 / 3.0, 1e-9); // the budget's share
    target.options.scale = 0.6;
    // Here 0.6 is below the budget's 2/3, so it wins: 1080 * 0.6 = 648.
    EXPECT_EQ(target.SizeFor({1080, 1920}), glm::ivec2(648, 1152));
}

} // namespace
} // namespace tw
