/*
 * Converts between keys and their names through one table. The index of a name is cast straight to
 * Key, so kNames must list its entries in the order of the enum, and a new key needs its name at
 * the same place.
 */
#include "engine/input/Key.h"

#include "engine/input/NameLookup.h"

#include <array>

namespace tw {
namespace {
// clang-format off
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "Left", "Right", "Up", "Down",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Space", "Escape", "Return", "Backspace", "Tab",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
};
// clang-format on
} // namespace

std::optional<Key> KeyFromName(std::string_view name) {
    if (auto i = IndexOfName(kNames, name)) return Key(*i);
    return std::nullopt;
}

// Key::Count and other values outside the table give "None", which KeyFromName does not accept
// back.
std::string_view KeyName(Key key) {
    int i = int(key);
    return (i >= 0 && i < kKeyCount) ? kNames[size_t(i)] : std::string_view("None");
}

} // namespace tw
