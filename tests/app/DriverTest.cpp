// The driver's parsing: good lines reach the game as the right calls; bad lines are refused with a reason.
#include "app/Driver.h"

#include <gtest/gtest.h>
#include <sstream>

using namespace tw;

namespace {
// Stands in for the game and writes down each call as text, in order. The operations that can be
// refused return failWith: empty means success, and a text makes the driver stop with it as the
// reason. Frames, saving, background and kill have no result and so cannot fail.
struct Recorder : DriverTarget {
    std::vector<std::string> calls;
    std::string failWith;
    // std::to_string prints six decimals, so a frame of 1/60 s is noted as "frame 0.016667".
    void Frame(double s) override { calls.push_back("frame " + std::to_string(s)); }
    std::string Click(const std::string& p) override { return Note("click " + p); }
    std::string Touch(const std::string& ph, float x, float y, int id) override {
        return Note("touch " + ph + " " + std::to_string(int(x)) + " " + std::to_string(int(y)) + " " +
                    std::to_string(id));
    }
    std::string Tilt(float x, float y, float z) override {
        return Note("tilt " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(z));
    }
    std::string Key(bool down, const std::string& n) override {
        return Note(std::string("key ") + (down ? "down " : "up ") + n);
    }
    std::string HostVideo(const std::string& p) override { return Note("video " + p); }
    std::string HostReply(const std::string& k, const std::string& p) override { return Note("reply " + k + "|" + p); }
    std::string Call(const std::string& p, const std::string& m, const std::vector<std::string>& a) override {
        return Note("call " + p + " " + m + " " + std::to_string(a.size()));
    }
    std::string Dump(const std::string& w, std::string& json) override {
        // The driver prints this text with a line break to its output, so "dump boat" ends up
        // there as {"boat":1}.
        json = "{\"" + w + "\":1}";
        return Note("dump " + w);
    }
    std::string Screenshot(const std::string& f) override { return Note("shot " + f); }
    void SaveStore() override { calls.push_back("save"); }
    void Background(bool b) override { calls.push_back(b ? "background" : "foreground"); }
    void Kill() override { calls.push_back("kill"); }
    std::string Note(std::string c) {
        calls.push_back(std::move(c));
        return failWith;
    }
};
} // namespace

TEST(Driver, GoodLinesBecomeCalls) {
    Recorder r;
    std::ostringstream out;
    Driver d(r, out);
    // Covers the defaults as well. A touch without an id gets 0, while the single number after
    // "touch up" is the id, so "touch up 1" becomes position 0 0 with id 1. "tilt 0.5" fills in 0
    // for y and -1 for z. A host reply keeps the rest of its line, spaces included. The comment
    // and the blank line make no call.
    std::istringstream script("# comment\n\nframes 2\nstep 0.25\nclick MainPanel/playOneBtn\n"
                              "touch down 10 20\ntouch move 11 21 1\ntouch up 1\ntilt 0.5\nkey down LeftShift\n"
                              "host video hold\nhost reply callChannel {\"a\": 1, \"b\": [2]}\n"
                              "call GameController StartTheGame x y\ndump boat\nscreenshot a.png\n"
                              "app background\napp foreground\napp kill\nquit\nframes 5\n");
    std::string error;
    EXPECT_EQ(d.Run(script, error), 0) << error;
    // "frames 2" gives two separate frame calls. "quit" ends the script before "frames 5", yet the
    // run still closes with a save.
    std::vector<std::string> want = {"frame 0.016667",
                                     "frame 0.016667",
                                     "frame 0.250000",
                                     "click MainPanel/playOneBtn",
                                     "touch down 10 20 0",
                                     "touch move 11 21 1",
                                     "touch up 0 0 1",
                                     "tilt 0.500000 0.000000 -1.000000",
                                     "key down LeftShift",
                                     "video hold",
                                     "reply callChannel|{\"a\": 1, \"b\": [2]}",
                                     "call GameController StartTheGame 2",
                                     "dump boat",
                                     "shot a.png",
                                     "background",
                                     "foreground",
                                     "kill",
                                     "save"};
    EXPECT_EQ(r.calls, want);
    EXPECT_EQ(out.str(), "{\"boat\":1}\n");
}

TEST(Driver, SecondsAdvanceExactlyInWholeFramesAndARemainder) {
    Recorder r;
    std::ostringstream out;
    Driver d(r, out);
    std::string error;
    ASSERT_TRUE(d.RunLine("seconds 0.05", error)) << error;
    // 0.05 s is three frames of 1/60 s. Rounding in the division could leave a tiny remainder, and
    // the exact list makes sure that it does not become a fourth frame of nearly no length.
    EXPECT_EQ(r.calls, (std::vector<std::string>{"frame 0.016667", "frame 0.016667", "frame 0.016667"}));
}

// The web page plays a script a few frames at a time: QueueLine leaves the frames to the caller,
// which plays the same frames RunLine would, and lines without frames run at once.
TEST(Driver, QueuedLinesLeaveTheirFramesToTheCaller) {
    Recorder r;
    std::ostringstream out;
    Driver d(r, out);
    std::string error;
    ASSERT_TRUE(d.QueueLine("seconds 0.04", error)) << error;
    // Queueing alone plays nothing; the frames wait for StepPendingFrame.
    EXPECT_TRUE(r.calls.empty());
    std::vector<std::string> stepped;
    while (d.HasPendingFrames()) {
        d.StepPendingFrame();
        stepped.push_back(r.calls.back());
    }
    // 0.04 s is two whole frames, 0.033333 s together, and a last one of 0.006667 s for the rest.
    EXPECT_EQ(stepped, (std::vector<std::string>{"frame 0.016667", "frame 0.016667", "frame 0.006667"}));
    // A step of 0 s still owes one frame. Pending work therefore has to be counted in frames;
    // judged by the seconds left, this one would be lost.
    ASSERT_TRUE(d.QueueLine("step 0", error)) << error;
    ASSERT_TRUE(d.HasPendingFrames());
    d.StepPendingFrame();
    EXPECT_FALSE(d.HasPendingFrames());
    // A line without frames has run by the time QueueLine returns, and leaves nothing pending.
    ASSERT_TRUE(d.QueueLine("dump boat", error)) << error;
    EXPECT_EQ(r.calls.back(), "dump boat");
    EXPECT_FALSE(d.HasPendingFrames());
}

