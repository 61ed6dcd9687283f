/*
 * Reads a script line by line and turns the lines into calls on a DriverTarget. QueueLine splits a
 * line into words, finds its row in Commands(), checks the word count and calls the handler, which
 * checks the words and returns false with an error text on a bad one. Commands that pass time only
 * add to pending_; StepPendingFrame plays those frames one at a time, and RunLine drains them
 * before it returns. Run stops at the first bad line and saves the store before it returns. Long
 * host payloads build up in hostBytes_ over several lines.
 */
#include "app/Driver.h"

#include "engine/core/Base64.h"
#include "engine/core/WallClock.h"
#include "engine/store/Store.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <sstream>

namespace tw {
namespace {

std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> w;
    std::istringstream in(line);
    for (std::string s; in >> s;) w.push_back(s);
    return w;
}

// The text after the first `n` words, leading spaces removed.
std::string RestAfter(const std::string& line, size_t n) {
    // Each pass skips blanks, then one word. For "store set name string a  b" and n = 4 this
    // leaves "a  b": blanks inside and after the text stay, which splitting into words would lose.
    size_t pos = 0;
    for (size_t i = 0; i < n; ++i) {
        pos = line.find_first_not_of(" \t", pos);
        if (pos == std::string::npos) return {};
        pos = line.find_first_of(" \t", pos);
        if (pos == std::string::npos) return {};
    }
    pos = line.find_first_not_of(" \t", pos);
    return pos == std::string::npos ? std::string() : line.substr(pos);
}

// The whole text must be the number: "12x", "+5", an empty text and a value too big for long long
// all fail.
bool ToInt(const std::string& s, long long& v) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// A plain decimal number ("1.5", "-2", "3e2"). strtod rather than from_chars: the web build's
// libc++ has no floating-point from_chars. The program keeps the "C" locale, so '.' is the point.
bool ToDouble(const std::string& s, double& v) {
    // strtod also takes "inf", "nan", hex and leading blanks, so the characters are checked first.
    // A lone "-" passes that check but leaves end short of the last character; "1e999" parses to
    // infinity and is refused as not finite.
    if (s.empty() || s.find_first_not_of("0123456789+-.eE") != std::string::npos || s[0] == '+') return false;
    char* end = nullptr;
    v = std::strtod(s.c_str(), &end);
    return end == s.c_str() + s.size() && std::isfinite(v);
}

// A number the game takes as a float: beyond a float's range it would arrive as an infinity.
bool ToFloat(const std::string& s, double& v) {
    return ToDouble(s, v) && std::abs(v) <= double(std::numeric_limits<float>::max());
}

// "HH:MM:SS.ffffff" at the end of `text`: the fraction (1 to 6 digits) goes to `micros` and is cut
// from `text`. No fraction is 0.
bool FractionOfSecond(std::string& text, int64_t& micros) {
    micros = 0;
    const size_t dot = text.rfind('.');
    if (dot == std::string::npos || dot < text.rfind(':')) return true;
    const std::string digits = text.substr(dot + 1);
    if (digits.empty() || digits.size() > 6 || digits.find_first_not_of("0123456789") != std::string::npos)
        return false;
    // Padding with zeros and cutting to six digits scales the fraction: "5" becomes "500000", so
    // .5 is 500000 microseconds, while "000123" is 123.
    micros = std::stoll((digits + "00000").substr(0, 6));
    text.erase(dot);
    return true;
}

constexpr const char* kHostUsage =
    "host video success|fail|hold | host reply KIND [PAYLOAD] | host chunk BASE64 | host bytes KIND SLOT [BASE64]";

bool Arity(const std::vector<std::string>& w, size_t min, size_t max, const char* usage, std::string& error) {
    if (w.size() >= min && w.size() <= max) return true;
    error = std::string("usage: ") + usage;
    return false;
}

// A script line may be this long: a host reply's largest payload with room to spare. Reading stops
// at a longer one, so a script that never ends its line (a device such as /dev/zero) is an error
// rather than a process that fills its memory.
constexpr size_t kMaxLineBytes = 1u << 20;

enum class LineRead { Line, End, TooLong };

LineRead ReadLine(std::istream& in, std::string& line) {
    line.clear();
    char c;
    while (in.get(c)) {
        if (c == '\n') return LineRead::Line;
        if (line.size() == kMaxLineBytes) return LineRead::TooLong;
        line.push_back(c);
    }
    // A last line without a newline still counts. After a read error the partial line is dropped
    // as End, and Run then finds the cause in bad().
    return line.empty() || in.bad() ? LineRead::End : LineRead::Line;
}

} // namespace

