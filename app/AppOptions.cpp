/*
 * Reads the command line into an AppOptions by looking each option up in a table of rows. A row
 * says whether a value follows and holds the handler that checks and stores it. Parse walks the
 * words in order, stops at the first bad one, and fills in the defaults that depend on other
 * options only after the last word. A new option needs a row in the table, a field to set and its
 * words in Usage.
 */
#include "app/AppOptions.h"

#include <charconv>
#include <initializer_list>

namespace tw {
namespace {
constexpr int kMinSide = 64, kMaxSide = 8192;

// Both numbers must use up their whole part, so "540x960" passes while "540x960px" stops at the
// 'p' and is refused, as is a number too big for an int. w and h may already be changed when this
// returns false; Parse then drops the whole AppOptions.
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
           "                [--size WxH] [--autopilot] [--channel FILE] [--pictures DIR] [--record FILE]\n"
           "--headless without --script runs until SIGINT or SIGTERM, then saves and exits.\n";
}

namespace {

// An option's handler: sets it from its value (empty for a switch) and returns an error text,
// empty when the value is good.
using Apply = std::string (*)(AppOptions& o, const std::string& v);

struct Option {
    const char* name;
    bool takesValue;
    Apply apply;
};

// `v` when it is one of `choices`; otherwise "NAME is A, B or C, not 'v'".
std::string Choose(std::string& out, const std::string& v, const char* name,
                   std::initializer_list<const char*> choices) {
    std::string listed;
    size_t i = 0;
    for (const char* c : choices) {
        if (v == c) {
            out = v;
            return {};
        }
        // With three choices the separators are "", ", " and " or ", giving "android, web or
        // desktop"; with two, the second gets " or " at once.
        listed += (i == 0 ? "" : i + 1 == choices.size() ? " or " : ", ") + std::string(c);
        ++i;
    }
    return std::string(name) + " is " + listed + ", not '" + v + "'";
}

// The options, one row each: the name, whether a value follows, and the handler.
// clang-format off
const Option kOptions[] = {
    {"--headless", false, [](AppOptions& o, const std::string&) { o.headless = true; return std::string(); }},
    {"--offscreen", false, [](AppOptions& o, const std::string&) { o.offscreen = true; return std::string(); }},
    {"--autopilot", false, [](AppOptions& o, const std::string&) { o.autopilot = true; return std::string(); }},
    {"--script", true, [](AppOptions& o, const std::string& v) { o.script = v; return std::string(); }},
    {"--data-dir", true, [](AppOptions& o, const std::string& v) { o.dataDir = v; return std::string(); }},
    {"--channel", true, [](AppOptions& o, const std::string& v) { o.channelFile = v; return std::string(); }},
    {"--pictures", true, [](AppOptions& o, const std::string& v) { o.picturesDir = v; return std::string(); }},
    {"--record", true, [](AppOptions& o, const std::string& v) { o.recordFile = v; return std::string(); }},
    {"--seed", true,
     [](AppOptions& o, const std::string& v) {
         // from_chars takes no sign for an unsigned type and reports a number past 64 bits, so
         // "-1", "12a" and an empty value all reach the error below.
         auto r = std::from_chars(v.data(), v.data() + v.size(), o.seed);
         if (r.ec == std::errc() && r.ptr == v.data() + v.size()) return std::string();
         return "--seed wants a whole number from 0 to " + std::to_string(UINT64_MAX) + ", not '" + v + "'";
     }},
    {"--lang", true, [](AppOptions& o, const std::string& v) { return Choose(o.lang, v, "--lang", {"zh", "en"}); }},
    {"--platform", true,
     [](AppOptions& o, const std::string& v) {
         return Choose(o.platform, v, "--platform", {"android", "web", "desktop"});
     }},
    {"--host", true,
     [](AppOptions& o, const std::string& v) { return Choose(o.host, v, "--host", {"desktop", "scripted"}); }},
    {"--size", true,
     [](AppOptions& o, const std::string& v) {
         if (ParseSize(v, o.width, o.height)) return std::string();
         return "--size wants WxH such as 540x960, each from " + std::to_string(kMinSide) + " to " +
                std::to_string(kMaxSide) + ", not '" + v + "'";
     }},
};
// clang-format on

} // namespace

std::optional<AppOptions> AppOptions::Parse(int argc, char** argv, std::string& error) {
    AppOptions o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            // An empty error beside nullopt is how the caller tells help from a bad option. Help
            // wins only over words that come after it, since an earlier bad one has already
            // returned.
            error = "";
            return std::nullopt;
        }
        const Option* option = nullptr;
        for (const Option& candidate : kOptions)
            if (a == candidate.name) option = &candidate;
        if (!option) {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
        std::string value;
        if (option->takesValue) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return std::nullopt;
            }
            // The next word is taken whatever it looks like, so "--script --headless" names a
            // script called "--headless". The ++i keeps it from being read as an option.
            value = argv[++i];
        }
        error = option->apply(o, value);
        if (!error.empty()) return std::nullopt;
    }
    // Left until the last word is read, because --script may come after --host or not at all.
    if (o.host.empty()) o.host = o.script.empty() ? "desktop" : "scripted";
    // A script runs without a window unless --offscreen asked for rendering, so "--script a.txt"
    // alone sets headless.
    if (!o.script.empty() && !o.offscreen) o.headless = true;
    return o;
}

} // namespace tw
