#pragma once
// Log: plain lines and warnings. Engine modules prefix their lines with the module that speaks
// ("store: ..."); the game's own lines are written exactly as the game words them.
//
//   tw::Log::Info("删除面板");
//   tw::Log::Warning("store: prefs.sqlite failed its check; moved aside");
//   for (auto& line : tw::Log::Take()) ...   // lines since the last Take (the driver's dump log)
//
// Outside text (a host reply, a stored value) goes into a line through LogQuote (LogQuote.h).
#include <string>
#include <string_view>
#include <vector>

namespace tw {

enum class LogLevel { Info, Warning };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    // Lines written since the last Take, oldest first; the kept backlog is bounded.
    static std::vector<LogLine> Take();
    // All lines still kept, without taking them (tests).
    static const std::vector<LogLine>& Pending();
    static void Clear();
    // Echo every line to stderr as it is written (the windowed game does; headless scripts do not).
    static void SetEcho(bool echo);

private:
    static void Write(LogLevel level, std::string_view text);
};

} // namespace tw
