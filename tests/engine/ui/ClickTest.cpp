/*
 * Drives buttons by path through the UI system's Click and reads back what Visible reports. The
 * fixture lays out one panel in which most children each give a click a different reason to fail,
 * and the tests compare the exact message or the log of handlers that ran. Overlap depends on
 * creation order, as a later sibling lies above an earlier one. The tests change the layout by
 * switching objects off, adding to it or replacing it, and each gets its own copy.
 */
#include "UITestSupport.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

#include <gmock/gmock.h>

namespace tw {
namespace {

using test::UIWorld;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class ClickTest : public UIWorld {
protected:
    // Canvas and panel are built by member initialisers, in this order because the panel is made
    // inside the canvas. Both exist before the constructor body fills the panel.
    GameObject& canvas = MakeCanvas();
    GameObject& panel = MakeBox("Panel", canvas, {1080, 1920});

    // The children are spread out so that they meet only where a case wants it. "cover" is made
    // after "under" at the same centre and so lies on top of it. "tiny" has no area at scale 0,
    // and "far" sits at x = 5000 on a panel reaching 540 to either side. The two "dup" buttons
    // differ only in their parents, L and R.
    ClickTest() {
        MakeButton("ok", panel, {200, 100}, {0, 600});
        MakeButton("off", panel, {200, 100}).gameObject().SetActive(false);
        MakeText("label", panel, {200, 100}, {0, -600}, "Score");
        MakeButton("flag", panel, {200, 100}, {-300, 0}).interactable = false;
        GameObject& locked = MakeBox("Locked", panel, {300, 300}, {300, 300});
        locked.AddComponent<CanvasGroup>().interactable = false;
        MakeButton("inner", locked, {100, 100});
        MakeButton("under", panel, {200, 100}, {300, -300});
        MakeBox("cover", panel, {400, 400}, {300, -300});
        MakeButton("tiny", panel, {200, 100}, {-300, 300}).transform().SetLocalScale(glm::vec3(0.0f));
        GameObject& ghost = MakeBox("Ghost", panel, {300, 300}, {-300, -300});
        ghost.AddComponent<CanvasGroup>().blocksRaycasts = false;
        MakeButton("ghostBtn", ghost, {100, 100});
        MakeButton("far", panel, {200, 100}, {5000, 0});
        MakeButton("dup", MakeBox("L", panel, {10, 10}, {-400, 800}), {100, 100});
        MakeButton("dup", MakeBox("R", panel, {10, 10}, {400, 800}), {100, 100});
    }
};

TEST_F(ClickTest, RefusesWithAReason) {
    const std::pair<const char*, const char*> cases[] = {
        {"nothing", "no object at 'nothing'"},
        {"Canvas/Panel/nothing", "no object at 'Canvas/Panel/nothing'"},
        {"", "no object at ''"},
        {"Panel/off", "'Panel/off' is inactive"},
        {"label", "'label' has no Button"},
        {"flag", "'flag' is not interactable"},
        {"inner", "'inner' is not interactable (CanvasGroup on 'Canvas/Panel/Locked')"},
        {"under", "'under' is covered by 'Canvas/Panel/cover'"},
        {"tiny", "'tiny' is not on screen"},
        {"far", "'far' is not on screen"},
        {"ghostBtn", "'ghostBtn' takes no pointer input (CanvasGroup on 'Canvas/Panel/Ghost' does not block raycasts)"},
        {"dup", "'dup' names 2 active buttons; give more of the path"},
    };
    for (auto [path, want] : cases) {
        // A new string for each case, so a message left from the case before cannot pass for this
        // one.
        std::string error;
        EXPECT_FALSE(ui.Click(path, &error)) << path;
        EXPECT_EQ(error, want);
    }
    // A refused click must not reach a handler, not even that of the button it named.
    EXPECT_TRUE(log.empty());
}

TEST_F(ClickTest, ClicksThroughTheTapPath) {
    GameObject* ok = world.Find("ok");
    Probe(*ok);
    std::string error;
    // A path may start below the canvas: "Panel/ok" and "L/dup" find their buttons, and the longer
    // "L/dup" also settles which of the two equal names is meant.
    EXPECT_TRUE(ui.Click("Panel/ok", &error)) << error;
    EXPECT_TRUE(ui.Click("L/dup", &error)) << error;
    EXPECT_TRUE(ui.Click("Canvas/Panel/R/dup", nullptr));
    // The probed button shows the whole pointer sequence, with its click handler between up and
    // the click event. The "dup" buttons carry no probe and log their clicks only.
    EXPECT_THAT(log, ElementsAre("ok:enter", "ok:down", "ok:up", "ok clicked", "ok:click(driver)", "ok:exit",
                                 "dup clicked", "dup clicked"));
}

TEST_F(ClickTest, CoverThatStopsCoveringAndButtonThatCovers) {
    std::string error;
    world.Find("cover")->SetActive(false);
    EXPECT_TRUE(ui.Click("under", &error)) << error;
    // A button on top of another: the message names the one on top.
    Button& top = MakeButton("top", panel, {400, 200}, {0, 600});
    // "top" shares the centre of "ok" and was made later, so the press would land on it. Being a
    // button itself does not make it the target of a click meant for "ok".
    EXPECT_FALSE(ui.Click("ok", &error));
    EXPECT_EQ(error, "'ok' is covered by 'Canvas/Panel/top'");
    top.gameObject().SetActive(false);
    EXPECT_TRUE(ui.Click("ok", &error)) << error;
    EXPECT_THAT(log, ElementsAre("under clicked", "ok clicked"));
}

TEST_F(ClickTest, VisibleListsWhatAPlayerSees) {
    Destroy(&panel);
    // A step of zero seconds lets the destroyed panel go without moving time on, so none of the
    // fixture's buttons turn up in the list.
    world.Step(0.0);
    GameObject& menu = MakeBox("MainPanel", canvas, {1080, 1920});
    menu.GetComponent<Image>()->sprite = "bg";
    MakeText("coins", menu, {200, 80}, {0, 800}, "120");
    MakeButton("playOneBtn", menu, {300, 120});
    // Alpha 0 keeps an item in the list, marked hidden, whereas the inactive "gone" is left out
    // altogether.
    MakeText("faded", menu, {200, 80}, {0, -800}, "hidden").gameObject().AddComponent<CanvasGroup>().alpha = 0.0f;
    MakeBox("gone", menu, {10, 10}).SetActive(false);
    std::vector<std::string> rows;
    for (const UIItem& i : ui.Visible())
        rows.push_back(i.path + " " + i.kind + " [" + i.text + i.sprite + "] " + (i.visible ? "visible" : "hidden") +
                       (i.interactable ? " interactable" : ""));
    // A parent comes before its children, siblings follow in creation order, and the paths leave
    // out the canvas.
    EXPECT_THAT(rows, ElementsAre("MainPanel image [bg] visible", "MainPanel/coins text [120] visible",
                                  "MainPanel/playOneBtn button [] visible interactable",
                                  "MainPanel/faded text [hidden] hidden"));
}

} // namespace
} // namespace tw
