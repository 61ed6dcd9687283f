#include "game/ui/PanelFocus.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "game/host/HostBridge.h"
#include "game/ui/BasePanel.h"
#include "game/ui/FocusScreen.h"
#include "game/ui/PanelClicks.h"
#include "game/ui/PanelNames.h"
#include "game/ui/UIManager.h"

#include <algorithm>

namespace tw {

// Where a panel's focus starts: the first of `start` that can be pressed ("name*" takes any button
// whose name begins so, the one nearest to where the focus was). `back` is the button Esc and B
// press; the home screen's back is the exit confirmation instead. `extraRoot` names an object
// whose buttons count as the panel's too (the bag rain's falling bags).
struct PanelFocus::Spec {
    const char* panel;
    std::array<const char*, 4> start;
    const char* back;
    const char* extraRoot = nullptr;
};

namespace {

using Spec = PanelFocus::Spec;

constexpr Spec kSpecs[] = {
    {Panels::Main, {"playOneBtn", "playTwoBtn"}, nullptr},
    {Panels::Game, {}, "pauseBtn"}, // the HUD: no focus, the arrows steer
    {Panels::Pause, {"resumeBtn"}, "resumeBtn"},
    {Panels::Lost, {"reviveBtn"}, "homeBtn", Panels::EndOfRunStrip}, // and the strip's gem revive, switches
    {Panels::Setting, {"musicCloseBtn", "musicOpenBtn", "closeBtn"}, "closeBtn"},
    {Panels::Exit, {"noBtn"}, "noBtn"},
    {Panels::Logout, {"noBtn"}, "noBtn"},
    {Panels::Sidebar, {"okBtm"}, "closeBtn"},
    {Panels::Msg, {"okBtm"}, "okBtm"},
    {Panels::Tips, {"getBtn"}, "getBtn"},
    {Panels::Brawn, {"freeBtn"}, "noBtn"},
    {Panels::GetCoins, {"freeBtn"}, "noBtn"},
    {Panels::Sign, {"signBtn", "makeUpBtn", "closeBtn"}, "closeBtn"},
    {Panels::Turn, {"coinDrawBtn", "adDrawBtn", "closeBtn"}, "closeBtn"},
    {Panels::Gird, {"freeBtn", "openBtn", "closeBtn"}, "closeBtn"},
    {Panels::FD, {"openBtn"}, "closeBtn"},
    // The rain: its start button, then the bags as they fall; never the close button by itself.
    {Panels::FDY, {"openBtn", "FDBtn*"}, "closeBtn", Panels::RainLayer},
};

const Spec* SpecFor(std::string_view panel) {
    for (const Spec& s : kSpecs)
        if (panel == s.panel) return &s;
    return nullptr;
}

bool Is(const Spec* spec, std::string_view panel) { return spec && panel == spec->panel; }

bool Matches(std::string_view name, std::string_view pattern) {
    if (!pattern.empty() && pattern.back() == '*') return name.starts_with(pattern.substr(0, pattern.size() - 1));
    return name == pattern;
}

float Distance2(glm::vec2 a, glm::vec2 b) {
    const glm::vec2 d = a - b;
    return d.x * d.x + d.y * d.y;
}

PanelFocus* g_instance = nullptr;

// A rewarded video asked for and not yet answered: the host's video is up (the desktop host's
// overlay, a phone's player), and the keys are the host's. That holds through the frame a key
// skips it, since the answer reaches the game a frame later, and the same in a replay, where the
// recorded answer comes in that frame too.
bool VideoUp() {
    const HostBridge* bridge = HostBridge::Current();
    return bridge && bridge->HasPendingVideo();
}

} // namespace

PanelFocus* PanelFocus::Instance() { return g_instance; }

void PanelFocus::Awake() { g_instance = this; }

void PanelFocus::OnDestroy() {
    if (g_instance == this) g_instance = nullptr;
}

// The top panel (the canvas's last child that is a live panel shown and not on its way out), else
// the screen that takes the focus, else nothing.
void PanelFocus::FindContext() {
    context_.reset();
    panel_.reset();
    spec_ = nullptr;
    screenBack_ = {};
    run_ = false;
    const auto& children = UIManager::Instance().canvasTrans().children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        GameObject& go = (*it)->gameObject();
        BasePanel* panel = go.GetComponent<BasePanel>();
        if (!panel || !go.activeInHierarchy() || go.IsDestroying() || panel->hiding()) continue;
        context_ = &go;
        panel_ = panel;
        spec_ = SpecFor(go.name());
        run_ = Is(spec_, Panels::Game);
        break;
    }
    if (!context_) {
        if (FocusScreen* screen = FocusScreen::Current(); screen && screen->gameObject().activeInHierarchy()) {
            context_ = &screen->gameObject();
            screenBack_ = screen->back;
        }
    }
    GameObject* extra = extraRoot_.get();
    const char* extraName = spec_ ? spec_->extraRoot : nullptr;
    if (!extraName) {
        extraRoot_.reset();
    } else if (!extra || extra->name() != extraName) {
        extraRoot_ = World::Current().Find(extraName);
    }
}

bool PanelFocus::PointerMoved() {
    bool moved = false;
    for (const Touch& t : Input::touches())
        if (t.phase == TouchPhase::Began) moved = true;
    const glm::vec2 p = Input::mousePosition();
    if (pointerKnown_ && p != lastPointer_) moved = true;
    lastPointer_ = p;
    pointerKnown_ = true;
    return moved;
}

Button* PanelFocus::Named(const std::vector<Button*>& among, std::string_view name) const {
    for (Button* b : among)
        if (b->gameObject().name() == name) return b;
    return nullptr;
}

