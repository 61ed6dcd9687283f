#pragma once
// GamepadButton: the buttons of a game controller the game can ask about, laid out as on an Xbox
// pad (A at the bottom of the face buttons, B at the right), named like the driver's
// `gamepad button down NAME`. The d-pad is not among them: it is a direction (InputEvents).
//
//   if (tw::Input::GetGamepadButtonDown(tw::GamepadButton::A)) focus.Press();
//   auto b = tw::GamepadButtonFromName("Start");   // std::nullopt for an unknown name
#include <optional>
#include <string_view>

namespace tw {

enum class GamepadButton { A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder, Count };

constexpr int kGamepadButtonCount = int(GamepadButton::Count);

// Exact names first ("LeftShoulder"), then the same ignoring case.
std::optional<GamepadButton> GamepadButtonFromName(std::string_view name);
std::string_view GamepadButtonName(GamepadButton button);

} // namespace tw