int Driver::Run(std::istream& script, std::string& error) {
    std::string line;
    int number = 0;
    for (LineRead read; (read = ReadLine(script, line)) != LineRead::End;) {
        // Blank and comment lines count too, so the number matches the script as an editor shows
        // it.
        ++number;
        std::string why;
        if (read == LineRead::TooLong) why = "longer than " + std::to_string(kMaxLineBytes) + " bytes";
        // A line that was too long has why set already, and the || then keeps its cut-off text
        // from being run.
        if (!why.empty() || !RunLine(line, why)) {
            error = "script line " + std::to_string(number) + ": " + why;
            target_.SaveStore();
            return 2;
        }
        if (quit_) break;
    }
    // Saved before the read error is checked, so what the script did up to there is kept.
    target_.SaveStore();
    if (script.bad()) {
        error = "the script cannot be read after line " + std::to_string(number);
        return 2;
    }
    return 0;
}

bool Driver::RunLine(const std::string& line, std::string& error) {
    bool ok = QueueLine(line, error);
    while (HasPendingFrames()) StepPendingFrame();
    return ok;
}

// A call plays at most one frame and does nothing on an empty queue. The count or flag is lowered
// before Frame runs, so HasPendingFrames already describes what comes after this frame.
void Driver::StepPendingFrame() {
    if (pending_.frames > 0) {
        --pending_.frames;
        target_.Frame(kFrame);
    } else if (pending_.hasRest) {
        pending_.hasRest = false;
        target_.Frame(pending_.rest);
    }
}

// The commands, one row each: the name, the words a line of it may have (its own included) with
// the usage shown when it has fewer or more, and the handler, which checks the words themselves.
const std::vector<Driver::Command>& Driver::Commands() {
    // No upper limit on words: for rows whose text may hold blanks, whose handler checks the count
    // itself, or, as with quit, whose extra words are ignored.
    constexpr size_t any = SIZE_MAX;
    static const std::vector<Command> commands = {
        {"frames", 2, 2, "frames N | seconds S | step DT", &Driver::Advance},
        {"seconds", 2, 2, "frames N | seconds S | step DT", &Driver::Advance},
        {"step", 2, 2, "frames N | seconds S | step DT", &Driver::Advance},
        {"click", 2, 2, "click PATH", &Driver::Click},
        {"touch", 2, any, "touch down X Y [ID] | touch move X Y [ID] | touch up [ID]", &Driver::Touch},
        {"tilt", 2, 4, "tilt X [Y Z]", &Driver::Tilt},
        {"key", 3, 3, "key down NAME | key up NAME", &Driver::Key},
        {"pointer", 4, 4, "pointer move X Y", &Driver::Pointer},
        {"gamepad", 4, 4, "gamepad stick X Y | gamepad dpad X Y | gamepad button down|up NAME", &Driver::Gamepad},
        {"input", 2, 2, "input release", &Driver::InputRelease},
        {"host", 2, any, kHostUsage, &Driver::Host},
        {"clock", 3, 4, "clock set YYYY-MM-DD HH:MM:SS[.ffffff] | clock advance S", &Driver::Clock},
        {"store", 2, any, "store set KEY int|float|string VALUE | store save", &Driver::StoreCommand},
        {"call", 3, 64, "call PATH METHOD [ARGS]", &Driver::Call},
        {"dump", 2, 2, "dump store|panels|ui|boat|focus|host|log|scene|holds", &Driver::Dump},
        {"screenshot", 2, 2, "screenshot FILE.png", &Driver::Screenshot},
        {"app", 2, 2, "app background|foreground|kill", &Driver::App},
        {"quit", 1, any, "quit", &Driver::Quit},
    };
    return commands;
}

