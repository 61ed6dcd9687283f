/*
 * Returns the override if one is set, otherwise SDL's list turned into strings.
 */
#include "game/ui/DeviceLocales.h"

#include <SDL_locale.h>
#include <SDL_stdinc.h>

namespace tw {
namespace {
// No value means no override; a list that is set but empty still counts as one and yields no
// locales.
std::optional<std::vector<std::string>>& Override() {
    static std::optional<std::vector<std::string>> locales;
    return locales;
}
} // namespace

std::vector<std::string> DeviceLocales() {
    if (Override()) return *Override();
    std::vector<std::string> out;
    SDL_Locale* list = SDL_GetPreferredLocales();
    if (!list) return out;
    // The array ends at an entry with a null language. A null country leaves the bare language,
    // such as "ja".
    for (const SDL_Locale* l = list; l->language; ++l) {
        std::string name = l->language;
        if (l->country) name += std::string("_") + l->country;
        out.push_back(std::move(name));
    }
    SDL_free(list);
    return out;
}

void SetDeviceLocalesOverride(std::optional<std::vector<std::string>> locales) { Override() = std::move(locales); }

} // namespace tw
