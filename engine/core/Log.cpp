/*
 * Every line goes through Write into one process-wide list, which Take hands over whole and
 * Pending only shows.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace tw {
namespace {
constexpr size_t kMaxKept = 20000;
constexpr size_t kRoom = 256; // lines kept without growing the list (a short line's text needs no heap)
std::vector<LogLine>& Lines() {
    static std::vector<LogLine> lines = [] {
        std::vector<LogLine> v;
        v.reserve(kRoom);
        return v;
    }();
    return lines;
}
bool g_echo = false;
} // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }

void Log::Write(LogLevel level, std::string_view text) {
    auto& lines = Lines();
    // The line that finds 20000 kept first drops the oldest 10000, so the costly shift at the
    // front happens once per 10000 lines.
    if (lines.size() >= kMaxKept) lines.erase(lines.begin(), lines.begin() + kMaxKept / 2);
    lines.push_back({level, std::string(text)});
    // The precision bounds the read, as a string_view need not end in a null.
    if (g_echo)
        std::fprintf(stderr, "%s%.*s\n", level == LogLevel::Warning ? "warning: " : "", int(text.size()), text.data());
}

std::vector<LogLine> Log::Take() {
    std::vector<LogLine> out;
    out.swap(Lines());
    // The swap gave the reserved buffer away with the lines.
    Lines().reserve(kRoom);
    return out;
}

const std::vector<LogLine>& Log::Pending() { return Lines(); }
void Log::Clear() { Lines().clear(); }
void Log::SetEcho(bool echo) { g_echo = echo; }

} // namespace tw