bool Driver::QueueLine(const std::string& rawLine, std::string& error) {
    std::string line = rawLine;
    // Only a '#' that comes first on the line starts a comment; in "click a#b" it stays part of
    // the path.
    if (auto hash = line.find('#'); hash != std::string::npos && line.find_first_not_of(" \t") == hash) line.clear();
    // A script with Windows line ends leaves '\r' at the end of its lines. Handlers that use
    // RestAfter read the line, not its words, so it would end up in their text.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::vector<std::string> w = Words(line);
    if (w.empty()) return true;
    for (const Command& c : Commands()) {
        if (w[0] != c.name) continue;
        // Handlers index w up to their row's minWords without a check of their own, so lowering a
        // minimum means looking at the handler too.
        if (!Arity(w, c.minWords, c.maxWords, c.usage, error)) return false;
        return (this->*c.run)(w, line, error);
    }
    error = "unknown command '" + w[0] + "'";
    return false;
}

bool Driver::Click(const Args& w, const std::string&, std::string& error) {
    error = target_.Click(w[1]);
    return error.empty();
}

bool Driver::Call(const Args& w, const std::string&, std::string& error) {
    // Arguments start at the fourth word, and there may be none. They were split at blanks, so one
    // argument cannot hold a space.
    error = target_.Call(w[1], w[2], std::vector<std::string>(w.begin() + 3, w.end()));
    return error.empty();
}

bool Driver::Dump(const Args& w, const std::string&, std::string& error) {
    std::string json;
    error = target_.Dump(w[1], json);
    if (!error.empty()) return false;
    out_ << json << '\n';
    // A program reading the output through a pipe gets the dump at once instead of when the buffer
    // fills.
    out_.flush();
    return true;
}

bool Driver::Screenshot(const Args& w, const std::string&, std::string& error) {
    error = target_.Screenshot(w[1]);
    return error.empty();
}

bool Driver::App(const Args& w, const std::string&, std::string& error) {
    if (w[1] == "kill") {
        out_.flush(); // what was dumped before the kill stays printed
        target_.Kill();
        return true;
    }
    if (w[1] != "background" && w[1] != "foreground") {
        error = "usage: app background|foreground|kill";
        return false;
    }
    target_.Background(w[1] == "background");
    return true;
}

bool Driver::Quit(const Args&, const std::string&, std::string&) {
    quit_ = true;
    return true;
}

bool Driver::Advance(const Args& w, const std::string&, std::string& error) {
    if (w[0] == "frames") {
        long long n;
        if (!ToInt(w[1], n) || n < 0 || n > 10'000'000) {
            error = "frames wants a count from 0 to 10000000, not '" + w[1] + "'";
            return false;
        }
        // Added, not set: frames queued by an earlier line and not yet played are kept.
        pending_.frames += n;
        return true;
    }
    double s;
    if (!ToDouble(w[1], s) || s < 0 || s > 100000) {
        error = w[0] + " wants seconds from 0 to 100000, not '" + w[1] + "'";
        return false;
    }
    if (w[0] == "step") {
        // One frame of exactly this length, however long; "step 0" still plays a frame of no time.
        // There is room for one rest, so a second step queued before the first is played replaces
        // it.
        pending_.hasRest = true;
        pending_.rest = s;
        return true;
    }
    // Whole frames, then one shorter frame for what is left, so the total is exact.
    long long whole = (long long)std::floor(s / kFrame + 1e-9);
    // The 1e-9 added before floor makes up for rounding: a quotient of 5.9999999999 counts as 6
    // frames, not as 5 and a nearly full rest. "seconds 1.01" is 60.6 frames, so 60 are queued and
    // 0.01 s is left.
    pending_.frames += whole;
    double rest = s - double(whole) * kFrame;
    // A leftover this small, or slightly negative, is rounding and gets no frame.
    if (rest > 1e-9) {
        pending_.hasRest = true;
        pending_.rest = rest;
    }
    return true;
}

