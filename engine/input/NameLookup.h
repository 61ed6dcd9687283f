#pragma once
// NameLookup: the index of a name in a table of names, as the driver and recordings spell keys and
// buttons: the exact spelling first, then the same letters in any case ("escape" finds "Escape").
//
//   constexpr std::array<std::string_view, 2> kNames = {"Left", "Right"};
//   std::optional<int> i = tw::IndexOfName(kNames, "right"); // 1
#include <array>
#include <optional>
#include <string_view>

namespace tw {

namespace detail {
inline char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

inline bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    return true;
}
} // namespace detail

template <size_t N>
std::optional<int> IndexOfName(const std::array<std::string_view, N>& names, std::string_view name) {
    for (size_t i = 0; i < N; ++i)
        if (names[i] == name) return int(i);
    for (size_t i = 0; i < N; ++i)
        if (detail::EqualsIgnoringCase(names[i], name)) return int(i);
    return std::nullopt;
}

} // namespace tw
