#pragma once
// Driver: runs an automation script against the game, one command a line, '#' starts a comment.
// Dumps go to `out`, one JSON line each. A line that cannot be run stops the script: Run returns 2
// and `error` names the line number and the reason, as does a script that cannot be read to its
// end. `quit` or the end of the script returns 0.
//
//   Driver driver(game, std::cout);
//   int code = driver.Run(scriptStream, error);
#include "app/DriverTarget.h"

#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace tw {

class Driver {
public:
    Driver(DriverTarget& target, std::ostream& out) : target_(target), out_(out) {}
    int Run(std::istream& script, std::string& error);
    // Runs one line; returns false with `error` set when it cannot be run. `quit` sets quit().
    bool RunLine(const std::string& line, std::string& error);
    bool quit() const { return quit_; }

    // As RunLine, but `frames`, `seconds` and `step` only queue their frames: a caller that spreads
    // a script over the browser's animation frames plays them with StepPendingFrame before the next line.
    bool QueueLine(const std::string& line, std::string& error);
    bool HasPendingFrames() const { return pending_.frames > 0 || pending_.hasRest; }
    // Plays the next queued frame (whole frames first, then the shorter rest).
    void StepPendingFrame();

    static constexpr double kFrame = 1.0 / 60.0;

private:
    using Args = std::vector<std::string>; // the line's words, the command first
    // A command of the script: `run` gets lines of minWords to maxWords words; other lines are
    // refused with "usage: " + usage. A new command is a row of Commands() and its handler.
    struct Command {
        const char* name;
        size_t minWords, maxWords;
        const char* usage;
        bool (Driver::*run)(const Args& w, const std::string& line, std::string& error);
    };
    static const std::vector<Command>& Commands();

    bool Advance(const Args& w, const std::string& line, std::string& error);
    bool Click(const Args& w, const std::string& line, std::string& error);
    bool Touch(const Args& w, const std::string& line, std::string& error);
    bool Tilt(const Args& w, const std::string& line, std::string& error);
    bool Key(const Args& w, const std::string& line, std::string& error);
    bool Pointer(const Args& w, const std::string& line, std::string& error);
    bool Gamepad(const Args& w, const std::string& line, std::string& error);
    bool GamepadButton(const Args& w, const std::string& line, std::string& error);
    bool InputRelease(const Args& w, const std::string& line, std::string& error);
    bool Host(const Args& w, const std::string& line, std::string& error);
    bool HostBytes(const Args& w, std::string& error);
    bool Clock(const Args& w, const std::string& line, std::string& error);
    bool StoreCommand(const Args& w, const std::string& line, std::string& error);
    bool ChangeStore(const Args& w, const std::string& line, std::string& error);
    bool Call(const Args& w, const std::string& line, std::string& error);
    bool Dump(const Args& w, const std::string& line, std::string& error);
    bool Screenshot(const Args& w, const std::string& line, std::string& error);
    bool App(const Args& w, const std::string& line, std::string& error);
    bool Quit(const Args& w, const std::string& line, std::string& error);

    struct PendingFrames {
        long long frames = 0; // frames of kFrame
        bool hasRest = false; // then one frame of `rest`
        double rest = 0.0;
    };

    DriverTarget& target_;
    std::ostream& out_;
    bool quit_ = false;
    PendingFrames pending_;
    std::string hostBytes_; // `host chunk` payload waiting for its `host bytes`
    static constexpr size_t kMaxHostBytes = 16u << 20;
};

} // namespace tw
