// What the recorder writes reads back through the driver as the same input, replies and frame
// times; a recording that cannot be written says so once and the game goes on.
#include "app/Driver.h"
#include "app/SessionRecorder.h"
#include "QuietDriverTarget.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/WallClock.h"
#include "engine/input/Input.h"
#include "engine/store/Store.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace tw;

namespace {

// Turns the driver's calls back into what the game would queue and take, as the app does.
struct Replay : QuietDriverTarget {
    std::vector<InputEvent> events;
    std::vector<tw::HostReply> replies;
    std::vector<double> frames;
    void Frame(double s) override { frames.push_back(s); }
    std::string Touch(const std::string& phase, float x, float y, int id) override {
        using T = InputEvent::Type;
        glm::vec2 p = Input::FromTopLeft({x, y});
        T type = phase == "down" ? T::TouchDown : phase == "move" ? T::TouchMove : T::TouchUp;
        events.push_back({type, id, Key::Count, type == T::TouchUp ? glm::vec3(0.0f) : glm::vec3(p, 0.0f)});
        return {};
    }
    std::string Tilt(float x, float y, float z) override {
        events.push_back({InputEvent::Type::Acceleration, 0, Key::Count, {x, y, z}});
        return {};
    }
    std::string Key(bool down, const std::string& name) override {
        events.push_back({down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp, 0, *KeyFromName(name), {}});
        return {};
    }
    std::string Pointer(float x, float y) override {
        events.push_back({InputEvent::Type::PointerMove, 0, Key::Count, glm::vec3(Input::FromTopLeft({x, y}), 0.0f)});
        return {};
    }
    std::string Gamepad(const std::string& part, float x, float y) override {
        events.push_back({part == "dpad" ? InputEvent::Type::GamepadDpad : InputEvent::Type::GamepadAxes,
                          0,
                          Key::Count,
                          {x, y, 0.0f}});
        return {};
    }
    std::string GamepadPress(bool down, const std::string& name) override {
        events.push_back({down ? InputEvent::Type::GamepadButtonDown : InputEvent::Type::GamepadButtonUp,
                          int(*GamepadButtonFromName(name)),
                          Key::Count,
                          {}});
        return {};
    }
    std::string ReleaseInput() override {
        events.push_back({InputEvent::Type::ReleaseAll, 0, Key::Count, {}});
        return {};
    }
    std::string HostReply(const std::string& kind, const std::string& payload) override {
        replies.push_back({kind, payload, 0});
        return {};
    }
    std::string HostBytes(const std::string& kind, int slot, const std::string& payload) override {
        replies.push_back({kind, payload, slot});
        return {};
    }
};

std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class SessionRecorderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(540, 960);
        WallClock::Set(DateTime::FromParts(2026, 3, 4, 5, 6, 7));
        file_ = std::filesystem::temp_directory_path() /
                ("tw-record-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".script");
        Log::Take();
    }
    void TearDown() override { std::filesystem::remove(file_); }

    // Plays the recording through the driver.
    Replay ReplayRecording() {
        Replay target;
        std::ostringstream out;
        Driver driver(target, out);
        std::istringstream script(ReadAll(file_));
        std::string error;
        EXPECT_EQ(driver.Run(script, error), 0) << error;
        return target;
    }

    std::filesystem::path file_;
};

bool SameEvent(const InputEvent& a, const InputEvent& b) {
    return a.type == b.type && a.id == b.id && a.key == b.key && a.value == b.value;
}

} // namespace

// Positions a window gives are not whole pixels, and the game keeps them flipped to bottom-left in
// floats; the top-left text the recorder writes must flip back to the very same float, or a tap
// lands a hair off and a replay drifts apart. Every source (a window, the driver) flips top-left
// pixels, so the positions here are made the same way; some lie outside the window (a drag).
TEST_F(SessionRecorderTest, EveryInputEventReadsBackTheSame) {
    using T = InputEvent::Type;
    auto at = [](float x, float y) { return glm::vec3(Input::FromTopLeft({x, y}), 0.0f); };
    const std::vector<InputEvent> events = {
        {T::TouchDown, 0, Key::Count, at(12.5f, 959.9999f)},
        {T::TouchMove, 0, Key::Count, at(13.333333f, 0.1f)},
        {T::TouchMove, 0, Key::Count, at(539.99f, 1e-3f)},
        {T::TouchMove, 0, Key::Count, at(270.0f, 480.00003f)},
        {T::TouchMove, 0, Key::Count, at(-3.5f, 1200.25f)},
        {T::TouchMove, 0, Key::Count, at(600.0f, -0.7f)},
        {T::TouchDown, 3, Key::Count, at(1.0f / 3.0f, 2.0f / 3.0f)},
        {T::TouchUp, 3, Key::Count, {}},
        {T::TouchUp, 0, Key::Count, {}},
        {T::PointerMove, 0, Key::Count, at(100.25f, 700.125f)},
        {T::KeyDown, 0, Key::LeftShift, {}},
        {T::KeyUp, 0, Key::LeftShift, {}},
        {T::GamepadAxes, 0, Key::Count, {-0.7f, 0.123456789f, 0.0f}},
        {T::GamepadDpad, 0, Key::Count, {1.0f, -1.0f, 0.0f}},
        {T::GamepadButtonDown, int(GamepadButton::A), Key::Count, {}},
        {T::GamepadButtonUp, int(GamepadButton::RightShoulder), Key::Count, {}},
        {T::ReleaseAll, 0, Key::Count, {}},
        {T::Acceleration, 0, Key::Count, {0.30000001f, -0.1f, -0.95f}}, // a frame's tilt is written last
    };
    {
        std::string error;
        auto rec = SessionRecorder::Open(file_.string(), error);
        ASSERT_TRUE(rec) << error;
        rec->BeginFrame();
        for (const InputEvent& e : events) rec->OnInputApplied(e);
        rec->EndFrame(0.0123456789);
    }
    Replay r = ReplayRecording();
    ASSERT_EQ(r.events.size(), events.size()) << ReadAll(file_);
    for (size_t i = 0; i < events.size(); ++i) EXPECT_TRUE(SameEvent(r.events[i], events[i])) << "event " << i;
    EXPECT_EQ(r.frames, std::vector<double>{0.0123456789});
}

