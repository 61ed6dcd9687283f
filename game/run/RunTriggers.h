#pragma once
// RunTriggers: the animator triggers of the run, spelled once here. The boat's animator tips the
// model over on Over and rights it on Revive; the run controller's end-of-run strip slides in on
// Over and out on Reset.
//
//   boatAnimator.SetTrigger(tw::RunTriggers::Over);
//   controller->AddTransition("", tw::RunTriggers::Over, "Over");
namespace tw::RunTriggers {

inline constexpr const char* Over = "Over";     // a crash: the boat tips over, the strip slides in
inline constexpr const char* Revive = "Revive"; // the boat rights itself
inline constexpr const char* Reset = "Reset";   // the strip slides out (a revive takes the run on)

} // namespace tw::RunTriggers
