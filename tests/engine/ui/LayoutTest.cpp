/*
 * Checks how canvas units become screen pixels: first the canvas scale for a screen size, then the
 * rects that anchors, pivots, offsets, scale and rotation produce from it. Layout works with y
 * upwards, while ScreenRect reports pixels from the top left, so a positive y offset makes the
 * expected y smaller. Screen's size is shared state that many tests change, and rects are laid out
 * again by ui.Layout or world.Step before they are read. On the 540x960 screen one canvas unit is
 * half a pixel.
 */
#include "UITestSupport.h"

#include <functional>

namespace tw {
namespace {

using test::UIWorld;
using LayoutTest = UIWorld;

// Compares with a tolerance because scale and rotation leave small float errors; the label tells
// which case failed.
void ExpectRect(const Rect& got, const Rect& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
    EXPECT_NEAR(got.width, want.width, 1e-3f) << what;
    EXPECT_NEAR(got.height, want.height, 1e-3f) << what;
}

// With a match of 0.5 the scale is halfway between the logs of the two ratios, which is the square
// root of their product. For 1080x2400 the ratios are 1 and 1.25, so the scale is 1.1180340 and
// the canvas is 1080 / 1.118 = 966 units wide.
TEST(CanvasScale, FollowsTheScreen) {
    struct Case {
        glm::vec2 screen;
        float scale;
        glm::vec2 size;
    } cases[] = {
        {{540, 960}, 0.5f, {1080, 1920}},
        {{1080, 1920}, 1.0f, {1080, 1920}},
        {{1920, 1080}, 1.0f, {1920, 1080}}, // landscape: the two logs cancel out
        {{1080, 2400}, 1.1180340f, {965.981f, 2146.625f}},
    };
    for (const Case& c : cases) {
        float s = Canvas::ScaleFactor({1080, 1920}, 0.5f, c.screen);
        EXPECT_NEAR(s, c.scale, 1e-5f) << c.screen.x << "x" << c.screen.y;
        EXPECT_NEAR(c.screen.x / s, c.size.x, 0.01f);
        EXPECT_NEAR(c.screen.y / s, c.size.y, 0.01f);
    }
    EXPECT_NEAR(Canvas::ScaleFactor({1080, 1920}, 0.0f, {540, 1920}), 0.5f, 1e-6f); // match width
    EXPECT_NEAR(Canvas::ScaleFactor({1080, 1920}, 1.0f, {540, 1920}), 1.0f, 1e-6f); // match height
}

// Expand keeps the whole reference area on screen at its own proportions: a box laid out for the
// 1080x1920 reference at its top edge stays inside the window and square at any window shape.
TEST_F(LayoutTest, ExpandKeepsTheReferenceAreaOnScreenAtAnyWindowShape) {
    struct Case {
        glm::ivec2 screen;
        float scale;
        glm::vec2 size; // canvas units
    } cases[] = {
        {{540, 960}, 0.5f, {1080, 1920}},        {{800, 600}, 0.3125f, {2560, 1920}},
        {{1280, 720}, 0.375f, {3413.33f, 1920}}, {{1080, 2400}, 1.0f, {1080, 2400}},
        {{768, 1024}, 0.5333333f, {1440, 1920}}, {{400, 1600}, 0.3703704f, {1080, 4320}},
    };
    GameObject& canvasObj = MakeCanvas();
    Canvas& canvas = *canvasObj.GetComponent<Canvas>();
    canvas.screenMatchMode = Canvas::ScreenMatchMode::Expand;
    // 200x200 touching the reference area's top edge, right of the centre.
    GameObject& box = MakeBox("Box", canvasObj, {200, 200}, {400, 860});
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y);
        Screen::SetSize(c.screen.x, c.screen.y);
        ui.Layout();
        EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-5f) << what;
        EXPECT_NEAR(canvas.size().x, c.size.x, 0.01f) << what;
        EXPECT_NEAR(canvas.size().y, c.size.y, 0.01f) << what;
        Rect r = box.GetComponent<RectTransform>()->ScreenRect();
        // At 800x600 the top edge lands at 300 - 960 * 0.3125 = 0, so the tolerance is needed even
        // where the box fits.
        EXPECT_GE(r.y, -1e-3f) << what;
        EXPECT_LE(r.x + r.width, float(c.screen.x) + 1e-3f) << what;
        EXPECT_NEAR(r.width, r.height, 1e-3f) << what;
    }
    // Following the width and height halfway instead cuts the top off in a landscape window.
    canvas.screenMatchMode = Canvas::ScreenMatchMode::MatchWidthOrHeight;
    Screen::SetSize(800, 600);
    ui.Layout();
    // Here the scale is the root of 0.741 * 0.3125, about 0.481, which leaves only some 623 units
    // above the centre for an edge at 960.
    EXPECT_LT(box.GetComponent<RectTransform>()->ScreenRect().y, 0.0f);
}

