// The desktop host: the watch-or-skip video, toasts, channel settings from a file or defaults,
// pictures from a folder, quit, and the keys that start the host's mini-games.
#include "game/host/DesktopHost.h"

#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvents.h"
#include "engine/ui/Overlay.h"
#include "game/host/HostBridge.h"
#include "game/host/GameSystems.h"
#include "game/host/HostOperateReceiver.h"
#include "tests/game/host/PictureBytes.h"
#include "tests/game/profile/GameStoreFixture.h"

#include <fstream>

namespace tw {
namespace {

using Lines = std::vector<std::string>;
// Tests count time in frames of this length: 60 make one second, 300 the five seconds of a video.
constexpr double kFrame = 1.0 / 60;

void WriteFile(const std::filesystem::path& p, const std::string& bytes) {
    // Binary mode keeps picture bytes from being changed by newline translation. The temporary
    // stream closes at the end of the statement, so the file is complete before a test opens it.
    std::ofstream(p, std::ios::binary) << bytes;
}

// Stands in for the game's side of the host's mini-game keys. It is a Component so that it can sit
// on an object in the world, and it keeps the names it hears in order.
class Receiver : public Component, public HostOperateReceiver {
public:
    Lines heard;
    void AcceptOperate(const std::string& name) override { heard.push_back(name); }
};

class DesktopHostTest : public test::GameStoreFixture {
protected:
    void SetUp() override {
        GameStoreFixture::SetUp();
        // Clicks below are given in pixels of this size. Input events are shared between tests, so
        // leftovers are cleared before each one.
        Screen::SetSize(1080, 1920);
        InputEvents::Clear();
    }
    // A window-like world: the game's systems, the host's view, and the bridge taking replies each frame.
    struct Game {
        // Members are built in the order they are declared below: systems needs the world, and
        // bridge takes host, so host has to come before it. The view is added once all of them
        // exist.
        explicit Game(DesktopHost::Options o = {}) : host(std::move(o)), bridge(host) {
            DesktopHost::CreateView(world);
        }
        void Frames(int n) {
            for (int i = 0; i < n; ++i) world.Step(kFrame);
        }
        World world;
        GameSystems systems{world};
        DesktopHost host;
        HostBridge bridge;
    };

