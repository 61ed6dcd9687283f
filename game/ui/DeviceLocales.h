#pragma once
// DeviceLocales: the device's preferred locales, most preferred first ("zh_TW", "en_US", "ja").
// From SDL_GetPreferredLocales; empty when the system names none (LANG unset or "C"). An override
// (the --lang option, tests) replaces the system's list until it is cleared.
//
//   tw::SetDeviceLocalesOverride(std::vector<std::string>{"zh"});   // --lang zh
//   tw::SetDeviceLocalesOverride(std::nullopt);                      // back to the system's list
#include <optional>
#include <string>
#include <vector>

namespace tw {

std::vector<std::string> DeviceLocales();
void SetDeviceLocalesOverride(std::optional<std::vector<std::string>> locales);

} // namespace tw
