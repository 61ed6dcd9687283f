/*
 * Plays the part of the host on a desktop: it takes the game's commands, acts them out on screen
 * and queues the answers. Send starts a video, adds a toast or queues a reply, and PollReply later
 * hands the replies out in the order they were queued. Tick moves the clock that ends videos and
 * toasts, HandleInput can cut a video short, and Draw shows the same state without changing it.
 */
#include "game/host/DesktopHost.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/LogQuote.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/store/Store.h"
#include "engine/ui/Overlay.h"
#include "game/host/AdShow.h"
#include "game/host/DesktopHostView.h"
#include "game/host/HostMethods.h"
#include "game/host/HostPicture.h"
#include "game/host/HostReplyParser.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <system_error>

namespace tw {
namespace {
// The host built last. It does not own the object; the destructor clears it only if it still
// points to that host, so destroying an older one leaves the newer in place.
DesktopHost* g_current = nullptr;

bool IsShortcutQuestion(const std::string& m) {
    return HostMethods::Is(m, HostMethods::HasShortcutInstalled) || HostMethods::Is(m, HostMethods::InstallShortcut);
}

// Reads a whole file of at most `cap` bytes; false (with `why`) when it is missing or larger.
bool ReadSmallFile(const std::filesystem::path& file, size_t cap, std::string& out, std::string& why) {
    std::error_code ec;
    // Checked before the size, since a device or pipe has no meaningful one. A missing file passes
    // this test and is reported by the size query below.
    if (const auto status = std::filesystem::status(file, ec);
        !ec && std::filesystem::is_other(status)) { // a device, a pipe: no file to read
        why = "is not a file";
        return false;
    }
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        why = "cannot be read (" + ec.message() + ")";
        return false;
    }
    // Tested before reading, so an oversized file is not loaded; a file of exactly `cap` bytes
    // passes.
    if (size > cap) {
        why = "is " + std::to_string(size) + " bytes, over the " + std::to_string(cap) + "-byte cap";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // A file that could not be opened reads as empty above and is caught here by the stream's fail
    // state.
    if (!in.good() && !in.eof()) {
        why = "cannot be read";
        return false;
    }
    return true;
}

// "1".."99" from the game's own slot numbers; anything else is no slot.
int SlotNumber(const std::string& text) {
    // Two digits at most, so the sum cannot overflow. "42" goes 4, then 4 * 10 + 2 = 42; "07"
    // gives 7.
    if (text.empty() || text.size() > 2) return -1;
    int n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

constexpr glm::vec4 kShade{0.02f, 0.05f, 0.09f, 0.94f};
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kButton{1.0f, 1.0f, 1.0f, 0.18f};
constexpr glm::vec4 kToast{0.0f, 0.0f, 0.0f, 0.78f};
} // namespace

DesktopHost::DesktopHost(Options options) : options_(std::move(options)) {
    channelJson_ = kDefaultChannel;
    if (!options_.channelFile.empty()) channelJson_ = ReadChannelFile(options_.channelFile);
    std::error_code ec;
    // Only a warning: the path is kept, and later picture requests find no file there and are
    // answered "none".
    if (!options_.pictureDir.empty() && !std::filesystem::is_directory(options_.pictureDir, ec))
        Log::Warning("desktop host: pictures folder " + options_.pictureDir.string() +
                     " is not a folder; the panels get no picture");
    g_current = this;
}

DesktopHost::~DesktopHost() {
    if (g_current == this) g_current = nullptr;
}

DesktopHost* DesktopHost::Current() { return g_current; }

// Kept across scene loads, so one view serves the whole session.
void DesktopHost::CreateView(World& world) {
    GameObject& go = world.CreateObject("DesktopHost");
    go.AddComponent<DesktopHostView>();
    world.DontDestroyOnLoad(go);
}

std::string DesktopHost::ReadChannelFile(const std::filesystem::path& file) {
    std::string text, why;
    if (!ReadSmallFile(file, kMaxHostReplyBytes, text, why)) {
        Log::Warning("desktop host: channel file " + file.string() + " " + why + "; using the defaults");
        return kDefaultChannel;
    }
    // The parse is only a check. The raw text is returned, and Send passes it on as the reply to
    // each channel request. The file is read once, in the constructor, so later edits to it have
    // no effect on this host.
    const ParsedHostReply check = ParseHostReply(HostReplies::Channel, text);
    if (!check.accepted) {
        Log::Warning("desktop host: channel file " + file.string() + " is not a channel object (" + check.problem +
                     "); using the defaults");
        return kDefaultChannel;
    }
    return text;
}

// Answers are queued, not delivered inside this call, so the sender sees them only through a later
// PollReply. Commands without a branch of their own are just logged and get no reply.
void DesktopHost::Send(const HostCommand& c) {
    const std::string& m = c.method;
    if (HostMethods::Is(m, HostMethods::ShowVideo))
        StartVideo(c.text);
    else if (m == HostMethods::ShowAlert)
        toasts_.push_back({c.text, clock_ + options_.toastSeconds});
    else if (m == HostMethods::ChannelInfo)
        Reply(HostReplies::Channel, channelJson_);
    else if (IsShortcutQuestion(m))
        Reply(HostReplies::Bool, "false");
    else if (m == HostMethods::Picture)
        AnswerPicture(c.text);
    else if (m == HostMethods::Quit) {
        // Saved before the event, because a listener may end the program.
        Store::Instance().Save();
        Log::Info("desktop host: " + std::string(HostMethods::Quit) + ": store saved, quitting");
        quitRequested.Invoke();
    } else {
        Log::Info("desktop host: " + m + " " + LogQuote(c.text, 120));
    }
}

// Gives out one reply per call and leaves `out` untouched when none is waiting.
bool DesktopHost::PollReply(HostReply& out) {
    if (replies_.empty()) return false;
    out = std::move(replies_.front());
    replies_.pop_front();
    return true;
}

void DesktopHost::Reply(std::string_view kind, std::string payload, int32_t slot) {
    replies_.push_back({std::string(kind), std::move(payload), slot});
}

// A new request while a video is showing replaces its cell and restarts the countdown; the one
// ending then gives one reply.
void DesktopHost::StartVideo(const std::string& cell) {
    video_.showing = true;
    video_.cell = cell;
    video_.endsAt = clock_ + options_.videoSeconds; // real time
}

void DesktopHost::EndVideo(bool watched) {
    // Both the timer and a skip end up here. The flag lets only the first of them answer, so one
    // video cannot be both watched and skipped.
    if (!video_.showing) return;
    video_.showing = false;
    if (watched)
        Reply(HostReplies::VideoWatched, "watched");
    else
        Reply(HostReplies::VideoFailed, "skipped");
}

void DesktopHost::SkipVideo() { EndVideo(false); }

double DesktopHost::VideoSecondsLeft() const { return video_.showing ? std::max(0.0, video_.endsAt - clock_) : 0.0; }

// Sends exactly one reply on each path, with "none" when there is no picture, so the asker is not
// left waiting.
void DesktopHost::AnswerPicture(const std::string& slotText) {
    const int slot = SlotNumber(slotText);
    // Text that is no slot number is answered under slot 0, while "7" is answered under 7.
    const int32_t answers = slot > 0 ? slot : 0; // each answer says which slot it is for
    if (slot < 0 || options_.pictureDir.empty()) {
        Reply(HostReplies::Picture, "none", answers);
        return;
    }
    // The .png is tried before the .jpg, and the first one that exists decides: if it cannot be
    // read or is too large, the other is not tried.
    for (const char* ext : {".png", ".jpg"}) {
        const std::filesystem::path file = options_.pictureDir / (std::to_string(slot) + ext);
        std::error_code ec;
        if (!std::filesystem::exists(file, ec)) continue; // a device or a folder is said below
        std::string bytes, why;
        if (ReadSmallFile(file, HostPicture::kMaxBytes, bytes, why)) {
            Reply(HostReplies::Picture, std::move(bytes), answers);
            return;
        }
        Log::Warning("desktop host: picture " + file.string() + " " + why);
        break;
    }
    Reply(HostReplies::Picture, "none", answers);
}

void DesktopHost::Tick(double realSeconds) {
    constexpr double kEpsilon = 1e-6; // summed frame times fall a hair short of a whole deadline
    clock_ += realSeconds;
    // Ten frames of 0.1 s add up to 0.9999999999999999, which without the margin would miss a 1 s
    // deadline by a frame. Toasts all get the same lifetime, so the front of the queue expires
    // first and the loop can stop at the first one still alive.
    if (video_.showing && clock_ + kEpsilon >= video_.endsAt) EndVideo(true);
    while (!toasts_.empty() && clock_ + kEpsilon >= toasts_.front().endsAt) toasts_.pop_front();
}

void DesktopHost::HandleInput() {
    // The two operation keys come before the video check, so they work whether or not a video is
    // showing.
    if (Input::GetKeyDown(Key::F5)) Reply(HostReplies::Operate, std::string(HostOperations::RandomProps));
    if (Input::GetKeyDown(Key::F6)) Reply(HostReplies::Operate, std::string(HostOperations::LuckyBagRain));
    if (!video_.showing) return;
    // The mouse position is converted to a top-left origin to match SkipRect.
    const bool clickedSkip =
        Input::GetMouseButtonDown(0) && SkipRect().Contains(Input::ToTopLeft(Input::mousePosition()));
    if (Input::GetKeyDown(Key::Escape) || Input::GetGamepadButtonDown(GamepadButton::B) || clickedSkip) SkipVideo();
}

std::vector<std::string> DesktopHost::VisibleToasts() const {
    std::vector<std::string> out;
    for (const Toast& t : toasts_) out.push_back(t.text);
    return out;
}

// Used for both drawing and clicking, so the two areas agree. In a 1920x1080 window the unit is
// 90, which puts the button at (1614, 54) with size 252x99.
Rect DesktopHost::SkipRect() const {
    const float w = float(Screen::width()), h = float(Screen::height());
    const float unit = std::min(w, h) / 12.0f;
    return {w - unit * 3.4f, unit * 0.6f, unit * 2.8f, unit * 1.1f};
}

void DesktopHost::Draw(Overlay& o) const {
    const float w = float(Screen::width()), h = float(Screen::height());
    const float unit = std::min(w, h) / 12.0f;
    if (video_.showing) {
        o.DrawRect({0, 0, w, h}, kShade);
        o.DrawText({0, h * 0.36f, w, unit * 1.2f}, AdShow::AdFanYi("激励视频", "Rewarded video"), int(unit * 0.9f),
                   kWhite);
        // Rounded up, so 0.3 s left still reads "1 s" and zero appears only at the end.
        const int left = int(std::ceil(VideoSecondsLeft()));
        o.DrawText({0, h * 0.36f + unit * 1.4f, w, unit}, std::to_string(left) + " s", int(unit * 0.8f), kWhite);
        o.DrawText({0, h * 0.36f + unit * 2.6f, w, unit * 0.8f},
                   AdShow::AdFanYi("看完即可获得奖励", "Watch to the end to earn the reward"), int(unit * 0.45f),
                   kWhite);
        const Rect skip = SkipRect();
        o.DrawRect(skip, kButton);
        o.DrawText(skip, AdShow::AdFanYi("跳过", "Skip"), int(unit * 0.5f), kWhite);
    }
    // Toasts are drawn after the video so its shade does not cover them. The newest is lowest and
    // older ones stack upwards: at 1920x1080 the first box spans 792 to 900 and the next 666 to
    // 774, an 18-pixel gap.
    float y = h - unit * 2.0f;
    for (auto it = toasts_.rbegin(); it != toasts_.rend(); ++it) {
        const Rect box{unit, y - unit * 1.2f, w - unit * 2.0f, unit * 1.2f};
        o.DrawRect(box, kToast);
        o.DrawText(box, it->text, int(unit * 0.5f), kWhite);
        y -= unit * 1.4f;
    }
}

} // namespace tw
