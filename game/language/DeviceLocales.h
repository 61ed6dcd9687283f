#pragma once
// DeviceLocales: the device's preferred locales, most preferred first ("zh_TW", "en_US", "ja").
// On a Linux desktop from the environment in the order POSIX and GNU gettext read it (PosixLocales),
// elsewhere from SDL_GetPreferredLocales; empty when the system names none (unset or "C"). An
// override (the --lang option, tests) replaces the system's list until it is cleared.
//
//   tw::SetDeviceLocalesOverride(std::vector<std::string>{"zh"});   // --lang zh
//   tw::SetDeviceLocalesOverride(std::nullopt);                      // back to the system's list
#include <optional>
#include <string>
#include <vector>

namespace tw {

std::vector<std::string> DeviceLocales();
void SetDeviceLocalesOverride(std::optional<std::vector<std::string>> locales);

// The locales of messages that the environment names (null: unset): the first set of LC_ALL,
// LC_MESSAGES and LANG is the locale, and the colon-separated LANGUAGE list comes before it unless
// that locale is "C" or "POSIX" (then the list is empty). Codesets and modifiers are dropped:
// "zh_CN.UTF-8" gives "zh_CN".
std::vector<std::string> PosixLocales(const char* lcAll, const char* lcMessages, const char* lang,
                                      const char* language);

} // namespace tw
