/*
 * Steps a small UI world and checks what a renderer would be given: the overlay commands and the
 * draw list. Components add overlay commands in OnGUI, world.Step gathers them, and a system's
 * OnRender reads both lists through UISystem. The expected pixels rest on a 540x960 screen with
 * canvases at half scale, so 400 canvas units cover 200 pixels. The lists are checked after a
 * Step, which brings them up to date.
 */
#include "UITestSupport.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Overlay.h"

#include <gmock/gmock.h>

namespace tw {
namespace {

using test::UIWorld;
using ::testing::ElementsAre;
using DrawTest = UIWorld;

class FullScreenFade : public Component {
public:
    float alpha = 0.5f;
    // Each visit adds a rect and then a text, so with two fades entries 0 and 1 belong to the
    // first and 2 and 3 to the second.
    void OnGUI(Overlay& o) override {
        o.DrawRect({0, 0, float(Screen::width()), float(Screen::height())}, {0, 0, 0, alpha});
        o.DrawText({0, 0, 100, 20}, "你好", 16, {1, 1, 1, 1}, TextAlign::UpperLeft);
    }
};

// A renderer's view of the UI: what it finds to draw in each frame's render phase.
class CountingRenderer : public WorldSystem {
public:
    std::vector<std::string> calls;
    // The sizes are taken during the render phase, so the strings show that the overlay is already
    // filled by then, not just after Step returns.
    void OnRender(World& world) override {
        UISystem& ui = *world.GetSystem<UISystem>();
        calls.push_back(std::to_string(ui.DrawList().items().size()) + " items, " +
                        std::to_string(ui.overlay().commands().size()) + " overlay");
    }
};

TEST_F(DrawTest, OverlayIsFilledFromActiveComponentsEachFrame) {
    GameObject& fader = CreateGameObject("Fader");
    fader.AddComponent<FullScreenFade>();
    CountingRenderer& renderer = world.AddSystem<CountingRenderer>();
    world.Step(1.0 / 60.0);
    auto cmds = ui.overlay().commands();
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_EQ(cmds[0].kind, OverlayCommand::Kind::Rect);
    EXPECT_EQ(cmds[0].rect, (Rect{0, 0, 540, 960}));
    EXPECT_EQ(cmds[0].color.a, 0.5f);
    EXPECT_EQ(cmds[1].text, "你好");
    fader.SetActive(false);
    world.Step(1.0 / 60.0);
    // Commands do not carry over: with the fader inactive nothing refills the overlay.
    EXPECT_TRUE(ui.overlay().commands().empty());
    EXPECT_THAT(renderer.calls, ElementsAre("0 items, 2 overlay", "0 items, 0 overlay"));
}

// A subclass that does not override OnGUI itself still gets it through its base.
class DimFade : public FullScreenFade {
public:
    DimFade() { alpha = 0.25f; }
};

TEST_F(DrawTest, OnGuiReachesOverridingClassesAndTheirSubclassesInCreationOrder) {
    CreateGameObject("plain").AddComponent<Image>(); // no OnGUI of its own: not visited
    GameObject& dim = CreateGameObject("dim");
    dim.AddComponent<DimFade>();
    CreateGameObject("full").AddComponent<FullScreenFade>();
    world.Step(1.0 / 60.0);
    auto cmds = ui.overlay().commands();
    ASSERT_EQ(cmds.size(), 4u);
    EXPECT_EQ(cmds[0].color.a, 0.25f);
    EXPECT_EQ(cmds[2].color.a, 0.5f);
    // The dim fade must stop drawing in the very next frame, so index 0 then holds the other one.
    Destroy(&dim);
    for (int frame = 0; frame < 2; ++frame) { // while it is going, then once it is gone
        world.Step(1.0 / 60.0);
        ASSERT_EQ(ui.overlay().commands().size(), 2u);
        EXPECT_EQ(ui.overlay().commands()[0].color.a, 0.5f);
    }
}

TEST_F(DrawTest, DrawListCarriesOrderRectsAndEffectiveAlpha) {
    GameObject& back = MakeCanvas("Back", 0);
    GameObject& front = MakeCanvas("Front", 1);
    back.AddComponent<CanvasGroup>().alpha = 0.5f;
    GameObject& panel = MakeBox("panel", back, {400, 400});
    panel.AddComponent<CanvasGroup>().alpha = 0.5f;
    panel.GetComponent<Image>()->color = {1, 0, 0, 0.8f};
    MakeText("title", panel, {400, 100}, {0, 150}, "Title").fontSize = 50;
    // An empty string and a fully transparent image take no place in the list, so five graphics
    // give three items.
    MakeText("empty", panel, {10, 10}, {0, 0}, "");
    MakeBox("clear", panel, {10, 10}).GetComponent<Image>()->color.a = 0.0f;
    MakeBox("top", front, {100, 100}).transform().SetLocalEulerAngles({0, 0, 90});
    world.Step(1.0 / 60.0);
    const auto& items = ui.DrawList().items();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].image, panel.GetComponent<Image>());
    // 0.8 from the image's own colour, times 0.5 from the panel's group, times 0.5 from the
    // canvas's group.
    EXPECT_NEAR(items[0].color.a, 0.2f, 1e-6f);
    EXPECT_EQ(items[0].screenRect, (Rect{170, 380, 200, 200}));
    ASSERT_TRUE(items[1].text);
    EXPECT_EQ(items[1].text->text, "Title");
    EXPECT_NEAR(items[1].color.a, 0.25f, 1e-6f);
    EXPECT_FLOAT_EQ(items[1].pixelsPerUnit, 0.5f); // the title draws at 25 px
    EXPECT_EQ(items[2].canvasOrder, 1);
    // The rotated item's local corner (50, 0) lands a quarter turn round the centre.
    glm::vec2 p = glm::vec2(items[2].toScreen * glm::vec3(50, 0, 1));
    // The corner turns to (0, 50) in canvas units, which is 25 pixels up: y is 480 - 25 and x
    // stays at the centre.
    EXPECT_NEAR(p.x, 270.0f, 1e-3f);
    EXPECT_NEAR(p.y, 455.0f, 1e-3f);
}

} // namespace
} // namespace tw
