#include "game/content/run/RunInterface.h"

#include "engine/core/World.h"
#include "engine/render/Animator.h"
#include "engine/render/UISprites.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/run/RunPalette.h"
#include "game/content/ui/Kit.h"
#include "game/run/GameController.h"
#include "game/run/RunTriggers.h"
#include "game/ui/SwitchSideLook.h"
#include "game/ui/PanelNames.h"

namespace tw {
namespace {

constexpr glm::vec2 kShown{0.0f, 40.0f};
constexpr glm::vec2 kHidden{0.0f, -460.0f};
// As wide as the reference canvas less a margin, whatever the window's width.
constexpr glm::vec2 kStripSize{1000.0f, 400.0f};
// The control-type switch: a track with the tilt side on the left and the tap side on the right.
constexpr glm::vec2 kSwitchPos{-125.0f, 100.0f};
constexpr glm::vec2 kSideSize{250.0f, 120.0f};
constexpr glm::vec4 kTrack{0.86f, 0.9f, 0.96f, 1.0f};

template <class F>
Button& AddButton(GameObject& go, GameController& gc, F call) {
    auto& b = go.AddComponent<Button>();
    b.onClick.Add(&gc, [ref = Ref<GameController>(&gc), call] {
        if (GameController* g = ref.get()) call(*g);
    });
    return b;
}

// "Hidden" (the default) holds the strip off screen and transparent, with the over view in front:
// a revive offer shown at one crash is put away once the strip has left, so a later crash without
// an offer shows the scores again. "Over" slides the strip in from any state; "Reset" slides a
// shown strip out and otherwise just holds it hidden, so a spare "Reset" never lingers to hide the
// strip at the next "Over".
std::shared_ptr<const AnimatorController> StripAnimator() {
    static auto controller = [] {
        auto hidden = std::make_shared<AnimationClip>("Hidden");
        hidden->Key("", AnimProperty::AnchoredPosition, 0.0f, glm::vec3(kHidden, 0))
            .Key("", AnimProperty::Alpha, 0.0f, 0.0f)
            .Key("OverPanel", AnimProperty::Active, 0.0f, glm::vec3(1.0f))
            .Key("RevivePanel", AnimProperty::Active, 0.0f, glm::vec3(0.0f));
        auto show = std::make_shared<AnimationClip>("Shown");
        show->Key("", AnimProperty::AnchoredPosition, 0.0f, glm::vec3(kHidden, 0))
            .Key("", AnimProperty::AnchoredPosition, 0.45f, glm::vec3(kShown, 0), AnimInterp::EaseOut)
            .Key("", AnimProperty::Alpha, 0.0f, 0.0f)
            .Key("", AnimProperty::Alpha, 0.3f, 1.0f);
        auto out = std::make_shared<AnimationClip>("SlideOut");
        out->Key("", AnimProperty::AnchoredPosition, 0.0f, glm::vec3(kShown, 0))
            .Key("", AnimProperty::AnchoredPosition, 0.35f, glm::vec3(kHidden, 0))
            .Key("", AnimProperty::Alpha, 0.0f, 1.0f)
            .Key("", AnimProperty::Alpha, 0.35f, 0.0f);
        auto c = std::make_shared<AnimatorController>();
        c->AddState(kStripHidden, hidden)
            .AddState(kStripShown, show)
            .AddState(kStripSlideOut, out, kStripHidden)
            .AddTransition("", RunTriggers::Over, kStripShown)
            .AddTransition(kStripShown, RunTriggers::Reset, kStripSlideOut)
            .AddTransition("", RunTriggers::Reset, kStripHidden);
        return std::shared_ptr<const AnimatorController>(c);
    }();
    return controller;
}

// One side of the control-type switch: a button over half the track with an icon and a label in
// both languages. Its indicator (given to the run controller, which colours it) is not drawn: the
// side's look follows it.
Image& BuildSwitchSide(GameController& gc, Transform* parent, const char* name, float side, const char* iconSprite,
                       const TextPair& text, int controlType) {
    GameObject& go =
        Kit::Box(parent, name, kSwitchPos + glm::vec2(side * kSideSize.x * 0.5f, 0.0f), kSideSize, Kit::kBottom);
    Image& indicator = Kit::Picture(go, sprites::Rounded, palette::Charcoal, true);
    AddButton(go, gc, [controlType](GameController& g) { g.ChangeControlType(controlType); });
    auto& look = go.AddComponent<SwitchSideLook>();
    look.indicator = &indicator;
    look.otherInk = Kit::kSoftInk;
    look.chosenInk = Kit::kCaption; // on the bright face of the chosen side
    Transform* t = &go.transform();
    look.face = &Kit::Picture(Kit::Stretched(t, "face"), sprites::ButtonSecondary, {1, 1, 1, 0}, true);
    look.icon = &Kit::Picture(Kit::Box(t, "Icon", {-62, 6}, {76, 76}), iconSprite, Kit::kSoftInk);
    look.icon->raycastTarget = false;
    Text& label = Kit::Label(t, "label", text, {34, 6}, {150, 90}, 44, Kit::kSoftInk);
    label.bold = true;
    look.label = &label;
    return indicator;
}

// A plain text (not bold) shown as it is.
Text& PlainValue(Transform* parent, const char* name, const char* text, glm::vec2 pos, glm::vec2 size, int fontSize,
                 glm::vec2 anchor) {
    Text& t = Kit::Value(parent, name, text, pos, size, fontSize, palette::Navy, anchor);
    t.bold = false;
    return t;
}

void BuildOverView(GameController& gc, Transform* strip) {
    GameObject& over = Kit::Stretched(strip, "OverPanel");
    Kit::Picture(over, sprites::Panel, {1, 1, 1, 0.94f}, true);
    Transform* o = &over.transform();
    gc.bestText = &Kit::Value(o, "Best", "BEST : 0", {0, -70}, {920, 90}, 56, palette::Navy, Kit::kTop);
    gc.scoreText = &PlainValue(o, "Score", "SCORE : 0", {0, -160}, {920, 80}, 48, Kit::kTop);
    gc.coinText = &PlainValue(o, "Coins", "", {120, -70}, {160, 60}, 40, Kit::kTopLeft);
    gc.coinText->gameObject().SetActive(false);
    gc.gemText = &PlainValue(o, "Gems", "", {-120, -70}, {160, 60}, 40, Kit::kTopRight);
    gc.gemText->gameObject().SetActive(false);

    GameObject& track =
        Kit::Box(o, "ControlSwitch", kSwitchPos, {2.0f * kSideSize.x + 20.0f, kSideSize.y + 20.0f}, Kit::kBottom);
    Kit::Picture(track, sprites::Rounded, kTrack, true).raycastTarget = false;
    gc.tiltControlIndicator = &BuildSwitchSide(gc, o, "TiltButton", -1.0f, sprites::IconTilt, {"重力", "Tilt"}, 1);
    gc.tapControlIndicator = &BuildSwitchSide(gc, o, "TapButton", 1.0f, sprites::IconTap, {"点击", "Tap"}, 0);

    GameObject& sound = Kit::Box(o, "SoundButton", {330, 100}, {150, 150}, Kit::kBottom);
    Kit::Picture(sound, sprites::Circle, palette::Blue);
    gc.soundON = sprites::IconSoundOn;
    gc.soundOFF = sprites::IconSoundOff;
    gc.soundBTN = &Kit::Picture(Kit::Box(&sound.transform(), "Icon", {0, 0}, {100, 100}), sprites::IconSoundOn);
    AddButton(sound, gc, [](GameController& g) { g.SwitchAudio(); });
    gc.overPanel = &over;
}

void BuildReviveView(GameController& gc, Transform* strip) {
    GameObject& revive = Kit::Stretched(strip, "RevivePanel");
    Kit::Picture(revive, sprites::Panel, {1, 1, 1, 0.94f}, true);
    Transform* r = &revive.transform();
    Kit::Picture(Kit::Box(r, "GemIcon", {130, 0}, {140, 140}, Kit::kLeft), sprites::IconGem);
    gc.gemReviveText = &PlainValue(r, "GemReviveText", "", {-40, 0}, {520, 220}, 44, Kit::kCentre);
    Kit::SetAlign(*gc.gemReviveText, TextAlign::MiddleLeft);
    GameObject& button = Kit::Box(r, "GemReviveButton", {-150, 0}, {220, 150}, Kit::kRight);
    Kit::Picture(button, sprites::ButtonGreen, Kit::kWhite, true);
    Kit::Picture(Kit::Box(&button.transform(), "Icon", {0, 6}, {90, 90}), sprites::IconPlay);
    gc.gemReviveButton = &AddButton(button, gc, [](GameController& g) { g.ReviveWithGems(); });
    revive.SetActive(false);
    gc.revivePanel = &revive;
}

} // namespace

void BuildRunInterface(GameController& gc) {
    GameObject& canvasObj = CreateGameObject("RunCanvas");
    Kit::ScreenCanvas(canvasObj, kRunCanvasOrder);

    // Held by its bottom edge, so the hidden strip lies wholly below the screen.
    GameObject& strip = Kit::Node(&canvasObj.transform(), Panels::EndOfRunStrip);
    auto& rt = *strip.GetComponent<RectTransform>();
    rt.SetAnchors(Kit::kBottom, Kit::kBottom);
    rt.pivot = {0.5f, 0.0f};
    rt.SetSizeDelta(kStripSize);
    rt.SetAnchoredPosition(kHidden);
    strip.AddComponent<CanvasGroup>().alpha = 0.0f;

    BuildOverView(gc, &strip.transform());
    BuildReviveView(gc, &strip.transform());

    // Added after the views, which its default state reaches by name.
    auto& anim = strip.AddComponent<Animator>();
    anim.controller = StripAnimator();
    anim.updateRealTime = true;
    gc.uiAnimator = &anim;
}

} // namespace tw
