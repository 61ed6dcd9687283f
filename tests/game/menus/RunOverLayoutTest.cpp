// The screen at the end of a run, in the real run scene with the real templates: the run-over card
// and the end-of-run strip at every window shape (portrait, landscape, square, tall, wide), and the
// strip's two-way control-type switch in both languages.
#include "../run/RunFixture.h"

#include "engine/core/Resources.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/content/menus/MenuContent.h"
#include "game/content/run/CourseLayout.h"
#include "game/content/run/RunInterface.h"
#include "game/content/run/RunScene.h"
#include "game/content/ui/Kit.h"
#include "game/content/ui/UiContent.h"
#include "game/host/HostBridge.h"
#include "game/host/HostBridgeSystem.h"
#include "game/host/ScriptedHost.h"
#include "game/menus/LostPanel.h"
#include "game/ui/SceneNames.h"
#include "game/ui/SwitchSideLook.h"
#include "game/ui/UIManager.h"

#include <algorithm>

namespace tw::test {
namespace {

std::string SizeName(glm::ivec2 s) { return std::to_string(s.x) + "x" + std::to_string(s.y); }

bool Inside(const Rect& inner, const Rect& outer) {
    const float e = 0.5f;
    return inner.x >= outer.x - e && inner.y >= outer.y - e && inner.x + inner.width <= outer.x + outer.width + e &&
           inner.y + inner.height <= outer.y + outer.height + e;
}

class RunOverLayoutTest : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        Resources::SetRoot(TW_ASSETS_DIR);
        RunHooks::Get().showLostPanel = nullptr; // the real panel manager
        bridge = std::make_unique<HostBridge>(host);
        RegisterUiTemplates();
        RegisterMenuContent();
        RegisterRunContent();
    }
    void TearDown() override {
        RunFixture::TearDown();
        bridge.reset();
    }

    // Loads the run scene, runs into a bank and waits until the card has popped in and the strip
    // has slid in.
    void CrashAndShow() {
        world->LoadScene(Scenes::Run);
        Frames(1);
        gc = world->Find("GameController")->GetComponent<GameController>();
        ASSERT_NE(gc, nullptr);
        gc->StartTheGame();
        Frames(2);
        gc->currentBoat->transform().SetPosition({course::kRiverHalfWidth, 0, 0});
        Frames(2);
        Seconds(1.6);
        ASSERT_TRUE(UIManager::Instance().IsLive<LostPanel>());
        panel = UIManager::Instance().GetPanel<LostPanel>();
    }
    Rect ScreenRectOf(Transform& t) { return t.gameObject().GetComponent<RectTransform>()->ScreenRect(); }
    Rect PanelPart(const char* name) {
        Transform* t = panel->transform().Find(name);
        EXPECT_NE(t, nullptr) << name;
        return t ? ScreenRectOf(*t) : Rect{};
    }
    std::vector<std::string> VisibleTexts() {
        std::vector<std::string> out;
        for (const UIItem& it : world->GetSystem<UISystem>()->Visible())
            if (it.kind == std::string("text") && it.visible) out.push_back(it.text);
        return out;
    }

    ScriptedHost host;
    std::unique_ptr<HostBridge> bridge;
    GameController* gc = nullptr;
    LostPanel* panel = nullptr;
};

