/*
 * Reads the command line into an AppOptions value in one pass, then settles the defaults that
 * depend on several options at once. Parse stops at the first bad argument and returns nothing,
 * with the reason in the error text; asking for help also returns nothing but leaves that text
 * empty, which is how the caller tells the two apart. When an option is repeated, the later value
 * wins.
 */
#include "app/AppOptions.h"

#include <charconv>
#include <cstring>

namespace tw {
namespace {
// Both limits are inclusive and apply to width and height alike.
constexpr int kMinSide = 64, kMaxSide = 8192;

// Splits at the first 'x' and requires each number to fill its side completely. "540x960" gives
// 540 and 960; "540x960px" fails because the second parse stops at 'p', and "x960" fails because
// the left side is empty. The outputs may already be changed when it returns false, so a caller
// must drop them.
bool ParseSize(const std::string& s, int& w, int& h) {
    auto x = s.find('x');
    if (x == std::string::npos) return false;
    auto r1 = std::from_chars(s.data(), s.data() + x, w);
    auto r2 = std::from_chars(s.data() + x + 1, s.data() + s.size(), h);
    return r1.ec == std::errc() && r1.ptr == s.data() + x && r2.ec == std::errc() && r2.ptr == s.data() + s.size() &&
           w >= kMinSide && h >= kMinSide && w <= kMaxSide && h <= kMaxSide;
}
} // namespace

const char* AppOptions::Usage() {
    return "usage: tidewake [--headless | --offscreen] [--script FILE|-] [--data-dir DIR] [--seed N]\n"
           "                [--lang zh|en] [--platform android|web|desktop] [--host desktop|scripted]\n"
           "                [--size WxH] [--autopilot] [--channel FILE] [--pictures DIR]\n"
           "--headless without --script runs until SIGINT or SIGTERM, then saves and exits.\n";
}

std::optional<AppOptions> AppOptions::Parse(int argc, char** argv, std::string& error) {
    AppOptions o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the following argument whatever it looks like, so "--script --headless" names a
        // script called "--headless". Advancing i here keeps the loop from reading the value again
        // as an option.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--offscreen") {
            o.offscreen = true;
        } else if (a == "--autopilot") {
            o.autopilot = true;
        } else if (a == "--script") {
            if (!value(o.script)) return std::nullopt;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
        } else if (a == "--channel") {
            if (!value(o.channelFile)) return std::nullopt;
        } else if (a == "--pictures") {
            if (!value(o.picturesDir)) return std::nullopt;
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            auto r = std::from_chars(v.data(), v.data() + v.size(), o.seed);
            // The end check refuses "12a", which would otherwise pass as 12. A minus sign or a
            // number beyond 64 bits fails in from_chars itself.
            if (r.ec != std::errc() || r.ptr != v.data() + v.size()) {
                error = "--seed wants a whole number from 0 to " + std::to_string(UINT64_MAX) + ", not '" + v + "'";
                return std::nullopt;
            }
        } else if (a == "--lang") {
            if (!value(o.lang)) return std::nullopt;
            if (o.lang != "zh" && o.lang != "en") {
                error = "--lang is zh or en, not '" + o.lang + "'";
                return std::nullopt;
            }
        } else if (a == "--platform") {
            if (!value(o.platform)) return std::nullopt;
            if (o.platform != "android" && o.platform != "web" && o.platform != "desktop") {
                error = "--platform is android, web or desktop, not '" + o.platform + "'";
                return std::nullopt;
            }
        } else if (a == "--host") {
            if (!value(o.host)) return std::nullopt;
            if (o.host != "desktop" && o.host != "scripted") {
                error = "--host is desktop or scripted, not '" + o.host + "'";
                return std::nullopt;
            }
        } else if (a == "--size") {
            if (!value(v)) return std::nullopt;
            if (!ParseSize(v, o.width, o.height)) {
                error = "--size wants WxH such as 540x960, each from " + std::to_string(kMinSide) + " to " +
                        std::to_string(kMaxSide) + ", not '" + v + "'";
                return std::nullopt;
            }
        } else if (a == "--help" || a == "-h") {
            error = "";
            return std::nullopt;
        } else {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    // Waits until the loop is done because --host and --script may come in either order.
    if (o.host.empty()) o.host = o.script.empty() ? "desktop" : "scripted";
    // A script never opens a visible window: it runs offscreen if that was asked for, else with no
    // window.
    if (!o.script.empty() && !o.offscreen) o.headless = true;
    return o;
}

} // namespace tw
