#pragma once
// DesktopHost: plays the host SDK's part on a desktop, where there is no advertising SDK.
//   - a rewarded video is a full-screen overlay counting down a few seconds (real time): watched to
//     the end it succeeds, skipped (Escape, a gamepad's B, or the Skip box) it fails;
//   - "ADShowAlert" shows its text as a toast for about two seconds;
//   - channel information comes from a JSON file, or defaults (test channel, exit dialog on, logout
//     off, a support mail shown); pictures from an optional folder (1.png|jpg ... 3.png|jpg), else none;
//   - "ADShowQuit" saves the store and raises quitRequested; shortcut questions are answered false;
//   - F5 and F6 start the host's mini-games ("Random props", "Lucky bag rain");
//   - every other command is logged in one line.
//
//   tw::DesktopHost host({.channelFile = "channel.json", .pictureDir = "pics"});
//   host.quitRequested.Add([&] { app.Quit(); });
//   tw::HostBridge bridge(host);
//   tw::DesktopHost::CreateView(world);      // a persistent object that ticks, reads keys and draws
#include "engine/core/Event.h"
#include "engine/ui/Rect.h"
#include "game/host/HostTransport.h"

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

namespace tw {

class Overlay;
class World;

class DesktopHost : public HostTransport {
public:
    struct Options {
        std::filesystem::path channelFile; // empty: the defaults
        std::filesystem::path pictureDir;  // empty: no pictures
        double videoSeconds = 5.0;         // real time
        double toastSeconds = 2.0;         // real time
    };
    static constexpr const char* kDefaultChannel =
        R"({"channelName":"test","platform":"Pc","showExit":true,"showLogout":false,"showMail":true,)"
        R"("mail":"support@tidewake.example","moreGames":false,"ysclBtn":true,"showAdIcon":false,)"
        R"("showSideCard":false})";

    explicit DesktopHost(Options options);
    DesktopHost() : DesktopHost(Options{}) {}
    ~DesktopHost() override;
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    static DesktopHost* Current();
    // Makes the persistent "DesktopHost" object whose component runs Tick, the keys and Draw.
    static void CreateView(World& world);

    void Send(const HostCommand& command) override;
    bool PollReply(HostReply& out) override;

    Event<> quitRequested;

    // One frame: the video countdown and the toasts advance by `realSeconds`.
    void Tick(double realSeconds);
    // One frame of keys and the pointer: F5, F6, and skipping the video.
    void HandleInput();
    void Draw(Overlay& overlay) const;

    bool VideoShowing() const { return video_.showing; }
    double VideoSecondsLeft() const;
    void SkipVideo(); // the player gives up: failure
    // While the video covers the screen the game should not take the pointer.
    bool CoversScreen() const { return video_.showing; }
    std::vector<std::string> VisibleToasts() const;
    // The JSON text channel replies carry.
    const std::string& channelJson() const { return channelJson_; }

private:
    struct Video {
        bool showing = false;
        std::string cell;
        double endsAt = 0.0; // on clock_
    };
    struct Toast {
        std::string text;
        double endsAt = 0.0;
    };

    void Reply(std::string_view kind, std::string payload, int32_t slot = 0);
    void StartVideo(const std::string& cell);
    void EndVideo(bool watched);
    void AnswerPicture(const std::string& slotText);
    static std::string ReadChannelFile(const std::filesystem::path& file);
    Rect SkipRect() const;

    Options options_;
    std::string channelJson_;
    std::deque<HostReply> replies_;
    Video video_;
    std::deque<Toast> toasts_;
    double clock_ = 0.0; // real seconds since the host was made
};

} // namespace tw
