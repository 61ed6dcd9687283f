#pragma once
// RunAutomation: the run's operations that the driver's `call PATH METHOD [ARGS]` may invoke (the
// controls the run scene binds), e.g. `call GameController StartTheGame`,
// `call GameController ChangeControlType 1`, `call Boat Revive`, and the boat shop's
// (`call BuyController SelectOnRight`). The app calls this once.
namespace tw {

void RegisterRunAutomation();

} // namespace tw