bool Driver::Clock(const Args& w, const std::string&, std::string& error) {
    if (w.size() == 4 && w[1] == "set") {
        int y, mo, d, h, mi, se;
        // Catches any character after the seconds: sscanf then returns 7, not 6, and the text is
        // refused.
        char tail;
        std::string text = w[2] + " " + w[3];
        int64_t micros = 0;
        if (!FractionOfSecond(text, micros)) {
            error = "clock set wants YYYY-MM-DD HH:MM:SS[.ffffff], not '" + w[2] + " " + w[3] + "'";
            return false;
        }
        // Field widths keep every number within an int: an overflowing %d is undefined and wrapped
        // "4294969322" round to 2026.
        if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &se, &tail) != 6 ||
            !DateTime::ParseText(std::to_string(y) + "/" + std::to_string(mo) + "/" + std::to_string(d) + " " +
                                 std::to_string(h) + ":" + (mi < 10 ? "0" : "") + std::to_string(mi) + ":" +
                                 (se < 10 ? "0" : "") + std::to_string(se))) {
            error = "clock set wants YYYY-MM-DD HH:MM:SS[.ffffff], not '" + w[2] + " " + w[3] + "'";
            return false;
        }
        // The parts carry whole seconds; the fraction cut off earlier is added in microseconds.
        // For 12:00:01.5 that is the time of 12:00:01 plus 500000.
        WallClock::Set(DateTime::FromMicros(DateTime::FromParts(y, mo, d, h, mi, se).micros() + micros));
        return true;
    }
    if (w.size() == 3 && w[1] == "advance") {
        double s;
        if (!ToDouble(w[2], s) || std::abs(s) > 1e9) {
            error = "clock advance wants seconds, not '" + w[2] + "'";
            return false;
        }
        WallClock::Advance(s);
        return true;
    }
    error = "usage: clock set YYYY-MM-DD HH:MM:SS[.ffffff] | clock advance S";
    return false;
}

// A store line that ran is handed on as written (StateCommand), so a recording keeps it.
bool Driver::StoreCommand(const Args& w, const std::string& line, std::string& error) {
    // A failed change returns before StateCommand, so only store lines that worked are handed on.
    if (!ChangeStore(w, line, error)) return false;
    target_.StateCommand(line);
    return true;
}

bool Driver::ChangeStore(const Args& w, const std::string& line, std::string& error) {
    Store& store = Store::Instance();
    if (w.size() == 2 && w[1] == "save") {
        if (!store.Save()) {
            error = "store save failed (see the log)";
            return false;
        }
        return true;
    }
    if (w.size() >= 4 && w[1] == "set") {
        const std::string& key = w[2];
        const std::string& type = w[3];
        // Taken from the line, not its words, so a string value keeps its inner blanks and may be
        // empty: "store set name string" passes an empty text on, while int and float refuse it.
        std::string value = RestAfter(line, 4);
        if (type == "int") {
            long long v;
            if (!ToInt(value, v) || v < INT32_MIN || v > INT32_MAX) {
                error = "store set " + key + " int wants a 32-bit whole number, not '" + value + "'";
                return false;
            }
            store.SetInt(key, int32_t(v));
        } else if (type == "float") {
            // Beyond a float's range is kept: it writes the infinite scores of a damaged store.
            double v;
            if (!ToDouble(value, v)) {
                error = "store set " + key + " float wants a number, not '" + value + "'";
                return false;
            }
            store.SetFloat(key, float(v));
        } else if (type == "string") {
            store.SetString(key, value);
        } else {
            error = "store set wants int, float or string, not '" + type + "'";
            return false;
        }
        return true;
    }
    error = "usage: store set KEY int|float|string VALUE | store save";
    return false;
}