    // Draws into an overlay of its own, so it works without a render phase. It keeps the texts in
    // drawing order, which is why the tests can pick the countdown by index.
    static Lines OverlayTexts(const DesktopHost& host) {
        Overlay o;
        host.Draw(o);
        Lines out;
        for (const auto& c : o.commands())
            if (c.kind == OverlayCommand::Kind::Text) out.push_back(c.text);
        return out;
    }
};

TEST_F(DesktopHostTest, AVideoWatchedToTheEndSucceeds) {
    Game g;
    Lines probe;
    g.bridge.ShowVideo("buy", true, [&probe](bool ok) { probe.push_back(ok ? "true" : "false"); });
    EXPECT_TRUE(g.host.VideoShowing());
    EXPECT_TRUE(g.host.CoversScreen());
    g.Frames(1);
    EXPECT_EQ(OverlayTexts(g.host), (Lines{"Rewarded video", "5 s", "Watch to the end to earn the reward", "Skip"}));
    // 299 frames have now passed, about 4.98 s. The countdown rounds up, so it still shows 1 s
    // with a single frame left.
    g.Frames(298); // 5 s of real time less a frame
    EXPECT_TRUE(g.host.VideoShowing());
    EXPECT_EQ(OverlayTexts(g.host)[1], "1 s");
    // The video runs on real time, so the last frame must count even at a time scale of zero.
    g.world.time().timeScale = 0.0f; // a paused game does not stop the video
    g.Frames(1);
    EXPECT_FALSE(g.host.VideoShowing()) << "ends on the frame that reaches 5 s";
    // The video closes one frame before the answer is heard: the bridge takes the host's reply in
    // the next frame.
    EXPECT_TRUE(probe.empty());
    g.Frames(1);
    EXPECT_EQ(probe, Lines{"true"});
    EXPECT_TRUE(OverlayTexts(g.host).empty());
}

TEST_F(DesktopHostTest, SkippingTheVideoFails) {
    const struct {
        // Plain function pointers are enough because neither lambda captures anything.
        const char* how;
        void (*skip)();
    } rows[] = {
        {"Escape", [] { InputEvents::KeyDown(Key::Escape); }},
        {"a click on Skip",
         [] {
             // The point is 200 pixels in from the right edge and 110 down, which converts from
             // top-left pixels to the input's own coordinates.
             InputEvents::TouchDown(Input::FromTopLeft({1080 - 200, 110}));
         }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.how);
        InputEvents::Clear();
        Game g;
        Lines probe;
        g.bridge.ShowVideo("sign", true, [&probe](bool ok) { probe.push_back(ok ? "true" : "false"); });
        g.Frames(30);
        r.skip();
        // Two frames leave time for the host to see the input and for the bridge to pass the
        // answer on.
        g.Frames(2);
        EXPECT_FALSE(g.host.VideoShowing());
        EXPECT_EQ(probe, Lines{"false"});
        // The key or touch is still held at this point; lifting it keeps it from reaching the next
        // row or test.
        InputEvents::ReleaseAll();
    }
}

TEST_F(DesktopHostTest, AClickElsewhereDoesNotSkip) {
    Game g;
    g.bridge.ShowVideo("sign", true, [](bool) {});
    // The middle of the screen, well away from Skip: a touch that hits nothing must not end the
    // video.
    InputEvents::TouchDown(Input::FromTopLeft({540, 960}));
    g.Frames(2);
    EXPECT_TRUE(g.host.VideoShowing());
}

TEST_F(DesktopHostTest, AlertsAreToastsForTwoSeconds) {
    Game g;
    g.bridge.Send("ADShowAlert", "奖励获取失败");
    g.Frames(60);
    g.bridge.Send("ADShowAlert", "second");
    // The first toast is one second old here and the second is new. VisibleToasts lists the oldest
    // first, while drawing goes the other way round.
    EXPECT_EQ(g.host.VisibleToasts(), (Lines{"奖励获取失败", "second"}));
    EXPECT_EQ(OverlayTexts(g.host), (Lines{"second", "奖励获取失败"})) << "newest at the bottom";
    // Each toast has its own two seconds: after 120 frames the first is gone and the second is
    // halfway through.
    g.Frames(60);
    EXPECT_EQ(g.host.VisibleToasts(), Lines{"second"});
    g.Frames(60);
    EXPECT_TRUE(g.host.VisibleToasts().empty());
}

TEST_F(DesktopHostTest, ChannelSettingsComeFromTheFileOrTheDefaults) {
    WriteFile(dir() / "good.json", R"({"channelName":"oppo","showExit":false,"showLogout":true})");
    WriteFile(dir() / "bad.json", R"({"channelName":"oppo",)");
    WriteFile(dir() / "list.json", R"([1,2])");
    // Leading spaces are legal JSON, so this file would parse; it is turned down for its length of
    // 70002 bytes.
    WriteFile(dir() / "huge.json", std::string(70000, ' ') + "{}");
    const struct {
        const char* file;
        Channel channel;
        bool showExit, showLogout, warned;
    } rows[] = {
        {"", Channel::test, true, false, false},         {"good.json", Channel::oppo, false, true, false},
        {"bad.json", Channel::test, true, false, true},  {"list.json", Channel::test, true, false, true},
        {"huge.json", Channel::test, true, false, true}, {"missing.json", Channel::test, true, false, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.file);
        Log::Clear();
        DesktopHost::Options o;
        if (*r.file) o.channelFile = dir() / r.file;
        Game g(o);
        // Taken right after construction and before any request, so the settings must be read and
        // the warning logged while the host is built.
        EXPECT_EQ(TakeWarnings().size(), r.warned ? 1u : 0u);
        ChannelObj got;
        g.bridge.RequestChannelInfo([&got](const ChannelObj& c) { got = c; });
        // The answer arrives with the next frame, so got is filled only after this.
        g.Frames(1);
        EXPECT_EQ(got.initChannel, r.channel);
        EXPECT_EQ(got.showExit, r.showExit);
        EXPECT_EQ(got.showLogout, r.showLogout);
        if (!*r.file) {
            EXPECT_TRUE(got.showMail);
            EXPECT_FALSE(got.mail.empty());
        }
    }
}

TEST_F(DesktopHostTest, PicturesComeFromTheFolderElseNone) {
    std::filesystem::create_directories(dir() / "pics");
    WriteFile(dir() / "pics" / "2.png", test::PngBytes(6, 4));
    WriteFile(dir() / "pics" / "3.jpg", test::JpegBytes(4, 4));
    DesktopHost::Options o;
    o.pictureDir = dir() / "pics";
    Game g(o);
    Lines got;
    auto listen = [&got](std::shared_ptr<const HostPicture> p) {
        // A slot without a picture is still answered, with a null pointer, so a listener is not
        // left waiting.
        got.push_back(p ? std::to_string(p->width) + "x" + std::to_string(p->height) : "none");
    };
    for (int slot : {1, 2, 3}) g.bridge.RequestPicture(slot, listen);
    // Joined to the folder, this name would lead back to the existing 2.png. A "none" as the
    // fourth answer, rather than another 6x4, shows that it was not used that way.
    g.bridge.Send("CustomizeImg", "../pics/2"); // not a slot number: never a path
    g.bridge.RequestPicture(2, listen);
    g.Frames(1);
    EXPECT_EQ(got, (Lines{"none", "6x4", "4x4", "none"}));

    // With no folder set, a request is answered in the same way as an empty slot.
    Game without;
    got.clear();
    without.bridge.RequestPicture(2, listen);
    without.Frames(1);
    EXPECT_EQ(got, Lines{"none"});
}

TEST_F(DesktopHostTest, QuitSavesTheStoreAndAsksTheAppToQuit) {
    Game g;
    int quits = 0;
    g.host.quitRequested.Add([&quits] { ++quits; });
    Store::Instance().SetInt("TidewakeGems", 9); // written, not yet saved
    g.bridge.Send("ADShowQuit");
    // Quitting needs no frame: the signal has been raised by the time Send returns.
    EXPECT_EQ(quits, 1);
    // A second Store opened on the same folder can know the value only from disk, so this proves
    // the save and not just the write in memory.
    Store file;
    ASSERT_TRUE(file.Open(dir()));
    EXPECT_EQ(file.GetInt("TidewakeGems"), 9);
}

TEST_F(DesktopHostTest, ShortcutQuestionsAreAnsweredFalseOtherCommandsLogged) {
    Game g;
    // Empties the log of anything written while the game was built, so the final check sees only
    // the commands below.
    TakeLog();
    Lines answers;
    g.bridge.QueryBool("onHasShortcutInstalled", [&answers](bool b) { answers.push_back(b ? "true" : "false"); });
    g.bridge.QueryBool("onInstallShortcut", [&answers](bool b) { answers.push_back(b ? "true" : "false"); });
    g.bridge.Send("ADShowNative", "106");
    g.bridge.Send("onLogout");
    g.Frames(1);
    EXPECT_EQ(answers, (Lines{"false", "false"}));
    // The two questions leave no log lines. A command sent without an argument is logged with an
    // empty pair of quotes.
    EXPECT_EQ(TakeLog(), (Lines{"desktop host: ADShowNative \"106\"", "desktop host: onLogout \"\""}));
}

TEST_F(DesktopHostTest, F5AndF6StartTheHostMiniGames) {
    Game g;
    auto& receiver = g.world.CreateObject("JOperateFunction").AddComponent<Receiver>();
    InputEvents::KeyDown(Key::F5);
    // One frame with the key down is enough to start a mini-game, and the key is let go before the
    // next is pressed.
    g.Frames(1);
    InputEvents::KeyUp(Key::F5);
    InputEvents::KeyDown(Key::F6);
    g.Frames(1);
    InputEvents::KeyUp(Key::F6);
    // The extra frames give the last name time to arrive and would also show a key that fired more
    // than once.
    g.Frames(2);
    EXPECT_EQ(receiver.heard, (Lines{"Random props", "Lucky bag rain"}));
}

} // namespace
} // namespace tw
