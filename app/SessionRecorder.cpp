#include "app/SessionRecorder.h"

#include "engine/core/Base64.h"
#include "engine/core/Log.h"
#include "engine/core/LogQuote.h"
#include "engine/input/Input.h"
#include "engine/store/Store.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>

namespace tw {
namespace {
// A reply payload longer than this, or not plain text, is written in base64 lines of this size.
constexpr size_t kTextReplyMax = 64u << 10;
constexpr size_t kChunkChars = 48u << 10;
// A system clock may run apart from the replay's (which moves by each frame's time, within the
// frame) by this much before it is set again: a little over one frame, the error a clock that
// moves once a frame has anyway. Frame times that vary by more (a stall, a time in the background,
// the clock changed) set it.
constexpr double kSystemClockSlack = 0.02;

std::string Number(double v, int digits) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.*g", digits, v);
    return buf;
}
std::string Float(float v) { return Number(double(v), 9); }

// "YYYY-MM-DD HH:MM:SS", with ".ffffff" when there are microseconds.
std::string ClockText(const DateTime& t) {
    const int64_t micros =
        t.micros() - DateTime::FromParts(t.year(), t.month(), t.day(), t.hour(), t.minute(), t.second()).micros();
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.year(), t.month(), t.day(), t.hour(), t.minute(),
                  t.second());
    std::string text = buf;
    if (micros != 0) {
        std::snprintf(buf, sizeof buf, ".%06lld", (long long)micros);
        text += buf;
    }
    return text;
}

// One word of a script line: something the driver's word split gives back unchanged.
bool IsWord(std::string_view s) {
    return !s.empty() && IsPlainUtf8(s) && s.find_first_of(" \t") == std::string_view::npos;
}

// The rest of a line after its command words, read back exactly: no leading blank, nothing the
// line reader would cut or end at.
bool IsLineRest(std::string_view s) { return IsPlainUtf8(s) && (s.empty() || (s[0] != ' ' && s[0] != '\t')); }

// Top-left pixels that the driver turns back into exactly these bottom-left ones.
glm::vec2 TopLeftExactly(glm::vec2 p) {
    const glm::vec2 t = Input::ToTopLeft(p);
    if (Input::FromTopLeft(t).y == p.y) return t;
    for (float y : {std::nextafter(t.y, -INFINITY), std::nextafter(t.y, INFINITY)})
        if (Input::FromTopLeft({t.x, y}).y == p.y) return {t.x, y};
    return t; // the nearest there is
}

std::string TouchAt(const char* phase, const InputEvent& e) {
    const glm::vec2 t = TopLeftExactly({e.value.x, e.value.y});
    return std::string("touch ") + phase + " " + Float(t.x) + " " + Float(t.y) + " " + std::to_string(e.id);
}

std::string EventLine(const InputEvent& e) {
    using T = InputEvent::Type;
    switch (e.type) {
    case T::TouchDown: return TouchAt("down", e);
    case T::TouchMove: return TouchAt("move", e);
    case T::TouchUp: return "touch up " + std::to_string(e.id);
    case T::PointerMove: {
        const glm::vec2 t = TopLeftExactly({e.value.x, e.value.y});
        return "pointer move " + Float(t.x) + " " + Float(t.y);
    }
    case T::KeyDown:
    case T::KeyUp: {
        if (int(e.key) < 0 || int(e.key) >= kKeyCount) return {}; // the input system ignores it too
        const std::string_view name = KeyName(e.key);
        return std::string(e.type == T::KeyDown ? "key down " : "key up ") + std::string(name);
    }
    case T::Acceleration: {
        // The driver takes up to 16 g each way; a sensor that reads more is kept at that.
        auto g = [](float v) { return Float(std::clamp(v, -16.0f, 16.0f)); };
        return "tilt " + g(e.value.x) + " " + g(e.value.y) + " " + g(e.value.z);
    }
    case T::GamepadAxes: // the input system clamps the same way
        return "gamepad stick " + Float(std::clamp(e.value.x, -1.0f, 1.0f)) + " " +
               Float(std::clamp(e.value.y, -1.0f, 1.0f));
    case T::GamepadDpad:
        return "gamepad dpad " + std::to_string(std::clamp(int(e.value.x), -1, 1)) + " " +
               std::to_string(std::clamp(int(e.value.y), -1, 1));
    case T::ReleaseAll: return "input release";
    case T::GamepadButtonDown:
    case T::GamepadButtonUp: {
        if (e.id < 0 || e.id >= kGamepadButtonCount) return {}; // the input system ignores it too
        return std::string(e.type == T::GamepadButtonDown ? "gamepad button down " : "gamepad button up ") +
               std::string(GamepadButtonName(GamepadButton(e.id)));
    }
    }
    return {};
}
} // namespace

std::unique_ptr<SessionRecorder> SessionRecorder::Open(const std::string& path, std::string& error) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        error = "cannot write the recording '" + path + "': it is a folder";
        return nullptr;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = "cannot write the recording '" + path + "': " + std::strerror(errno);
        return nullptr;
    }
    return std::unique_ptr<SessionRecorder>(new SessionRecorder(file, path));
}