// The driver takes what the input system would make of a value out of range: the stick and the
// d-pad clamped as the system clamps them, a tilt kept within the driver's 16 g; a key or a
// gamepad button with no name is not written.
TEST_F(SessionRecorderTest, ValuesOutOfRangeAreWrittenAsTheGameTakesThem) {
    using T = InputEvent::Type;
    {
        std::string error;
        auto rec = SessionRecorder::Open(file_.string(), error);
        ASSERT_TRUE(rec) << error;
        rec->BeginFrame();
        rec->OnInputApplied({T::GamepadAxes, 0, Key::Count, {3.0f, -2.0f, 0.0f}});
        rec->OnInputApplied({T::GamepadDpad, 0, Key::Count, {5.0f, -9.0f, 0.0f}});
        rec->OnInputApplied({T::Acceleration, 0, Key::Count, {40.0f, -0.5f, -1.0f}});
        rec->OnInputApplied({T::KeyDown, 0, Key::Count, {}});
        rec->OnInputApplied({T::GamepadButtonDown, kGamepadButtonCount, Key::Count, {}});
        rec->EndFrame(1.0 / 60.0);
    }
    Replay r = ReplayRecording();
    ASSERT_EQ(r.events.size(), 3u) << ReadAll(file_);
    EXPECT_EQ(r.events[0].value, glm::vec3(1.0f, -1.0f, 0.0f));
    EXPECT_EQ(r.events[1].value, glm::vec3(1.0f, -1.0f, 0.0f));
    EXPECT_EQ(r.events[2].value, glm::vec3(16.0f, -0.5f, -1.0f));
}

// A sensor reports many times a frame: the frame's last change of the acceleration is written
// once, after the frame's other events; a report that changes nothing is not written again.
TEST_F(SessionRecorderTest, TiltIsWrittenOnceAFrameWhenItChanges) {
    using T = InputEvent::Type;
    auto tilt = [](float x) { return InputEvent{T::Acceleration, 0, Key::Count, {x, 0.0f, -1.0f}}; };
    {
        std::string error;
        auto rec = SessionRecorder::Open(file_.string(), error);
        ASSERT_TRUE(rec) << error;
        rec->BeginFrame();
        rec->OnInputApplied(tilt(0.1f));
        rec->OnInputApplied({T::KeyDown, 0, Key::Left, {}});
        rec->OnInputApplied(tilt(0.2f));
        rec->EndFrame(0.02);
        rec->BeginFrame();
        rec->OnInputApplied(tilt(0.2f));
        rec->EndFrame(0.02);
        rec->BeginFrame();
        rec->OnInputApplied(tilt(0.3f));
        rec->OnInputApplied(tilt(0.2f));
        rec->EndFrame(0.02);
    }
    const std::string text = ReadAll(file_);
    EXPECT_NE(
        text.find("key down Left\ntilt 0.200000003 0 -1\nstep 0.02\nstep 0.02\ntilt 0.200000003 0 -1\nstep 0.02\n"),
        std::string::npos)
        << text;
}

