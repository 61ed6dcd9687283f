#pragma once
// Base64: bytes as text that fits on one line of a script (the standard alphabet, '=' padding).
//
//   std::string text = tw::Base64Encode(bytes);
//   std::optional<std::string> back = tw::Base64Decode(text);   // nullopt: not base64
#include <optional>
#include <string>
#include <string_view>

namespace tw {

std::string Base64Encode(std::string_view bytes);
// Strict: only the alphabet, a length that is a multiple of four, padding only at the end.
std::optional<std::string> Base64Decode(std::string_view text);

} // namespace tw