// A landscape reference takes over only in a window wider than tall; portrait and square windows
// keep the portrait reference.
TEST_F(LayoutTest, ExpandFitsTheLandscapeReferenceOnlyInALandscapeWindow) {
    struct Case {
        glm::ivec2 screen;
        float scale;
    } cases[] = {
        {{960, 540}, 0.4f},    {{2400, 1080}, 0.8f}, {{800, 600}, 0.4444444f},
        {{600, 600}, 0.3125f}, {{540, 960}, 0.5f},   {{768, 1024}, 0.5333333f},
    };
    GameObject& canvasObj = MakeCanvas();
    Canvas& canvas = *canvasObj.GetComponent<Canvas>();
    canvas.screenMatchMode = Canvas::ScreenMatchMode::Expand;
    // For 960x540 the smaller ratio is now 540 / 1350 = 0.4. The square 600x600 window still uses
    // 1920 for its height: 600 / 1920 = 0.3125.
    canvas.landscapeReference = {1080, 1350};
    for (const Case& c : cases) {
        Screen::SetSize(c.screen.x, c.screen.y);
        // Read straight after SetSize with no Layout between, so the factor has to follow the
        // screen by itself.
        EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-5f) << c.screen.x << "x" << c.screen.y;
    }
}

// One row of the table below. setup gets a fresh RectTransform, whose anchors and pivot start at
// the centre, so a row writes just what differs.
struct RectCase {
    const char* name;
    glm::ivec2 screen;
    std::function<void(RectTransform&)> setup;
    Rect expected; // screen pixels, top-left origin
};

TEST_F(LayoutTest, RectCases) {
    const RectCase cases[] = {
        {"centred box",
         {540, 960},
         [](RectTransform& r) {
             // 300x120 units are 150x60 pixels. The centre is 50 pixels above the middle of the
             // screen, at y 430, so the top is 430 - 30 = 400.
             r.SetSizeDelta({300, 120});
             r.SetAnchoredPosition({0, 100});
         },
         {195, 400, 150, 60}},
        {"stretch with insets",
         {540, 960},
         [](RectTransform& r) {
             r.Stretch();
             r.offsetMin = {20, 20};
             r.offsetMax = {-20, -20};
         },
         {10, 10, 520, 940}},
        {"bottom-left corner",
         {540, 960},
         [](RectTransform& r) {
             r.SetAnchors({0, 0}, {0, 0});
             r.pivot = {0, 0};
             r.SetSizeDelta({100, 50});
             // The pivot is the box's lower left corner, 5 pixels in from the left and the bottom:
             // the top is 960 - 5 - 25 = 930.
             r.SetAnchoredPosition({10, 10});
         },
         {5, 930, 50, 25}},
        {"top-right, pivot at its corner",
         {540, 960},
         [](RectTransform& r) {
             r.SetAnchors({1, 1}, {1, 1});
             r.pivot = {1, 1};
             r.SetSizeDelta({200, 100});
             // Negative offsets move inwards from the top right corner: the right edge is at 540 -
             // 20 = 520, and the left one 100 pixels before it.
             r.SetAnchoredPosition({-40, -40});
         },
         {420, 20, 100, 50}},
        {"top bar stretched across",
         {540, 960},
         [](RectTransform& r) {
             r.SetAnchors({0, 1}, {1, 1});
             r.pivot = {0.5f, 1};
             // With anchors stretched across, x offsets are insets. Both y offsets are measured
             // from the top edge, so -150 to 0 is a bar 75 pixels high.
             r.offsetMin = {0, -150};
             r.offsetMax = {0, 0};
         },
         {0, 0, 540, 75}},
        {"scaled about a centred pivot",
         {540, 960},
         [](RectTransform& r) {
             r.SetSizeDelta({200, 200});
             r.transform().SetLocalScale(glm::vec3(1.5f));
         },
         {195, 405, 150, 150}},
        {"scaled about a corner pivot",
         {540, 960},
         [](RectTransform& r) {
             r.pivot = {0, 0};
             r.SetSizeDelta({100, 100});
             // The pivot stays at the screen centre (270, 480) and the box grows right and up from
             // it: 100 units times 2 at half scale are 100 pixels, so the top is 380.
             r.transform().SetLocalScale(glm::vec3(2.0f));
         },
         {270, 380, 100, 100}},
        {"turned a quarter",
         {540, 960},
         [](RectTransform& r) {
             r.SetSizeDelta({200, 100});
             // ScreenRect gives the upright box around the turned one, so 100x50 pixels become
             // 50x100 about the same centre.
             r.transform().SetLocalEulerAngles({0, 0, 90});
         },
         {245, 430, 50, 100}},
        {"landscape centred box",
         {1920, 1080},
         [](RectTransform& r) {
             r.SetSizeDelta({300, 120});
             r.SetAnchoredPosition({0, 100});
         },
         {810, 380, 300, 120}},
        {"landscape stretch", {1920, 1080}, [](RectTransform& r) { r.Stretch(); }, {0, 0, 1920, 1080}},
    };
    GameObject& canvas = MakeCanvas();
    for (const RectCase& c : cases) {
        Screen::SetSize(c.screen.x, c.screen.y);
        GameObject& go = CreateGameObject(c.name, &canvas.transform());
        auto& rt = go.AddComponent<RectTransform>();
        c.setup(rt);
        ui.Layout();
        ExpectRect(rt.ScreenRect(), c.expected, c.name);
        Destroy(&go);
        // A step of no time lets the destroyed box go before the next case is built on the same
        // canvas.
        world.Step(0.0);
    }
}

