/*
 * Tests how UIManager and BasePanel create, show, hide and remove panels, using probe panels built
 * from templates registered for each test. The probes write their Show and Init calls to a shared
 * journal, which gives the order of the hooks, while the tests step time and sample scale, alpha
 * and position. Much of it turns on which clock an animation uses: pop-in, slide and button
 * breathing go on while the time scale is 0, but the fade that ends a hide waits for game time
 * unless the run is held.
 */
#include "UiTestWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/content/ui/Kit.h"
#include "game/ui/BasePanel.h"
#include "game/ui/ButtonAnime.h"
#include "game/ui/RunHold.h"
#include "game/ui/UIManager.h"

namespace tw::test {
namespace {

// Shared by all probes, so entries of different panels keep their relative order; SetUp empties it
// before each test.
std::vector<std::string> g_journal;

// Records its hooks as "<panel>.<hook>".
class ProbeBase : public BasePanel {
public:
    Ref<Button> okBtn;
    Ref<Button> otherBtn;
    void Init() override { g_journal.push_back(Name() + ".Init"); }
    // Journals before calling the base, so the entry precedes anything the base call sets off.
    // Init only journals.
    void ShowPanel() override {
        g_journal.push_back(Name() + ".Show");
        BasePanel::ShowPanel();
    }

private:
    std::string Name() const { return gameObject().name(); }
};

// Separate types, because the manager is asked for a panel by type; each name also names the
// panel's root object and its "UI/" template.
class ProbePanel : public ProbeBase {
public:
    static constexpr const char* kPanelName = "ProbePanel";
};
class OtherPanel : public ProbeBase {
public:
    static constexpr const char* kPanelName = "OtherPanel";
};
class AnimePanel : public ProbeBase {
public:
    static constexpr const char* kPanelName = "AnimePanel";
};

// Builds a probe as a template would: a root under `parent` with a shade, a card and two buttons,
// then the component wired to them. The form is the root's own rect, so pop-in scale and slide act
// on the whole panel. Only AnimePanel lists its buttons for animation.
template <class T>
GameObject& BuildProbe(Transform* parent) {
    GameObject& root = Kit::PanelRoot(parent, T::kPanelName);
    Transform* r = &root.transform();
    Kit::Shade(r);
    Kit::Card card = Kit::Panel(r, {"测试", "Probe"});
    Button& ok = Kit::PrimaryButton(r, "okBtn", {"确定", "OK"}, card.At({-220, -380}), Kit::kButtonSizeSmall);
    Button& other =
        Kit::SecondaryButton(r, "otherBtn", {"取消", "Cancel"}, card.At({220, -380}), Kit::kButtonSizeSmall);
    auto& panel = root.AddComponent<T>();
    panel.formTransForm = root.GetComponent<RectTransform>();
    panel.okBtn = &ok;
    panel.otherBtn = &other;
    if constexpr (std::is_same_v<T, AnimePanel>) {
        panel.OpenButtnAnime = true;
        panel.fadeTime = 0.5f;
        panel.buttons = {&ok.gameObject(), &other.gameObject()};
    }
    return root;
}

class Panels : public UiWorld {
protected:
    UIManager& manager = UIManager::Instance();

    void SetUp() override {
        UiWorld::SetUp();
        g_journal.clear();
        World::RegisterTemplate("UI/ProbePanel", BuildProbe<ProbePanel>);
        World::RegisterTemplate("UI/OtherPanel", BuildProbe<OtherPanel>);
        World::RegisterTemplate("UI/AnimePanel", BuildProbe<AnimePanel>);
    }