// The first start name that matches a candidate; among several matches, the one nearest to where
// the focus was. No match: no focus yet (asked again next frame), unless the panel names none.
void PanelFocus::ChooseStart() {
    const auto& candidates = nav_.candidates();
    if (candidates.empty()) return;
    if (nav_.focused() && !spec_ && !FocusScreen::Current()) return; // no preference to follow
    auto pick = [&](std::string_view pattern) -> Button* {
        Button* best = nullptr;
        float bestDistance = 0.0f;
        for (Button* b : candidates) {
            if (!Matches(b->gameObject().name(), pattern)) continue;
            if (!nav_.hasLastRect()) return b;
            const float d = Distance2(FocusNavigator::ScreenRectOf(*b).center(), nav_.lastRect().center());
            if (!best || d < bestDistance) {
                best = b;
                bestDistance = d;
            }
        }
        return best;
    };
    if (spec_) {
        for (const char* name : spec_->start)
            if (Button* b = name ? pick(name) : nullptr) {
                nav_.Focus(b);
                return;
            }
        return;
    }
    if (FocusScreen* screen = FocusScreen::Current(); screen && context_.get() == &screen->gameObject()) {
        for (const std::string& name : screen->start)
            if (Button* b = pick(name)) {
                nav_.Focus(b);
                return;
            }
    }
    nav_.Focus(candidates.front());
}

void PanelFocus::Remember() {
    GameObject* ctx = context_.get();
    if (!ctx) return;
    for (Remembered& r : remembered_)
        if (r.context.get() == ctx) {
            r.focus = nav_.focused();
            return;
        }
    remembered_[nextSlot_] = {ctx, nav_.focused()};
    nextSlot_ = (nextSlot_ + 1) % remembered_.size();
}

Button* PanelFocus::Recall() const {
    GameObject* ctx = context_.get();
    for (const Remembered& r : remembered_)
        if (ctx && r.context.get() == ctx) return r.focus.get();
    return nullptr;
}

void PanelFocus::Navigate(FocusNavigator::Direction direction) {
    if (!nav_.shown()) {
        nav_.SetShown(true); // the first press shows where the focus is
        return;
    }
    if (nav_.Move(direction)) autoFocus_ = false;
}

// Presses the open panel's (or screen's) back button as a tap would; on the home screen, opens
// the exit confirmation as the settings' exit button does.
void PanelFocus::Back() {
    GameObject* ctx = context_.get();
    if (!ctx) return;
    if (Is(spec_, Panels::Main)) {
        UIManager::Instance().ShowPanel(Panels::Exit);
        PanelClicks::PlaySound(PanelClicks::kButtonSound);
        return;
    }
    const std::string_view back = spec_ ? std::string_view(spec_->back ? spec_->back : "") : screenBack_;
    if (back.empty()) return;
    scratch_.clear();
    FocusNavigator::Gather(*ctx, scratch_);
    if (Button* b = Named(scratch_, back)) FocusNavigator::Press(*b);
}

void PanelFocus::Update() {
    GameObject* before = context_.get();
    FindContext();
    GameObject* roots[] = {run_ ? nullptr : context_.get(), extraRoot_.get()};
    nav_.Refresh(roots);
    if (context_.get() != before) {
        autoFocus_ = true;
        settlesAt_ = Time::unscaledTimeAsDouble() + kSettleSeconds;
        Button* recalled = nav_.focused() ? nullptr : Recall();
        const auto& c = nav_.candidates();
        if (recalled && std::find(c.begin(), c.end(), recalled) != c.end()) {
            nav_.Focus(recalled);
            autoFocus_ = false;
        }
    }
    // Until the player moves it, the focus follows the best start there is: a panel's buttons show
    // as its first frame sets them up, or pop in a moment later.
    BasePanel* panel = panel_.get();
    if ((!nav_.focused() || autoFocus_) && (!panel || panel->started())) ChooseStart();
    Remember();
    if (PointerMoved()) nav_.SetShown(false);

    if (VideoUp()) return;
    if (!context_) return;
    const glm::ivec2 dpad = Input::GetGamepadDpadDown();
    using D = FocusNavigator::Direction;
    const bool startPressed = Input::GetGamepadButtonDown(GamepadButton::Start);
    if (Input::GetKeyDown(Key::Escape) || Input::GetGamepadButtonDown(GamepadButton::B) ||
        Input::GetGamepadButtonDown(GamepadButton::Back) || (startPressed && (run_ || Is(spec_, Panels::Pause)))) {
        Back();
        return;
    }
    if (run_) return; // the arrows steer the boat
    if (Input::GetKeyDown(Key::Left) || dpad.x < 0)
        Navigate(D::Left);
    else if (Input::GetKeyDown(Key::Right) || dpad.x > 0)
        Navigate(D::Right);
    else if (Input::GetKeyDown(Key::Up) || dpad.y > 0)
        Navigate(D::Up);
    else if (Input::GetKeyDown(Key::Down) || dpad.y < 0)
        Navigate(D::Down);
    else if (Input::GetKeyDown(Key::Return) || Input::GetKeyDown(Key::Space) ||
             Input::GetGamepadButtonDown(GamepadButton::A) || startPressed) {
        nav_.SetShown(true);
        // Presses that keep coming as a panel closes (a tapping game filled, a tip collected) do
        // not fall through to the screen below it.
        if (Time::unscaledTimeAsDouble() >= settlesAt_) nav_.PressFocused();
    }
}

void PanelFocus::OnGUI(Overlay& overlay) {
    if (run_ || !context_ || VideoUp()) return;
    nav_.Draw(overlay, Time::unscaledTimeAsDouble());
}

} // namespace tw
