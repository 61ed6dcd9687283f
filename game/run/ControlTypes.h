#pragma once
// How the player steers the boat.
namespace tw {

enum class ControlTypes { Keyboard = 0, Accelerometer = 1, TapControls = 2 };

} // namespace tw
