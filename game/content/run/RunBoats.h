#pragma once
// The run scene's player boats: each boat model with its controller, hit sphere, sounds, wake,
// speed lines, idle ripple, shield and magnet graphics, and the animator whose "Over" state tips
// the model over and whose "Revive" state rights it again.
namespace tw {

class BoatControllers;
class Transform;

// An inactive boat named "Boat<index>"; the run controller activates the selected one.
BoatControllers& BuildRunBoat(int index, Transform* parent = nullptr);

} // namespace tw
