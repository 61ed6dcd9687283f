#pragma once
// Key: the keyboard keys the game can ask about, named like the driver's `key down NAME`.
//
//   if (tw::Input::GetKeyDown(tw::Key::Escape)) pause.Toggle();
//   auto k = tw::KeyFromName("LeftShift");   // std::nullopt for an unknown name
#include <optional>
#include <string_view>

namespace tw {

// clang-format off
enum class Key {
    Left, Right, Up, Down,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Space, Escape, Return, Backspace, Tab,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    Count
};
// clang-format on

constexpr int kKeyCount = int(Key::Count);

// Exact names first ("LeftShift"), then the same ignoring case ("leftshift").
std::optional<Key> KeyFromName(std::string_view name);
std::string_view KeyName(Key key);

} // namespace tw
