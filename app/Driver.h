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
    bool Advance(const std::vector<std::string>& w, std::string& error);
    bool Clock(const std::vector<std::string>& w, std::string& error);
    bool StoreCommand(const std::vector<std::string>& w, const std::string& line, std::string& error);
    bool Host(const std::vector<std::string>& w, const std::string& line, std::string& error);
    bool Input(const std::vector<std::string>& w, std::string& error);
    bool MoreInput(const std::vector<std::string>& w, std::string& error);
    bool GamepadButtonLine(const std::vector<std::string>& w, std::string& error);
    bool HostBytes(const std::vector<std::string>& w, std::string& error);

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
