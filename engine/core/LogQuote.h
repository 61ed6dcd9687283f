#pragma once
// LogQuote: outside text (a host reply, a stored value) made safe to put in a log line: quoted, cut
// to at most `max` bytes on a character boundary, invalid UTF-8 and control characters shown as '?'.
//
//   tw::Log::Warning("host: unknown reply kind " + tw::LogQuote(kind));
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tw {

std::string LogQuote(std::string_view text, size_t max = 40);
// True when `text` is well-formed UTF-8 without control characters.
bool IsPlainUtf8(std::string_view text);

} // namespace tw
