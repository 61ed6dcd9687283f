#include "engine/input/GamepadButton.h"

#include <array>

namespace tw {
namespace {
constexpr std::array<std::string_view, kGamepadButtonCount> kNames = {
    "A", "B", "X", "Y", "Back", "Guide", "Start", "LeftStick", "RightStick", "LeftShoulder", "RightShoulder",
};

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}
} // namespace

std::optional<GamepadButton> GamepadButtonFromName(std::string_view name) {
    for (int i = 0; i < kGamepadButtonCount; ++i)
        if (kNames[size_t(i)] == name) return GamepadButton(i);
    for (int i = 0; i < kGamepadButtonCount; ++i)
        if (EqualsIgnoringCase(kNames[size_t(i)], name)) return GamepadButton(i);
    return std::nullopt;
}

std::string_view GamepadButtonName(GamepadButton button) {
    int i = int(button);
    return (i >= 0 && i < kGamepadButtonCount) ? kNames[size_t(i)] : std::string_view("None");
}

} // namespace tw
