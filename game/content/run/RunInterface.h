#pragma once
// The run scene's own end-of-run interface: a strip at the bottom of the screen, on a canvas above
// the panels' canvas (the lost panel's shade must not cover its controls), that slides in at a
// crash below the lost panel's card. The over view shows the best and last score with the
// control-type and sound switches; the revive view offers a revive for gems. Its animator starts
// enabled in a hidden state (off screen, transparent, over view in front): every crash sets "Over"
// (the strip slides in), a revive sets "Reset" (it slides out).
#include "game/content/ui/UiContent.h"

namespace tw {

class GameController;


// The strip animator's states.
inline constexpr const char* kStripHidden = "Hidden";
inline constexpr const char* kStripShown = "Shown";
inline constexpr const char* kStripSlideOut = "SlideOut";

// Builds "RunCanvas" with the strip and wires its labels, switches and animator into `gc`.
void BuildRunInterface(GameController& gc);

} // namespace tw
