#pragma once
// The run scene's own end-of-run interface: a strip at the bottom of the screen, on a canvas above
// the panels, that slides in at a crash. The over view shows the best and last score with the
// control-type and sound switches; the revive view offers a revive for gems. Its animator starts
// disabled: the first crash only switches it on (its default state slides the strip in), later
// crashes set "Over", a gem revive sets "Reset" (the strip slides out).
namespace tw {

class GameController;

// Builds "RunCanvas" with the strip and wires its labels, switches and animator into `gc`.
void BuildRunInterface(GameController& gc);

} // namespace tw