TEST_F(LayoutTest, NestedRectsFollowTheirParent) {
    GameObject& canvas = MakeCanvas();
    GameObject& panel = MakeBox("Panel", canvas, {400, 400}, {100, 0});
    GameObject& child = CreateGameObject("Child", &panel.transform());
    auto& rt = child.AddComponent<RectTransform>();
    rt.Stretch();
    rt.offsetMin = {10, 10};
    rt.offsetMax = {-10, -10};
    GameObject& corner = CreateGameObject("Corner", &child.transform());
    auto& c = corner.AddComponent<RectTransform>();
    c.SetAnchors({0, 1}, {0, 1});
    c.pivot = {0, 1};
    c.SetSizeDelta({40, 40});
    ui.Layout();
    // The panel is 200 pixels wide, centred at (320, 480), so it starts at (220, 380); 10 units of
    // inset add 5 pixels on each side.
    ExpectRect(rt.ScreenRect(), {225, 385, 190, 190}, "child");
    ExpectRect(c.ScreenRect(), {225, 385, 20, 20}, "corner");
    // rect() is in the child's own units around its pivot: 400 less 20 leaves 380, from -190 to
    // 190.
    EXPECT_EQ(rt.rect(), (Rect{-190, -190, 380, 380}));
    // The panel's scale reaches its children.
    panel.transform().SetLocalScale(glm::vec3(0.5f));
    // No Layout is needed after a scale change. The corner was 95 pixels from the panel's centre
    // and is now 47.5, giving 320 - 47.5 = 272.5.
    ExpectRect(c.ScreenRect(), {272.5f, 432.5f, 10, 10}, "corner of the half-size panel");
}

TEST_F(LayoutTest, LocalPositionWritesMoveTheRectAndWorldPositionIsPixels) {
    GameObject& canvas = MakeCanvas();
    GameObject& form = CreateGameObject("Form", &canvas.transform());
    auto& rt = form.AddComponent<RectTransform>();
    rt.Stretch();
    ui.Layout();
    form.transform().SetLocalPosition({0, -1100, 0}); // the panel's slide-out
    // The write reaches anchoredPosition at once, before any layout, and SetAnchoredPosition below
    // reaches localPosition the same way.
    EXPECT_EQ(rt.anchoredPosition(), glm::vec2(0, -1100));
    ui.Layout();
    ExpectRect(rt.ScreenRect(), {0, 550, 540, 960}, "slid form");
    EXPECT_EQ(form.transform().localPosition(), glm::vec3(0, -1100, 0));
    rt.SetAnchoredPosition({0, 0});
    EXPECT_EQ(form.transform().localPosition(), glm::vec3(0, 0, 0));

    GameObject& box = MakeBox("Box", canvas, {100, 100}, {0, 100});
    ui.Layout();
    EXPECT_EQ(box.transform().position(), glm::vec3(270, 530, 0)); // pixels, origin bottom-left
    box.transform().SetPosition({100, 100, 0});
    ui.Layout();
    ExpectRect(box.GetComponent<RectTransform>()->ScreenRect(), {75, 835, 50, 50}, "placed in world space");
    // World pixels are turned back into canvas units from the centre anchor: (100 - 270) / 0.5 =
    // -340 and (100 - 480) / 0.5 = -760.
    EXPECT_EQ(box.GetComponent<RectTransform>()->anchoredPosition(), glm::vec2(-340, -760));
}

TEST_F(LayoutTest, ScreenResizeRelaysOut) {
    GameObject& canvas = MakeCanvas();
    GameObject& bar = CreateGameObject("Bar", &canvas.transform());
    auto& rt = bar.AddComponent<RectTransform>();
    rt.SetAnchors({0, 0}, {1, 0});
    rt.pivot = {0.5f, 0};
    rt.offsetMax = {0, 200};
    // Step alone has to lay out, as no ui.Layout is called here. The bar stays 200 units high,
    // which is 100 pixels in portrait and 200 in landscape, where the scale is 1.
    world.Step(1.0 / 60.0);
    ExpectRect(rt.ScreenRect(), {0, 860, 540, 100}, "portrait");
    Screen::SetSize(1920, 1080);
    world.Step(1.0 / 60.0);
    ExpectRect(rt.ScreenRect(), {0, 880, 1920, 200}, "landscape");
}

} // namespace
} // namespace tw
