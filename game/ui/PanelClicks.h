#pragma once
// PanelClicks: the click bindings of one panel. A click runs the panel's operation while the panel
// lives, then (where asked) plays the button sound. Lock stops every bound button taking clicks
// (a card sliding away ignores taps); Unlock gives them back when the panel is shown again.
//
//   clicks_.Bind(*this, noBtn, &BrawnPanel::Close);            // operation, then "Sounds/Button"
//   clicks_.Bind(*this, reviveBtn, &LostPanel::Revive, false); // no sound
//   void HidePanel(...) override { clicks_.Lock(); ... }
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

#include <string>
#include <string_view>
#include <vector>

namespace tw {

class PanelClicks {
public:
    static constexpr const char* kButtonSound = "Sounds/Button";

    // A missing button is reported with the panel's name and skipped.
    template <class P>
    void Bind(P& panel, const Ref<Button>& button, void (P::*action)(), bool sound = true) {
        Button* b = button.get();
        if (!b) {
            Log::Warning(std::string(P::kPanelName) + ": a button is missing from the template");
            return;
        }
        buttons_.push_back(button);
        b->interactable = !locked_;
        b->onClick.Add(&panel, [self = Ref<P>(&panel), action, sound] {
            P* p = self.get();
            if (!p) return;
            (p->*action)();
            if (sound) PlaySound(kButtonSound);
        });
    }

    void Lock() { SetLocked(true); }
    void Unlock() { SetLocked(false); }
    bool locked() const { return locked_; }

    // Through the sound player, when there is one.
    static void PlaySound(std::string_view res);

private:
    void SetLocked(bool locked);

    std::vector<Ref<Button>> buttons_;
    bool locked_ = false;
};

} // namespace tw
