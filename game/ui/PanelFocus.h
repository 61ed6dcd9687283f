#pragma once
// PanelFocus: the keys and a gamepad on every screen. It finds what is open — the top panel, else
// a FocusScreen (the shop), else nothing — and runs a FocusNavigator over its buttons:
//   - the arrows and the d-pad move the focus to the nearest button that way (the first press only
//     shows the ring where the focus is); Return, Space and A press the focused button;
//   - Esc (a phone's back key) and B back out: they press the panel's close or back button, as a
//     tap on it would; on the home screen they open the exit confirmation, as the settings' exit
//     does; on the pause panel they resume;
//   - in a run with nothing open (the HUD) there is no focus: the arrows steer, and Esc, B and
//     Start press the HUD's pause button; Start on the pause panel resumes, elsewhere it presses;
//   - a touch or a mouse move hides the ring (the focus stays where it was);
//   - for 0.4 s after what is open changes, presses wait, so a burst of presses that closes a
//     panel does not go on to press a button of the one below.
// Each panel's focus starts on its main action (a table in PanelFocus.cpp) and is remembered while
// a panel above it is open. While a rewarded video is up (asked for, not yet answered), the keys
// are the host's: the desktop host's Esc skips its video and does nothing else.
//
//   canvas.AddComponent<tw::PanelFocus>();   // once, on the panels' canvas, which survives scene loads
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/FocusNavigator.h"

#include <array>
#include <string_view>
#include <vector>

namespace tw {

class BasePanel;
class Button;
class GameObject;

class PanelFocus : public Component {
public:
    struct Spec; // where a panel's focus starts and what backs out (PanelFocus.cpp)

    static PanelFocus* Instance();

    const FocusNavigator& navigator() const { return nav_; }
    // The top panel's or screen's root, or null when nothing open takes the focus.
    GameObject* context() const { return context_.get(); }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void OnGUI(Overlay& overlay) override;

private:
    struct Remembered {
        Ref<GameObject> context;
        Ref<Button> focus;
    };

    void FindContext();
    bool PointerMoved();
    void Navigate(FocusNavigator::Direction direction);
    void Back();
    void ChooseStart();
    Button* Named(const std::vector<Button*>& among, std::string_view name) const;
    void Remember();
    Button* Recall() const;

    FocusNavigator nav_;
    Ref<GameObject> context_;
    Ref<BasePanel> panel_; // the top panel, when the context is one
    const Spec* spec_ = nullptr;
    std::string_view screenBack_;
    bool run_ = false;                            // the HUD is the top panel: no focus, Esc pauses
    static constexpr double kSettleSeconds = 0.4; // real time after a change of what is open
    bool autoFocus_ = true; // the focus is where the start rule put it (the player has not moved it)
    Ref<GameObject> extraRoot_;
    std::vector<Button*> scratch_;
    std::array<Remembered, 8> remembered_{};
    size_t nextSlot_ = 0;
    double settlesAt_ = 0.0; // presses wait until then (real time)
    glm::vec2 lastPointer_{0.0f};
    bool pointerKnown_ = false;
};

} // namespace tw