SessionRecorder::~SessionRecorder() {
    Flush();
    if (file_) std::fclose(file_);
}

void SessionRecorder::WriteHeader(const Header& h) {
    Write("#! --seed " + std::to_string(h.seed) + " --size " + std::to_string(h.width) + "x" +
          std::to_string(h.height) + " --lang " + h.lang + " --platform " + h.platform + " --host scripted" +
          (h.autopilot ? " --autopilot" : "") + "\n");
    Write("# A recorded Tidewake session: a driver script that replays it. Run it headless in an empty\n"
          "# data folder with the options of the first line:\n"
          "#   tidewake --headless --script THIS-FILE --data-dir EMPTY-FOLDER OPTIONS\n"
          "# Every host reply comes from the recording, in the frame it came in.\n"
          "host video hold\n");
    expected_ = WallClock::Now();
    Write("clock set " + ClockText(expected_) + "\n");
    StoreValues();
    Flush();
}

void SessionRecorder::StoreValues() {
    for (const StoreEntry& e : Store::Instance().Entries()) {
        std::string value;
        switch (e.type) {
        case StoreType::Int: value = "int " + std::to_string(e.i); break;
        case StoreType::Float:
            if (std::isfinite(e.f)) value = "float " + Float(e.f);
            break;
        case StoreType::String:
            if (IsLineRest(e.s)) value = "string " + e.s;
            break;
        }
        if (value.empty() || !IsWord(e.key)) {
            Log::Warning("record: stored value " + LogQuote(e.key) +
                         " cannot be written on a script line; the replay starts without it");
            continue;
        }
        Write("store set " + e.key + " " + value + "\n");
    }
    Write("store save\n");
}

void SessionRecorder::SyncClock() {
    const DateTime now = WallClock::Now();
    const double apart = now - expected_;
    if (WallClock::IsManual() ? apart == 0.0 : std::abs(apart) <= kSystemClockSlack) return;
    Write("clock set " + ClockText(now) + "\n");
    expected_ = now;
}

// Events queued since the last look came from outside a frame (`outside`) or from within one.
void SessionRecorder::NoteOutsideEvents(bool outside) {
    const size_t queued = InputEvents::Pending().size();
    if (outside_.size() > queued) outside_.resize(queued); // the queue was cleared
    while (outside_.size() < queued) outside_.push_back(outside);
}

void SessionRecorder::BeginFrame() {
    SyncClock();
    NoteOutsideEvents(true);
}

void SessionRecorder::EndFrame(double realSeconds) {
    NoteOutsideEvents(false);
    // The replay's manual clock moves as the world ticks it: from here on, the same value.
    if (WallClock::IsManual())
        expected_ = WallClock::Now();
    else
        expected_ = DateTime::FromMicros(expected_.micros() + int64_t(std::max(0.0, realSeconds) * 1e6 + 0.5));
    frame_ += tilt_;
    tilt_.clear();
    frame_ += "step " + Number(realSeconds, 17) + "\n";
    Write(frame_);
    frame_.clear();
    Flush();
}

void SessionRecorder::Command(const std::string& line) {
    SyncClock();
    Write(line + "\n");
}

void SessionRecorder::OnInputApplied(const InputEvent& event) {
    const bool outside = outside_.empty() || outside_.front();
    if (!outside_.empty()) outside_.pop_front();
    if (event.type == InputEvent::Type::Acceleration) {
        // A sensor reports many times a frame; the acceleration is a state, nothing reads it
        // between the events, so the frame's last change is all a replay needs.
        const bool changed = event.value != acceleration_;
        acceleration_ = event.value;
        if (outside && changed) tilt_ = EventLine(event) + "\n";
        return;
    }
    if (!outside || !file_) return;
    const std::string line = EventLine(event);
    if (!line.empty()) frame_ += line + "\n";
}

void SessionRecorder::HostReplyTaken(const HostReply& r) {
    if (!file_) return;
    if (!IsWord(r.kind)) {
        Log::Warning("record: host reply kind " + LogQuote(r.kind) + " cannot be written; the replay goes without it");
        return;
    }
    if (r.slot == 0 && r.payload.size() <= kTextReplyMax && IsLineRest(r.payload)) {
        frame_ += "host reply " + r.kind + (r.payload.empty() ? "" : " " + r.payload) + "\n";
        return;
    }
    const std::string text = Base64Encode(r.payload);
    size_t at = 0;
    for (; text.size() - at > kChunkChars; at += kChunkChars)
        frame_ += "host chunk " + text.substr(at, kChunkChars) + "\n";
    frame_ +=
        "host bytes " + r.kind + " " + std::to_string(r.slot) + (at < text.size() ? " " + text.substr(at) : "") + "\n";
}

void SessionRecorder::Write(const std::string& text) {
    if (!file_ || text.empty()) return;
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) Fail();
}

void SessionRecorder::Flush() {
    if (file_ && std::fflush(file_) != 0) Fail();
}

void SessionRecorder::Fail() {
    const int why = errno;
    Log::Warning("record: cannot write " + path_ + " (" + std::strerror(why) + "); the recording stops here");
    std::fclose(file_);
    file_ = nullptr;
}

} // namespace tw
