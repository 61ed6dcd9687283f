/*
 * Converts between gamepad buttons and their names by position in one shared table.
 */
#include "engine/input/GamepadButton.h"

#include "engine/input/NameLookup.h"

#include <array>

namespace tw {
namespace {
// Must keep the enum's order, because an index here is cast straight to a GamepadButton: "Start"
// at index 6 becomes GamepadButton::Start.
constexpr std::array<std::string_view, kGamepadButtonCount> kNames = {
    "A", "B", "X", "Y", "Back", "Guide", "Start", "LeftStick", "RightStick", "LeftShoulder", "RightShoulder",
};
} // namespace

std::optional<GamepadButton> GamepadButtonFromName(std::string_view name) {
    if (auto i = IndexOfName(kNames, name)) return GamepadButton(*i);
    return std::nullopt;
}

std::string_view GamepadButtonName(GamepadButton button) {
    int i = int(button);
    return (i >= 0 && i < kGamepadButtonCount) ? kNames[size_t(i)] : std::string_view("None");
}

} // namespace tw