bool Driver::Host(const Args& w, const std::string& line, std::string& error) {
    if (w.size() == 3 && w[1] == "video") {
        if (w[2] != "success" && w[2] != "fail" && w[2] != "hold") {
            error = "host video wants success, fail or hold, not '" + w[2] + "'";
            return false;
        }
        error = target_.HostVideo(w[2]);
        return error.empty();
    }
    if (w.size() >= 3 && w[1] == "reply") {
        // The payload is the rest of the line as written, blanks included, and is empty when only
        // KIND is given.
        error = target_.HostReply(w[2], RestAfter(line, 3));
        return error.empty();
    }
    if (w.size() >= 2 && (w[1] == "chunk" || w[1] == "bytes")) return HostBytes(w, error);
    error = std::string("usage: ") + kHostUsage;
    return false;
}

// `host chunk BASE64` gathers a long payload a line at a time; `host bytes KIND SLOT [BASE64]`
// delivers what was gathered, then its own part, as one reply.
bool Driver::HostBytes(const Args& w, std::string& error) {
    const bool chunk = w[1] == "chunk";
    if (chunk ? w.size() != 3 : (w.size() < 4 || w.size() > 5)) {
        error = "usage: host chunk BASE64 | host bytes KIND SLOT [BASE64]";
        return false;
    }
    const std::string& text = chunk ? w[2] : (w.size() == 5 ? w[4] : std::string());
    std::optional<std::string> bytes = Base64Decode(text);
    if (!bytes) {
        // At most 40 characters of the text are quoted, since it may be close to a megabyte long.
        error = "host " + w[1] + " wants base64, not '" + text.substr(0, 40) + "'";
        return false;
    }
    // The limit covers all parts of one reply, 16 << 20 = 16777216 bytes, and that exact size
    // passes. Going over drops what was gathered, so a later reply does not start with leftovers.
    if (hostBytes_.size() + bytes->size() > kMaxHostBytes) {
        hostBytes_.clear();
        error = "host " + w[1] + ": a reply over " + std::to_string(kMaxHostBytes) + " bytes";
        return false;
    }
    hostBytes_ += *bytes;
    if (chunk) return true;
    long long slot;
    if (!ToInt(w[3], slot) || slot < INT32_MIN || slot > INT32_MAX) {
        hostBytes_.clear();
        error = "host bytes wants a slot number, not '" + w[3] + "'";
        return false;
    }
    std::string payload;
    // Emptied before the delivery, so the next reply starts from nothing even if the target
    // refuses this one.
    payload.swap(hostBytes_);
    error = target_.HostBytes(w[2], int(slot), payload);
    return error.empty();
}

bool Driver::InputRelease(const Args& w, const std::string&, std::string& error) {
    if (w[1] != "release") {
        error = "usage: input release";
        return false;
    }
    error = target_.ReleaseInput();
    return error.empty();
}

bool Driver::Pointer(const Args& w, const std::string&, std::string& error) {
    double x, y;
    if (w[1] != "move" || !ToDouble(w[2], x) || !ToDouble(w[3], y)) {
        error = "usage: pointer move X Y";
        return false;
    }
    // A number such as 1e39 passes the first check but is past a float's range, and gets its own
    // message.
    if (!ToFloat(w[2], x) || !ToFloat(w[3], y)) {
        error = "pointer move wants X Y in pixels";
        return false;
    }
    error = target_.Pointer(float(x), float(y));
    return error.empty();
}

