#pragma once
// Language: the two languages every text is shown in.
#include <cstdint>
#include <string_view>

namespace tw {

enum class Language : int32_t { English = 0, Chinese = 1 };

// "English" or "Chinese".
constexpr std::string_view LanguageName(Language language) {
    return language == Language::Chinese ? "Chinese" : "English";
}

} // namespace tw
