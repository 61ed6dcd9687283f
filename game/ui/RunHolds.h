#pragma once
// RunHolds: the one owner of the time scale. Whatever covers the run holds it still; when the last
// hold goes the run goes on at its own speed (1, or the gas boost's 1.5), so a boost cut short by
// a pause carries on after it. Nothing else in the game writes the time scale.
//
//   class PausePanel : public tw::BasePanel {
//       tw::RunHold hold_{tw::HoldKind::Pause};   // released at the latest when the panel dies
//   };
//   void PausePanel::ShowPanel() { ...; hold_.Take(); }              // time scale 0
//   void PausePanel::HidePanel(...) { ...; hold_.Release(); }        // back to the run's speed
//
//   tw::RunHolds::SetRunSpeed(tw::RunTuning::kGasTimeScale);  // the run itself: boost on
//   tw::RunHolds::SetRunSpeed(1.0f);                          // boost over, or no run
//   if (tw::RunHolds::HeldOtherThan(tw::HoldKind::BagRain)) { /* the rain waits too */ }
//
// A panel takes its hold when it covers the run and gives it back when it starts to leave; a
// scene load hides the run's panels, and with them their holds. So a caller that opens or closes
// one (a button, a Back key) only shows or hides it through UIManager and never touches a hold:
//
//   tw::UIManager::Instance().ShowPanel(tw::Panels::Pause);   // the run stands still
//   tw::UIManager::Instance().HidePanel(tw::Panels::Pause);   // it goes on, unless others hold
//
// Panels that hold: PausePanel, the lucky-bag games FDPanel and FDYPanel (always); SettingPanel,
// SidebarPanel and TipsPanel (when opened over a run under way, GamePanel::RunUnderWay). The
// driver's `dump holds` lists what holds now. A hold's owner may take or
// release it any number of times: one owner is one hold. The app in the background is a hold of
// its own, taken and given back as the app leaves and comes back. Main thread only.
#include "game/ui/RunHold.h"

#include <string_view>
#include <vector>

namespace tw {

class RunHolds {
public:
    // Some hold is taken: the time scale is 0.
    static bool Held();
    // A hold of another kind than `kind` is taken (a game waits while something else covers it).
    static bool HeldOtherThan(HoldKind kind);
    // The run's own speed, the time scale whenever nothing holds the run.
    static void SetRunSpeed(float speed);
    static float RunSpeed();
    // The taken holds by name, oldest first, for the driver (valid until the next call).
    static const std::vector<std::string_view>& Names();

private:
    friend class RunHold;
    static void Add(RunHold& hold);
    static void Remove(RunHold& hold);
    static void Apply();
};

} // namespace tw