bool Driver::Gamepad(const Args& w, const std::string& line, std::string& error) {
    // Sent on first because the third word is then down or up, which the number check below would
    // refuse.
    if (w[1] == "button") return GamepadButton(w, line, error);
    double x, y;
    if ((w[1] != "stick" && w[1] != "dpad") || !ToDouble(w[2], x) || !ToDouble(w[3], y)) {
        error = "usage: gamepad stick X Y | gamepad dpad X Y | gamepad button down|up NAME";
        return false;
    }
    const bool dpad = w[1] == "dpad";
    // The dpad takes whole steps: 0.5 differs from its rounded value and is refused. A stick may
    // use anything from -1 to 1, each axis by itself, so "1 1" passes though its length is over 1.
    if (dpad ? (x != std::round(x) || y != std::round(y) || std::abs(x) > 1 || std::abs(y) > 1)
             : (std::abs(x) > 1 || std::abs(y) > 1)) {
        error =
            dpad ? "gamepad dpad wants -1, 0 or 1 for each direction" : "gamepad stick wants each axis from -1 to 1";
        return false;
    }
    error = target_.Gamepad(w[1], float(x), float(y));
    return error.empty();
}

// gamepad button down|up NAME
bool Driver::GamepadButton(const Args& w, const std::string&, std::string& error) {
    if (w[2] != "down" && w[2] != "up") {
        error = "usage: gamepad button down|up NAME";
        return false;
    }
    error = target_.GamepadPress(w[2] == "down", w[3]);
    return error.empty();
}

bool Driver::Key(const Args& w, const std::string&, std::string& error) {
    if (w[1] != "down" && w[1] != "up") {
        error = "usage: key down NAME | key up NAME";
        return false;
    }
    error = target_.Key(w[1] == "down", w[2]);
    return error.empty();
}

bool Driver::Tilt(const Args& w, const std::string&, std::string& error) {
    double v[3] = {0, 0, 0};
    // The row allows two to four words, so i - 1 stays within the three values. Axes not given
    // stay 0, except Z when X stands alone, which is set after the loop.
    for (size_t i = 1; i < w.size(); ++i)
        if (!ToDouble(w[i], v[i - 1]) || std::abs(v[i - 1]) > 16) {
            error = "tilt wants accelerations in g from -16 to 16, not '" + w[i] + "'";
            return false;
        }
    if (w.size() == 2) v[2] = -1.0; // lying flat, face up
    error = target_.Tilt(float(v[0]), float(v[1]), float(v[2]));
    return error.empty();
}

// touch down|move X Y [ID], touch up [ID]
bool Driver::Touch(const Args& w, const std::string&, std::string& error) {
    if (w[1] != "down" && w[1] != "move" && w[1] != "up") {
        error = "usage: touch down X Y [ID] | touch move X Y [ID] | touch up [ID]";
        return false;
    }
    double x = 0, y = 0;
    long long id = 0;
    // Where the ID would stand: after X Y for down and move, right after the phase for up. "touch
    // down 10 20 3" has five words, so w[4] gives finger 3; without it the finger is 0.
    size_t idIndex = 2;
    if (w[1] != "up") {
        if (w.size() < 4 || w.size() > 5 || !ToFloat(w[2], x) || !ToFloat(w[3], y)) {
            error = "touch " + w[1] + " wants X Y in pixels and an optional ID";
            return false;
        }
        idIndex = 4;
    } else if (w.size() > 3) {
        error = "usage: touch up [ID]";
        return false;
    }
    if (w.size() > idIndex && (!ToInt(w[idIndex], id) || id < 0 || id > 9)) {
        error = "touch ID is a finger number from 0 to 9, not '" + w[idIndex] + "'";
        return false;
    }
    error = target_.Touch(w[1], float(x), float(y), int(id));
    return error.empty();
}

} // namespace tw