    // Counts objects on the canvas itself rather than the manager's records, so a duplicate the
    // manager had lost track of would be found. Objects already being destroyed are left out.
    int CanvasChildrenNamed(std::string_view name) {
        int n = 0;
        for (Transform* c : manager.canvasTrans().children())
            if (c->gameObject().name() == name && !c->gameObject().IsDestroying()) ++n;
        return n;
    }
    // Keeps the manager's order, in which the panel in front comes last, and marks inactive panels
    // "(hidden)".
    std::vector<std::string> Live() {
        std::vector<std::string> out;
        for (auto& p : manager.LivePanels()) out.push_back(p.name + (p.active ? "" : "(hidden)"));
        return out;
    }
    static float Alpha(BasePanel& p) { return p.panelCanvasGroup->alpha; }
    static Transform& Form(BasePanel& p) { return p.formTransForm->transform(); }
};

TEST_F(Panels, GetThenShowMakesOneObjectAndPopsItInOnce) {
    ProbePanel* got = manager.GetPanel<ProbePanel>();
    ASSERT_NE(got, nullptr);
    EXPECT_FALSE(got->gameObject().activeSelf());
    Frames(3);
    EXPECT_TRUE(g_journal.empty()) << "a hidden panel waits with its Init";
    EXPECT_EQ(Live(), std::vector<std::string>{"ProbePanel(hidden)"});

    EXPECT_EQ(manager.ShowPanel<ProbePanel>(), got);
    Frames(1);
    // Show comes first because Init waits for the panel's first active frame.
    EXPECT_EQ(g_journal, (std::vector<std::string>{"ProbePanel.Show", "ProbePanel.Init"}));
    EXPECT_EQ(CanvasChildrenNamed("ProbePanel"), 1);
    EXPECT_EQ(Live(), std::vector<std::string>{"ProbePanel"});
    EXPECT_EQ(got->gameObject().transform().parent(), &manager.canvasTrans());
}

TEST_F(Panels, ShowingALivePanelAgainBringsItToTheFrontAndPopsItInAgain) {
    ProbePanel* probe = manager.ShowPanel<ProbePanel>();
    manager.ShowPanel<OtherPanel>();
    Seconds(0.5);
    EXPECT_EQ(Live(), (std::vector<std::string>{"ProbePanel", "OtherPanel"}));
    EXPECT_FLOAT_EQ(Alpha(*probe), 1.0f);

    EXPECT_EQ(manager.ShowPanel<ProbePanel>(), probe);
    EXPECT_EQ(Live(), (std::vector<std::string>{"OtherPanel", "ProbePanel"}));
    EXPECT_FLOAT_EQ(Alpha(*probe), 0.0f) << "a fresh pop-in starts from clear";
    Seconds(0.5);
    EXPECT_FLOAT_EQ(Alpha(*probe), 1.0f);
    EXPECT_EQ(CanvasChildrenNamed("ProbePanel"), 1);
    // Both Init calls come after both Show calls, since no frame ran between the two shows. The
    // second Show of ProbePanel adds no Init: it is the same object.
    EXPECT_EQ(g_journal, (std::vector<std::string>{"ProbePanel.Show", "OtherPanel.Show", "ProbePanel.Init",
                                                   "OtherPanel.Init", "ProbePanel.Show"}));
}

TEST_F(Panels, AfterAHideCompletesGetMakesANewHiddenPanel) {
    Ref<ProbePanel> first = manager.ShowPanel<ProbePanel>();
    Seconds(0.5);
    LogTexts();
    manager.HidePanel<ProbePanel>();
    // The fade takes 0.5 s, so the panel is still there at 0.45 s and gone at 0.55 s.
    Seconds(0.45);
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->gameObject().activeSelf()) << "still fading out";
    Seconds(0.1);
    EXPECT_FALSE(first);
    EXPECT_FALSE(manager.IsLive<ProbePanel>());
    EXPECT_EQ(LogTexts(), std::vector<std::string>{"删除面板"});

    g_journal.clear();
    ProbePanel* second = manager.GetPanel<ProbePanel>();
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->gameObject().activeSelf());
    manager.ShowPanel<ProbePanel>();
    Frames(1);
    EXPECT_EQ(g_journal, (std::vector<std::string>{"ProbePanel.Show", "ProbePanel.Init"})) << "Init runs again";

    // OtherPanel was not created in this test, so a hide that made one or logged a removal would
    // show in the empty log below.
    manager.HidePanel<OtherPanel>(); // not live: nothing happens
    Seconds(1.0);
    EXPECT_TRUE(LogTexts().empty());
}