TEST(Driver, BadLinesStopWithTheLineNumber) {
    // Several of these look like numbers and must still be refused. "nan" can be parsed but is no
    // length of time. The year 4294969322 is 2^32 + 2026 and the second 4294967296 is 2^32, so cut
    // to 32 bits they would pass as 2026 and 0. 1e300 and -1e39 are beyond the range of a float,
    // and 99999999999 is beyond a 32-bit int.
    const char* bad[] = {"jump 10",
                         "frames -1",
                         "frames many",
                         "seconds x",
                         "seconds nan",
                         "clock set 2026-13-01 10:00:00",
                         "clock set tomorrow",
                         "clock set 4294969322-03-14 12:00:00",
                         "clock set 2026-03-14 12:00:4294967296",
                         "clock advance soon",
                         "store set K int 1.5",
                         "store set K int 99999999999",
                         "store set K double 1",
                         "store",
                         "touch down 1",
                         "touch down 1 2 11",
                         "touch down 1e300 0",
                         "touch move 0 -1e39",
                         "touch sideways 1 2",
                         "tilt a",
                         "tilt 1 2 3 4",
                         "key left Left",
                         "host video maybe",
                         "host",
                         "dump",
                         "click",
                         "call X",
                         "screenshot",
                         "app",
                         "app asleep",
                         "app background now"};
    for (const char* line : bad) {
        Recorder r;
        std::ostringstream out;
        Driver d(r, out);
        // The bad line stands between two good ones: the first must have run, the last must not.
        std::istringstream script(std::string("frames 1\n") + line + "\nframes 1\n");
        std::string error;
        EXPECT_EQ(d.Run(script, error), 2) << line;
        EXPECT_EQ(error.rfind("script line 2: ", 0), 0u) << line << " -> " << error;
        EXPECT_EQ(r.calls.back(), "save") << "the store is saved on a bad line: " << line;
        // One frame in total means that the line after the bad one was never played.
        EXPECT_EQ(std::count(r.calls.begin(), r.calls.end(), "frame 0.016667"), 1) << line;
    }
}

TEST(Driver, AFailingGameOperationStopsTheScript) {
    Recorder r;
    // The line itself is well formed; the refusal comes from the target, as when the button is not
    // there.
    r.failWith = "no active, interactable button at 'MainPanel/playOneBtn'";
    std::ostringstream out;
    Driver d(r, out);
    std::istringstream script("click MainPanel/playOneBtn\n");
    std::string error;
    EXPECT_EQ(d.Run(script, error), 2);
    // The target's reason is passed on unchanged behind the line number, and the result is 2, the
    // same as for a line that cannot be parsed.
    EXPECT_EQ(error, "script line 1: no active, interactable button at 'MainPanel/playOneBtn'");
}

// A line that never ends (a device such as /dev/zero given as the script) stops at the cap instead
// of filling the memory; a long line within the cap (a big host reply) still runs.
TEST(Driver, ALineOverAMebibyteStopsTheScript) {
    Recorder r;
    std::ostringstream out;
    Driver d(r, out);
    // The second line is 23 characters of command and 1000000 of payload, 1000023 bytes and so
    // below the cap of 1048576. The third is 2097152 zero bytes without a line break, twice the
    // cap.
    std::istringstream script("frames 1\nhost reply callChannel " + std::string(1000000, 'x') + "\n" +
                              std::string(1u << 21, '\0'));
    std::string error;
    EXPECT_EQ(d.Run(script, error), 2);
    EXPECT_EQ(error, "script line 3: longer than 1048576 bytes");
    // The frame, the long host reply and the closing save: the endless line adds no call.
    ASSERT_EQ(r.calls.size(), 3u);
    EXPECT_EQ(r.calls.back(), "save");
}

TEST(Driver, AScriptThatCannotBeReadToItsEndIsAnError) {
    // Reading fails after the first line, as reading a folder or a failing disk does.
    struct FailingAfterOneLine : std::streambuf {
        // A member, because the read area set below points into it and has to stay valid while the
        // stream reads.
        std::string first = "frames 1\n";
        bool served = false;
        int_type underflow() override {
            // The read functions of std::istream catch an exception from the buffer and set
            // badbit. That sets a failed read apart from a plain end of input, which would look
            // like a finished script.
            if (served) throw std::ios_base::failure("read error");
            served = true;
            setg(first.data(), first.data(), first.data() + first.size());
            // underflow reports the current character without consuming it; the stream takes it
            // from the area afterwards.
            return traits_type::to_int_type(first[0]);
        }
    } buffer;
    std::istream script(&buffer);
    Recorder r;
    std::ostringstream out;
    Driver d(r, out);
    std::string error;
    EXPECT_EQ(d.Run(script, error), 2);
    EXPECT_EQ(error, "the script cannot be read after line 1");
    // The complete first line was played before the failure, and the store is saved even on this
    // way out.
    EXPECT_EQ(r.calls, (std::vector<std::string>{"frame 0.016667", "save"}));
}
