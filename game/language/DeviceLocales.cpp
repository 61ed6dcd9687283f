/*
 * Finds the preferred locales from the first source that applies: a stored override, then the
 * environment on desktop Linux or SDL's list elsewhere. Nothing but the override is kept, so each
 * call without one asks the system again. The override is one unlocked static shared by its setter
 * and reader.
 */
#include "game/language/DeviceLocales.h"

#include <SDL_locale.h>
#include <SDL_stdinc.h>

#include <cstdlib>
#include <string_view>

namespace tw {
namespace {
// An engaged optional holding an empty list still counts as an override and yields no locales.
std::optional<std::vector<std::string>>& Override() {
    static std::optional<std::vector<std::string>> locales;
    return locales;
}

bool IsSet(const char* value) { return value && *value; }

// "zh_CN.UTF-8@stroke" -> "zh_CN"
std::string WithoutCodeset(std::string_view locale) {
    return std::string(locale.substr(0, locale.find_first_of(".@")));
}

bool IsPlainC(std::string_view locale) {
    const std::string name = WithoutCodeset(locale);
    return name == "C" || name == "POSIX";
}

[[maybe_unused]] std::vector<std::string> SdlLocales() {
    std::vector<std::string> out;
    SDL_Locale* list = SDL_GetPreferredLocales();
    if (!list) return out;
    // SDL ends the array with an entry whose language is null.
    for (const SDL_Locale* l = list; l->language; ++l) {
        std::string name = l->language;
        if (l->country) name += std::string("_") + l->country;
        out.push_back(std::move(name));
    }
    SDL_free(list);
    return out;
}
} // namespace

std::vector<std::string> PosixLocales(const char* lcAll, const char* lcMessages, const char* lang,
                                      const char* language) {
    const char* locale = IsSet(lcAll) ? lcAll : IsSet(lcMessages) ? lcMessages : IsSet(lang) ? lang : nullptr;
    std::vector<std::string> out;
    // "C.UTF-8" counts as plain C too, so LANGUAGE is then ignored.
    if (!locale || IsPlainC(locale)) return out;
    // With LANGUAGE "de::C:fr" and LANG "en_US.UTF-8" the result is de, fr, en_US: empty and C
    // entries are skipped, duplicates would stay.
    for (std::string_view rest = IsSet(language) ? language : ""; !rest.empty();) {
        const size_t colon = rest.find(':');
        const std::string_view entry = rest.substr(0, colon);
        if (!entry.empty() && !IsPlainC(entry)) out.push_back(WithoutCodeset(entry));
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    }
    out.push_back(WithoutCodeset(locale));
    return out;
}

std::vector<std::string> DeviceLocales() {
    if (Override()) return *Override();
#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
    // SDL reads only LANG and LANGUAGE here.
    return PosixLocales(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"),
                        std::getenv("LANGUAGE"));
#else
    return SdlLocales();
#endif
}

void SetDeviceLocalesOverride(std::optional<std::vector<std::string>> locales) { Override() = std::move(locales); }

} // namespace tw