// Every part of the card (its header and buttons included) stays on screen and inside the
// panel's safe area, at the card's own proportions; the strip stays on screen and covers no button
// of the card.
TEST_F(RunOverLayoutTest, TheCardAndTheStripFitAnyWindowAndTheStripCoversNoButton) {
    CrashAndShow();
    host.Deliver("callChannel", R"({"safeSize":60})"); // the host's inset at the screen's sides
    Frames(1);
    UISystem& ui = *world->GetSystem<UISystem>();
    const glm::ivec2 sizes[] = {{540, 960},   {1080, 1920}, {800, 600},  {600, 600}, {1280, 720},
                                {2400, 1080}, {1080, 2400}, {768, 1024}, {320, 1000}};
    const char* parts[] = {"card", "header", "Score", "BestScore", "reviveBtn", "reviveHint", "restartBtn", "homeBtn"};
    const char* buttons[] = {"reviveBtn", "restartBtn", "homeBtn"};
    for (glm::ivec2 size : sizes) {
        const std::string what = SizeName(size);
        Screen::SetSize(size.x, size.y);
        ui.Layout();
        const Rect screen{0.0f, 0.0f, float(size.x), float(size.y)};
        const Rect safe = ScreenRectOf(panel->formTransForm->transform());
        for (const char* part : parts) {
            EXPECT_TRUE(Inside(PanelPart(part), screen)) << what << ": " << part << " on screen";
            EXPECT_TRUE(Inside(PanelPart(part), safe)) << what << ": " << part << " inside the safe area";
        }
        const Rect card = PanelPart("card");
        EXPECT_NEAR(card.width / card.height, Kit::kCardSize.x / Kit::kCardSize.y, 0.01f) << what;

        const Rect strip = ScreenRectOf(gc->uiAnimator->transform());
        EXPECT_TRUE(Inside(strip, screen)) << what << ": the strip on screen";
        for (const char* b : buttons) EXPECT_FALSE(strip.Overlaps(PanelPart(b))) << what << ": the strip covers " << b;
        EXPECT_NEAR(strip.width / strip.height, 1000.0f / 400.0f, 0.01f) << what;
        for (const char* b : {"TiltButton", "TapButton", "SoundButton"}) {
            Transform* t = gc->overPanel->transform().Find(b);
            ASSERT_NE(t, nullptr) << b;
            EXPECT_TRUE(Inside(ScreenRectOf(*t), strip)) << what << ": " << b << " on the strip";
        }
    }
}

// The control-type switch reads as one two-way control: both sides labelled in the current
// language, the stored choice's side filled in and the other plain, and a tap moves the mark.
TEST_F(RunOverLayoutTest, TheControlSwitchIsLabelledInBothLanguagesAndMarksTheChosenSide) {
    struct Case {
        Language language;
        const char* tilt;
        const char* tap;
    };
    for (const Case& c : {Case{Language::English, "Tilt", "Tap"}, Case{Language::Chinese, "重力", "点击"}}) {
        LanguageManager::mLanguage = c.language;
        Store::Instance().DeleteAll(); // a fresh install: the stored choice is tap
        CrashAndShow();
        if (HasFatalFailure()) return;
        std::vector<std::string> texts = VisibleTexts();
        EXPECT_NE(std::find(texts.begin(), texts.end(), c.tilt), texts.end()) << c.tilt;
        EXPECT_NE(std::find(texts.begin(), texts.end(), c.tap), texts.end()) << c.tap;

        Transform& o = gc->overPanel->transform();
        auto side = [&](const char* name) { return o.Find(name)->gameObject().GetComponent<SwitchSideLook>(); };
        auto faceAlpha = [&](const char* name) { return side(name)->face->color.a; };
        // A fresh install plays by tap.
        EXPECT_TRUE(side("TapButton")->chosen());
        EXPECT_FALSE(side("TiltButton")->chosen());
        EXPECT_EQ(faceAlpha("TapButton"), 1.0f);
        EXPECT_EQ(faceAlpha("TiltButton"), 0.0f);
        EXPECT_NE(side("TapButton")->label->color, side("TiltButton")->label->color);
        // The indicators the run controller colours are not what is drawn.
        EXPECT_FALSE(gc->tapControlIndicator->enabled());
        EXPECT_FALSE(gc->tiltControlIndicator->enabled());

        std::string error;
        ASSERT_TRUE(world->GetSystem<UISystem>()->Click("OverPanel/TiltButton", &error)) << error;
        Frames(1);
        EXPECT_EQ(Store::Instance().GetInt("ControlType", -1), 0);
        EXPECT_TRUE(side("TiltButton")->chosen());
        EXPECT_FALSE(side("TapButton")->chosen());
        EXPECT_EQ(faceAlpha("TiltButton"), 1.0f);
        EXPECT_EQ(faceAlpha("TapButton"), 0.0f);

        UIManager::Instance().HidePanel<LostPanel>();
        Seconds(0.6);
    }
}

TEST(SwitchSideLookMark, GreenMarksTheChosenSideAndBlackTheOther) {
    EXPECT_TRUE(SwitchSideLook::MarksChosen({0, 1, 0, 1}));
    EXPECT_FALSE(SwitchSideLook::MarksChosen({0, 0, 0, 1}));
    EXPECT_FALSE(SwitchSideLook::MarksChosen({1, 1, 1, 1}));
}

} // namespace
} // namespace tw::test