TEST_F(Panels, PopInRunsOnRealTimeSoItCompletesWhilePaused) {
    Time::SetTimeScale(0.0f);
    ProbePanel* p = manager.ShowPanel<ProbePanel>();
    struct Sample {
        int frame;
        float scale, alpha;
    };
    // 1.5 at 0.1 s, 0.8 at 0.22 s, 1.0 at 0.32 s; alpha 1 at 0.3 s.
    const Sample samples[] = {{6, 1.5f, 0.556f}, {13, 0.8005f, 0.931f}, {18, 0.992f, 1.0f}, {20, 1.0f, 1.0f}};
    int at = 0;
    for (const Sample& s : samples) {
        // Sample frames count from the show, so only the difference is stepped: 6, 7, 5, then 2.
        Frames(s.frame - at);
        at = s.frame;
        EXPECT_NEAR(Form(*p).localScale().x, s.scale, 0.01f) << "frame " << s.frame;
        EXPECT_NEAR(Alpha(*p), s.alpha, 0.01f) << "frame " << s.frame;
        EXPECT_NEAR(p->canvasGroup->alpha, s.alpha, 0.01f) << "frame " << s.frame;
    }
}

TEST_F(Panels, HidingWhilePausedSlidesTheFormButKeepsThePanelUntilTimeRuns) {
    Ref<ProbePanel> p = manager.ShowPanel<ProbePanel>();
    Seconds(0.5);
    // Stops time by the scale alone, with no RunHold taken; the next test takes one and the panel
    // then leaves on real time.
    Time::SetTimeScale(0.0f);
    LogTexts();
    manager.HidePanel<ProbePanel>();
    Seconds(2.0);
    ASSERT_TRUE(p);
    EXPECT_NEAR(Form(*p).localPosition().y, BasePanel::kSlideY, 0.01f);
    EXPECT_FLOAT_EQ(Form(*p).localScale().x, 0.0f);
    EXPECT_TRUE(p->gameObject().activeSelf());
    // The fade has not moved in 2 s of real time, and the panel's removal waits for the fade.
    EXPECT_FLOAT_EQ(Alpha(*p), 1.0f);
    EXPECT_TRUE(LogTexts().empty());

    Time::SetTimeScale(1.0f);
    Seconds(0.25);
    // Half of the 0.5 s fade leaves (1 - 0.5)^2 = 0.25.
    EXPECT_NEAR(Alpha(*p), 0.25f, 0.01f) << "halfway: quadratic ease-out";
    Seconds(0.25);
    Frames(1);
    EXPECT_FALSE(p);
    EXPECT_EQ(LogTexts(), std::vector<std::string>{"删除面板"});
}

