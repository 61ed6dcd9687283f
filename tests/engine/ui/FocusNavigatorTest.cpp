/*
 * Checks how focus moves between buttons without a pointer, in two layers. The static Nearest is
 * pure geometry and is tested on a table of plain rects. The navigator object is then tested on
 * real buttons: Refresh gathers candidates under the given roots, Focus and Move choose one, and
 * PressFocused taps it. Refresh has to run again after buttons change.
 */
#include "UITestSupport.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FocusNavigator.h"

#include <gmock/gmock.h>

namespace tw {
namespace {

using D = FocusNavigator::Direction;
using ::testing::ElementsAre;

// A card's buttons in top-left screen pixels:
//   top          corner
//   left   mid      right
//        a      b
enum { kMid, kLeft, kRight, kTop, kCorner, kA, kB };
// Indexed by the enum above, so both must keep the same order. Nearest answers with an index into
// this array, or -1 for none.
const Rect kRects[] = {
    {200, 300, 140, 60}, {0, 300, 100, 100},  {440, 320, 100, 60}, {200, 0, 140, 60},
    {480, 0, 50, 50},    {100, 600, 120, 60}, {300, 600, 120, 60},
};

TEST(FocusNavigatorNearest, PrefersTheButtonInLineThenTheCloserOneAcross) {
    struct Case {
        int from;
        D direction;
        int want;
        const char* why;
    };
    // From kMid down, kA and kB both overlap its 200 to 340 span and lie 240 below, so the centres
    // decide: kB is 90 across, kA 110. From kB up, kRight is 220 away and kMid 240, but only kMid
    // overlaps it across.
    const Case cases[] = {
        {kMid, D::Right, kRight, "in line beats the nearer one below"},
        {kMid, D::Up, kTop, "straight up beats the corner"},
        {kMid, D::Left, kLeft, "in line"},
        {kMid, D::Down, kB, "a tie in line goes to the centre closer across"},
        {kLeft, D::Left, -1, "nothing that way: the focus stays"},
        {kTop, D::Up, -1, "nothing above the top row"},
        {kLeft, D::Up, kTop, "off line, the smaller gap across wins"},
        {kTop, D::Right, kCorner, "along the top row"},
        {kB, D::Up, kMid, "the one over it beats the nearer one off to the side"},
        {kRight, D::Up, kCorner, "the corner sits over it"},
        {kA, D::Right, kB, "along the bottom row"},
        {kB, D::Right, kRight, "none in line that way: the nearest past its edge"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FocusNavigator::Nearest(kRects[c.from], kRects, c.direction), c.want) << c.why;
}

class FocusNavigatorTest : public test::UIWorld {
protected:
    // Must stay declared before panel, whose initialiser uses it.
    GameObject& canvas = MakeCanvas();
    GameObject& panel = MakeBox("Panel", canvas, {1080, 1920});
};

// Only what a player could press is a candidate; a press is a tap on the focused button.
TEST_F(FocusNavigatorTest, CandidatesArePressableButtonsAndAPressIsATap) {
    Button& ok = MakeButton("ok", panel, {200, 100}, {-300, 0});
    Button& next = MakeButton("next", panel, {200, 100}, {300, 0});
    // From here on, four ways to be passed over: inactive, not interactable, scaled to zero, and
    // inside a group with zero alpha.
    MakeButton("off", panel, {200, 100}, {0, 400}).gameObject().SetActive(false);
    MakeButton("flag", panel, {200, 100}, {0, -400}).interactable = false;
    MakeButton("tiny", panel, {200, 100}, {0, 600}).transform().SetLocalScale(glm::vec3(0.0f));
    GameObject& faded = MakeBox("Faded", panel, {300, 300}, {0, -700});
    faded.AddComponent<CanvasGroup>().alpha = 0.0f;
    MakeButton("fadedBtn", faded, {100, 100});
    Probe(next.gameObject());
    Canvas::ForceUpdateCanvases();

    FocusNavigator nav;
    GameObject* roots[] = {&panel};
    nav.Refresh(roots);
    EXPECT_THAT(nav.candidates(), ElementsAre(&ok, &next));
    nav.Focus(&ok);
    // A failed move leaves the focus on ok, so the next move still starts there.
    EXPECT_FALSE(nav.Move(D::Left));
    EXPECT_TRUE(nav.Move(D::Right));
    EXPECT_EQ(nav.focused(), &next);
    EXPECT_TRUE(nav.PressFocused());
    EXPECT_THAT(log, ElementsAre("next:down", "next:up", "next clicked", "next:click(driver)"));

    // The focused button goes: the focus is cleared, and remembers where it was.
    next.gameObject().SetActive(false);
    nav.Refresh(roots);
    EXPECT_EQ(nav.focused(), nullptr);
    EXPECT_TRUE(nav.hasLastRect());
    EXPECT_FALSE(nav.PressFocused());
    ok.interactable = false;
    // The static Press checks the button itself, whatever the focus is, and the log keeps its four
    // entries.
    EXPECT_FALSE(FocusNavigator::Press(ok));
    EXPECT_EQ(log.size(), 4u);
}

} // namespace
} // namespace tw
