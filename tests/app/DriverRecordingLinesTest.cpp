// The driver lines a recording needs beyond touches, tilt and keys: the pointer, a gamepad,
// releasing everything, host replies byte for byte, the clock to the microsecond.
#include "app/Driver.h"
#include "QuietDriverTarget.h"
#include "engine/core/WallClock.h"

#include <gtest/gtest.h>
#include <sstream>

using namespace tw;

namespace {
// Writes down the calls that the driver makes, in order, as short texts. The methods that return a
// string answer with an empty one, which the driver takes as success.
struct Calls : QuietDriverTarget {
    std::vector<std::string> calls;
    void Frame(double) override { calls.push_back("frame"); }
    std::string Pointer(float x, float y) override { return Note("pointer " + Num(x) + " " + Num(y)); }
    std::string Gamepad(const std::string& part, float x, float y) override {
        return Note("gamepad " + part + " " + Num(x) + " " + Num(y));
    }
    std::string GamepadPress(bool down, const std::string& name) override {
        return Note(std::string("button ") + (down ? "down " : "up ") + name);
    }
    std::string ReleaseInput() override { return Note("release"); }
    std::string HostBytes(const std::string& kind, int slot, const std::string& payload) override {
        return Note("bytes " + kind + " " + std::to_string(slot) + " " + payload);
    }
    void StateCommand(const std::string& line) override { calls.push_back("state " + line); }
    // A stream prints 10.5 as "10.5" and 20 as "20", where std::to_string would add zeros up to
    // six decimals.
    static std::string Num(float v) {
        std::ostringstream s;
        s << v;
        return s.str();
    }
    std::string Note(std::string c) {
        calls.push_back(std::move(c));
        return {};
    }
};

// Gives back the result of Run: 0 for a script played to its end, 2 for one that stopped at a bad
// line. What the driver prints is dropped.
int RunScript(Calls& target, const std::string& text, std::string& error) {
    std::ostringstream out;
    Driver d(target, out);
    std::istringstream script(text);
    return d.Run(script, error);
}
} // namespace

// The two chunk lines make no call of their own. Their decoded bytes go in front of the payload of
// the next "host bytes", which gives one call for slot 3 with "hello world". The second "host
// bytes" has no payload and must come out empty, which also shows that the chunks were used up.
TEST(DriverRecordingLines, GoodLinesBecomeCalls) {
    Calls c;
    std::string error;
    ASSERT_EQ(RunScript(c,
                        "pointer move 10.5 20\ngamepad stick -0.25 1\ngamepad dpad -1 0\ngamepad button down A\n"
                        "gamepad button up Start\ninput release\n"
                        "host chunk aGVs\nhost chunk bG8g\nhost bytes callImgArr 3 d29ybGQ=\nhost bytes callMsg 0\n"
                        "store set K int 3\n",
                        error),
              0)
        << error;
    const std::vector<std::string> want = {"pointer 10.5 20",
                                           "gamepad stick -0.25 1",
                                           "gamepad dpad -1 0",
                                           "button down A",
                                           "button up Start",
                                           "release",
                                           "bytes callImgArr 3 hello world",
                                           "bytes callMsg 0 ",
                                           "state store set K int 3"};
    EXPECT_EQ(c.calls, want);
}

TEST(DriverRecordingLines, ClockSetTakesMicroseconds) {
    Calls c;
    std::string error;
    // The fraction is read as decimal places of a second, not as a count: ".5" is 500000
    // microseconds and ".000042" is 42.
    const std::pair<const char*, int64_t> cases[] = {
        {"2026-05-06 07:08:09", 0}, {"2026-05-06 07:08:09.5", 500000}, {"2026-05-06 07:08:09.000042", 42}};
    for (const auto& [text, micros] : cases) {
        ASSERT_EQ(RunScript(c, std::string("clock set ") + text + "\n", error), 0) << error;
        // The comparison is exact, so a clock that ran on between the set and this read would fail
        // it.
        EXPECT_EQ(WallClock::Now().micros(), DateTime::FromParts(2026, 5, 6, 7, 8, 9).micros() + micros) << text;
    }
}

TEST(DriverRecordingLines, BadLinesStopTheScript) {
    // Besides missing and surplus words, these cover the limits of the values: 1e39 is too large
    // for a float, a stick stays within -1 to 1, the dpad takes whole steps only, and 99999999999
    // does not fit a 32-bit slot. Payloads need valid characters and their padding, so "Zg" is
    // refused where "Zg==" is well formed. A clock fraction has one to six digits, and second 60
    // does not exist.
    const char* bad[] = {"pointer 1 2",
                         "pointer move 1",
                         "pointer move x 2",
                         "pointer move 270 1e39",
                         "pointer move -1e39 0",
                         "gamepad stick 1.5 0",
                         "gamepad dpad 0.5 0",
                         "gamepad dpad 2 0",
                         "gamepad wheel 1 1",
                         "gamepad button A",
                         "gamepad button press A",
                         "gamepad button down",
                         "gamepad button down A B",
                         "input",
                         "input hold",
                         "host chunk",
                         "host chunk a!==",
                         "host bytes callMsg",
                         "host bytes callMsg x",
                         "host bytes callMsg 1 Zg",
                         "host bytes callMsg 99999999999 Zg==",
                         "clock set 2026-05-06 07:08:09.",
                         "clock set 2026-05-06 07:08:09.1234567",
                         "clock set 2026-05-06 07:08:09.5x",
                         "clock set 2026-05-06 07:08:60.5"};
    for (const char* line : bad) {
        Calls c;
        std::string error;
        EXPECT_EQ(RunScript(c, std::string("frames 1\n") + line + "\n", error), 2) << line;
        // rfind with position 0 tests only the start of the text, so the reason after the prefix
        // is left open.
        EXPECT_EQ(error.rfind("script line 2: ", 0), 0u) << line << " -> " << error;
    }
}

// A chunked payload whose `host bytes` is refused is dropped, not glued to the next reply.
TEST(DriverRecordingLines, ARefusedReplyDropsItsChunks) {
    Calls c;
    std::ostringstream out;
    Driver d(c, out);
    std::string error;
    ASSERT_TRUE(d.RunLine("host chunk c3RhbGU=", error)) << error;
    // The slot is not a number, so this line is refused after a chunk has already been stored.
    EXPECT_FALSE(d.RunLine("host bytes callMsg nope", error));
    ASSERT_TRUE(d.RunLine("host bytes callMsg 0 bmV3", error)) << error;
    // Had the first chunk been kept, its bytes would stand in front of "new" here.
    EXPECT_EQ(c.calls, std::vector<std::string>{"bytes callMsg 0 new"});
}
