/*
 * Drives the UI with a pointer and checks who is hit and which events follow. Raycast answers
 * where a point lands, while Pointer feeds one state at a time, so a tap takes a press and a
 * release. Events end up in the fixture's log: a button from MakeButton logs its clicks, and Probe
 * adds the rest of the event sequence. Positions are screen pixels from the top left, with
 * canvases at half scale.
 */
#include "UITestSupport.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <gmock/gmock.h>

namespace tw {
namespace {

using test::UIWorld;
using ::testing::ElementsAre;
using PointerTest = UIWorld;

TEST_F(PointerTest, TopmostHitFollowsDrawingOrder) {
    GameObject& front = MakeCanvas("Front", 5);
    GameObject& back = MakeCanvas("Back", 0); // enabled later, drawn below: lower sortingOrder
    Button& a = MakeButton("a", front, {200, 200});
    Button& b = MakeButton("b", front, {200, 200}); // later sibling: on top of a
    MakeBox("backdrop", back, {1080, 1920});
    glm::vec2 centre{270, 480};
    EXPECT_EQ(ui.Raycast(centre), &b.gameObject());
    // Sibling order and sortingOrder take effect on the next Raycast, with no layout or step in
    // between.
    b.transform().SetAsFirstSibling();
    EXPECT_EQ(ui.Raycast(centre), &a.gameObject());
    front.GetComponent<Canvas>()->sortingOrder = -1;
    EXPECT_EQ(ui.Raycast(centre)->name(), "backdrop");
    // The buttons cover 100x100 pixels in the middle, so this corner can only hit the backdrop,
    // and nothing once its canvas is inactive.
    EXPECT_EQ(ui.Raycast({5, 5})->name(), "backdrop");
    back.SetActive(false);
    EXPECT_EQ(ui.Raycast({5, 5}), nullptr);
}

TEST_F(PointerTest, GroupsAndTargetsDecideWhatCatchesThePointer) {
    GameObject& canvas = MakeCanvas();
    Button& button = MakeButton("button", canvas, {200, 200});
    GameObject& label = CreateGameObject("label", &button.transform());
    label.AddComponent<RectTransform>().Stretch();
    label.AddComponent<Text>().text = "Play";
    GameObject& glass = MakeBox("glass", canvas, {1080, 1920});
    glm::vec2 centre{270, 480};
    EXPECT_EQ(ui.Raycast(centre), &glass);
    glass.GetComponent<Image>()->color.a = 0.0f; // transparent still catches it
    EXPECT_EQ(ui.Raycast(centre), &glass);
    auto& group = glass.AddComponent<CanvasGroup>();
    group.blocksRaycasts = false;
    // The label wins over the button because a child is drawn over its parent. It catches the
    // pointer itself until raycastTarget is cleared.
    EXPECT_EQ(ui.Raycast(centre), &label);
    label.GetComponent<Text>()->raycastTarget = false;
    EXPECT_EQ(ui.Raycast(centre), &button.gameObject());
    group.SetEnabled(false); // a disabled group has no effect
    EXPECT_EQ(ui.Raycast(centre), &glass);
}

TEST_F(PointerTest, TapDeliversTheEventSequenceAndClicks) {
    GameObject& canvas = MakeCanvas();
    Button& b = MakeButton("btn", canvas, {200, 200});
    Probe(b.gameObject());
    Pointer(true, {270, 480});
    Pointer(true, {275, 480});
    Pointer(false, {275, 480});
    // The move of 5 pixels gives a drag but does not spoil the click. The button's own listener
    // runs before the probe's click, and the exit comes last because a lifted finger no longer
    // hovers.
    EXPECT_THAT(log,
                ElementsAre("btn:enter", "btn:down", "btn:drag", "btn:up", "btn clicked", "btn:click", "btn:exit"));
}

TEST_F(PointerTest, ReleaseElsewhereIsNoClickAndHoverFollowsTheMouse) {
    GameObject& canvas = MakeCanvas();
    Button& a = MakeButton("a", canvas, {200, 200}, {-300, 0});
    Button& b = MakeButton("b", canvas, {200, 200}, {300, 0});
    Probe(a.gameObject());
    Probe(b.gameObject());
    glm::vec2 pa = Centre(a.gameObject()), pb = Centre(b.gameObject());
    Pointer(true, pa);
    Pointer(true, pb);
    Pointer(false, pb);
    // Drag and up go to the button that was pressed, even with the pointer over b, while enter and
    // exit follow the position. With press and release on different buttons neither is clicked.
    EXPECT_THAT(log, ElementsAre("a:enter", "a:down", "a:exit", "b:enter", "a:drag", "a:up", "b:exit"));
    log.clear();
    // The third argument keeps the pointer present while no button is down, so hovering goes on;
    // without it a release ends with an exit.
    Pointer(false, pa, true); // a mouse moving over without a button held
    Pointer(false, pb, true);
    Pointer(false, {5, 5}, true);
    EXPECT_THAT(log, ElementsAre("a:enter", "a:exit", "b:enter", "b:exit"));
}

TEST_F(PointerTest, NotInteractableButtonCatchesButDoesNothing) {
    GameObject& canvas = MakeCanvas();
    GameObject& panel = MakeBox("panel", canvas, {1080, 1920});
    Button& b = MakeButton("btn", panel, {200, 200});
    auto& group = panel.AddComponent<CanvasGroup>();
    // Either flag is enough to stop the click: first the group's alone, then the button's alone.
    // Only with both set does a tap get through.
    group.interactable = false;
    Pointer(true, {270, 480});
    Pointer(false, {270, 480});
    b.interactable = false;
    group.interactable = true;
    Pointer(true, {270, 480});
    Pointer(false, {270, 480});
    EXPECT_TRUE(log.empty());
    b.interactable = true;
    Pointer(true, {270, 480});
    Pointer(false, {270, 480});
    EXPECT_THAT(log, ElementsAre("btn clicked"));
}

TEST_F(PointerTest, PointerSourceIsPolledEachFrame) {
    GameObject& canvas = MakeCanvas();
    MakeButton("btn", canvas, {200, 200});
    PointerInput state;
    // The source captures state by reference, so the changes below are what the next frame's poll
    // sees.
    ui.SetPointerSource([&] { return state; });
    state = {true, true, {270, 480}};
    world.Step(1.0 / 60.0);
    // Holding for a second frame, and later staying released for one, must not add another click.
    world.Step(1.0 / 60.0);
    state.down = state.present = false;
    world.Step(1.0 / 60.0);
    world.Step(1.0 / 60.0);
    EXPECT_THAT(log, ElementsAre("btn clicked"));
}

TEST_F(PointerTest, SliderFollowsTheDrag) {
    GameObject& canvas = MakeCanvas();
    GameObject& go = MakeBox("slider", canvas, {400, 40});
    auto& slider = go.AddComponent<Slider>();
    GameObject& fill = CreateGameObject("fill", &go.transform());
    auto& fillRt = fill.AddComponent<RectTransform>();
    fillRt.Stretch();
    // The fill lies over the slider's box, so it is taken out of raycasts and the pointer hits the
    // slider's own image.
    fill.AddComponent<Image>().raycastTarget = false;
    slider.fillRect = &fillRt;
    std::vector<float> values;
    slider.onValueChanged.Add([&](float v) { values.push_back(v); });
    Pointer(true, {220, 480}); // a quarter along its 200 px, from x 170
    Pointer(true, {400, 480}); // past the end
    Pointer(false, {400, 480});
    // (220 - 170) / 200 = 0.25, and 400 lies beyond the end at 370, so it is clamped to 1. The
    // release at the same spot reports no further value.
    EXPECT_THAT(values, ElementsAre(0.25f, 1.0f));
    slider.value = 0.5f; // written directly: shown at the next layout
    ui.Layout();
    // The fill shows the value through its right anchor: 0.5 of 200 pixels is 100.
    EXPECT_EQ(fillRt.anchorMax.x, 0.5f);
    EXPECT_NEAR(fillRt.ScreenRect().width, 100.0f, 1e-3f);
}

} // namespace
} // namespace tw
