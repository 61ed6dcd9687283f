#pragma once
// AppOptions: the command line of `tidewake`.
//
//   tidewake [--headless | --offscreen] [--script FILE|-] [--data-dir DIR] [--seed N] [--lang zh|en]
//            [--platform android|web|desktop] [--host desktop|scripted] [--size WxH] [--autopilot]
//            [--channel FILE] [--pictures DIR] [--record FILE]
//
// --headless without --script runs until SIGINT or SIGTERM (AppMain).
#include <cstdint>
#include <optional>
#include <string>

namespace tw {

struct AppOptions {
    bool headless = false;  // no window at all
    bool offscreen = false; // render without a visible window (screenshots)
    std::string script;     // driver script; "-" is stdin
    std::string dataDir;    // empty: the per-user folder
    uint64_t seed = 1;
    std::string lang; // "", "zh" or "en"
    std::string platform = "desktop";
    std::string host; // "desktop" or "scripted"; default: scripted under a script, else desktop
    int width = 540;
    int height = 960;
    bool autopilot = false;
    std::string channelFile;
    std::string picturesDir; // the desktop host's pictures (1.png, 2.png, ...)
    std::string recordFile;  // write the session as a replayable driver script

    bool windowed() const { return !headless && !offscreen; }
    // Parses argv; on a bad option returns nullopt and sets `error`.
    static std::optional<AppOptions> Parse(int argc, char** argv, std::string& error);
    static const char* Usage();
};

} // namespace tw