// Text replies stay readable; a picture (bytes, a slot), a payload with a line break or a leading
// blank, and one longer than a script line goes in base64 lines, and all come back byte for byte.
TEST_F(SessionRecorderTest, HostRepliesReadBackByteForByte) {
    std::string picture("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    std::string huge(300000, '\0');
    for (size_t i = 0; i < huge.size(); ++i) huge[i] = char(i * 7919 % 251);
    const std::vector<HostReply> replies = {
        {"callChannel", R"({"showExit":false,"mail":"a b"})", 0},
        {"callMsg", "", 0},
        {"callImgArr", picture, 3},
        {"callImgArr", "none", 2},
        {"callMsg", "two\nlines", 0},
        {"callMsg", "  leading blanks", 0},
        {"callImgArr", huge, 1},
    };
    {
        std::string error;
        auto rec = SessionRecorder::Open(file_.string(), error);
        ASSERT_TRUE(rec) << error;
        rec->BeginFrame();
        for (const HostReply& h : replies) rec->HostReplyTaken(h);
        rec->EndFrame(1.0 / 60.0);
    }
    const std::string text = ReadAll(file_);
    EXPECT_NE(text.find("host reply callChannel {\"showExit\":false,\"mail\":\"a b\"}\n"), std::string::npos) << text;
    Replay r = ReplayRecording();
    ASSERT_EQ(r.replies.size(), replies.size());
    for (size_t i = 0; i < replies.size(); ++i) {
        EXPECT_EQ(r.replies[i].kind, replies[i].kind) << i;
        EXPECT_EQ(r.replies[i].payload, replies[i].payload) << i;
        EXPECT_EQ(r.replies[i].slot, replies[i].slot) << i;
    }
}

// The clock is written only when it is not where the replay's would be: after a frame a manual
// clock has moved by the frame's time in both; set or moved by hand, it is written before the next
// frame or command, to the microsecond.
// The header carries the stored values the session started from (the replay starts from an empty
// folder), and the clock. A value no script line can carry is left out with a log line.
TEST_F(SessionRecorderTest, TheHeaderCarriesTheStoreAndTheClockIsWrittenWhenItMovesApart) {
    const std::filesystem::path dir = file_.string() + ".data";
    std::filesystem::create_directories(dir);
    Store& store = Store::Instance();
    ASSERT_TRUE(store.Open(dir));
    store.SetInt("Coins", -12);
    store.SetFloat("Best", 61.123456f);
    store.SetString("When", "2026/1/1 11:40:00");
    store.SetString("Empty", "");
    store.SetString("Broken", "two\nlines");
    {
        std::string error;
        auto rec = SessionRecorder::Open(file_.string(), error);
        ASSERT_TRUE(rec) << error;
        rec->WriteHeader({});
        rec->BeginFrame();
        WallClock::Tick(0.25);
        rec->EndFrame(0.25);
        rec->BeginFrame();
        WallClock::Tick(0.25);
        rec->EndFrame(0.25);
        WallClock::Advance(3600.000042);
        rec->Command("click MainPanel/playOneBtn");
        rec->BeginFrame();
        rec->EndFrame(0.0);
    }
    const std::string text = ReadAll(file_);
    EXPECT_NE(text.find("clock set 2026-03-04 05:06:07\n"), std::string::npos) << text;
    EXPECT_NE(text.find("step 0.25\nstep 0.25\nclock set 2026-03-04 06:06:07.500042\nclick MainPanel/playOneBtn\n"
                        "step 0\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.rfind("#! --seed 1 --size 540x960 ", 0), 0u) << text;
    const std::vector<LogLine> log = Log::Take();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].text, "record: stored value \"Broken\" cannot be written on a script line; the replay starts "
                           "without it");

    // The replay, from an empty store, sets what was written.
    const std::vector<StoreEntry> before = store.Entries();
    store.Close();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(store.Open(dir));
    WallClock::Set(DateTime::FromParts(2000, 1, 1));
    ReplayRecording();
    EXPECT_EQ(WallClock::Now().micros(), DateTime::FromParts(2026, 3, 4, 6, 6, 7).micros() + 500042);
    std::vector<StoreEntry> after = store.Entries();
    std::vector<StoreEntry> want;
    for (const StoreEntry& e : before)
        if (e.key != "Broken") want.push_back(e);
    ASSERT_EQ(after.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(after[i].key, want[i].key);
        EXPECT_EQ(after[i].type, want[i].type) << want[i].key;
        EXPECT_EQ(after[i].i, want[i].i) << want[i].key;
        EXPECT_EQ(after[i].f, want[i].f) << want[i].key;
        EXPECT_EQ(after[i].s, want[i].s) << want[i].key;
    }
    store.Close();
    std::filesystem::remove_all(dir);
}

TEST_F(SessionRecorderTest, AFolderOrAPlaceThatCannotBeWrittenIsRefusedAtOnce) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path();
    for (const std::string& bad : {dir.string(), (dir / "no-such-folder-tw" / "rec.script").string()}) {
        std::string error;
        EXPECT_FALSE(SessionRecorder::Open(bad, error)) << bad;
        EXPECT_EQ(error.rfind("cannot write the recording '" + bad + "': ", 0), 0u) << error;
    }
}

// A full disk: one plain log line, then nothing more is tried; the game goes on.
TEST_F(SessionRecorderTest, AWriteThatFailsLogsOnceAndStopsRecording) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    std::string error;
    auto rec = SessionRecorder::Open("/dev/full", error);
    ASSERT_TRUE(rec) << error;
    for (int i = 0; i < 5; ++i) {
        rec->BeginFrame();
        rec->OnInputApplied({InputEvent::Type::KeyDown, 0, Key::Left, {}});
        rec->EndFrame(1.0 / 60.0);
    }
    EXPECT_FALSE(rec->writing());
    std::vector<LogLine> lines = Log::Take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "record: cannot write /dev/full (No space left on device); the recording stops here");
}