// Resuming over a panel that still holds the run: the one leaving must not stay in front.
TEST_F(Panels, HidingWhileTheRunIsHeldLeavesOnRealTime) {
    Ref<ProbePanel> p = manager.ShowPanel<ProbePanel>();
    // Stands for another panel's hold on the run. It stays in scope to the end, so the time scale
    // is still 0 after the probe has gone.
    RunHold other(HoldKind::PropGame);
    other.Take();
    Seconds(0.5);
    manager.HidePanel<ProbePanel>();
    Seconds(0.5);
    Frames(1);
    EXPECT_FALSE(p);
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(Panels, ShowingAPanelWhileItFadesOutKeepsIt) {
    Ref<ProbePanel> p = manager.ShowPanel<ProbePanel>();
    Seconds(0.5);
    manager.HidePanel<ProbePanel>();
    // Shown again 0.2 s into the 0.5 s fade. The wait that follows runs past the moment the old
    // fade would have ended, so a removal left pending would take the panel away.
    Seconds(0.2);
    manager.ShowPanel<ProbePanel>();
    Seconds(1.0);
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(Alpha(*p), 1.0f);
    EXPECT_FLOAT_EQ(Form(*p).localScale().x, 1.0f);
    // The hide had begun to slide the form, so the new show has to put it back as well as restore
    // scale and alpha.
    EXPECT_EQ(Form(*p).localPosition().y, 0.0f);
    EXPECT_EQ(Live(), std::vector<std::string>{"ProbePanel"});
}

TEST_F(Panels, SafeSizeInsetsTheForm) {
    struct Case {
        bool portrait;
        glm::vec2 offsetMin, offsetMax;
        int32_t width, height;
    };
    // The same 40 goes to x in landscape, 40 in from the left and 40 from the right, and to y
    // alone in portrait.
    for (const Case& c : {Case{false, {40, 0}, {-40, 0}, 40, 0}, Case{true, {0, 0}, {0, 40}, 0, 40}}) {
        ProbePanel* p = manager.GetPanel<ProbePanel>();
        p->IsPortrait = c.portrait;
        // The panel is still hidden here, so the host's answer has to reach it without a Show.
        host.Deliver("callChannel", R"({"safeSize":40})");
        Frames(1);
        EXPECT_EQ(p->formTransForm->offsetMin, c.offsetMin) << "portrait " << c.portrait;
        EXPECT_EQ(p->formTransForm->offsetMax, c.offsetMax) << "portrait " << c.portrait;
        EXPECT_EQ(p->safeWidth(), c.width);
        EXPECT_EQ(p->safeHeight(), c.height);
        // Makes the next GetPanel build a new panel, which asks the host again; hence the two
        // onChannelInfo commands checked at the end.
        Destroy(&p->gameObject());
        Frames(1);
    }
    EXPECT_EQ(HostCommands(), (std::vector<std::string>{"onChannelInfo ", "onChannelInfo "}));
}

TEST_F(Panels, ListedButtonsPopInThenBreatheTogether) {
    AnimePanel* p = manager.ShowPanel<AnimePanel>();
    Transform& ok = p->okBtn->transform();
    Transform& other = p->otherBtn->transform();
    Frames(1);
    EXPECT_LT(ok.localScale().x, 0.2f) << "popping in from 0";
    // Matches the 0.5 s fadeTime set in BuildProbe; with the frame before it, the pop-in is over.
    Seconds(0.5);
    ASSERT_NE(ok.gameObject().GetComponent<ButtonAnime>(), nullptr);
    ASSERT_NE(other.gameObject().GetComponent<ButtonAnime>(), nullptr);
    // A BaseScale taken during the pop-in would be below 1, and the button would breathe around
    // too small a size.
    EXPECT_EQ(ok.gameObject().GetComponent<ButtonAnime>()->BaseScale, glm::vec3(1.0f)) << "popped in fully";

    Time::SetTimeScale(0.0f); // breathing runs on real time
    Seconds(0.125);
    EXPECT_GT(ok.localScale().x, 1.04f);
    EXPECT_LT(ok.localScale().x, 1.15f);

    // Hovering one button holds every breathing button; leaving lets them go on.
    PointerInput hover;
    hover.present = true;
    hover.position = ok.gameObject().GetComponent<RectTransform>()->ScreenRect().center();
    ui.PushPointer(hover);
    Frames(1);
    // Read one frame after the pointer arrives, once the hover has taken effect; both scales must
    // then stand still.
    const float okHeld = ok.localScale().x, otherHeld = other.localScale().x;
    Seconds(0.1);
    EXPECT_FLOAT_EQ(ok.localScale().x, okHeld);
    EXPECT_FLOAT_EQ(other.localScale().x, otherHeld);
    // A point in the corner, off both buttons, ends the hover.
    hover.position = {5.0f, 5.0f};
    ui.PushPointer(hover);
    Seconds(0.1);
    EXPECT_NE(other.localScale().x, otherHeld);
}

TEST_F(Panels, PanelWithoutButtonAnimationStartsNone) {
    ProbePanel* p = manager.ShowPanel<ProbePanel>();
    // Well past the time listed buttons need to pop in and start breathing, so a late start would
    // be caught too.
    Seconds(1.5);
    for (Button* b : {p->okBtn.get(), p->otherBtn.get()}) {
        EXPECT_EQ(b->gameObject().GetComponent<ButtonAnime>(), nullptr);
        EXPECT_FALSE(Tweens::IsTweening(b->gameObject()));
        EXPECT_FLOAT_EQ(b->transform().localScale().x, 1.0f);
    }
}

} // namespace
} // namespace tw::test
