/*
 * Splits the script into lines once, then hands them to the driver one by one, playing the frames
 * each leaves pending before the next, until the lines end, the driver quits or a line is refused.
 */
#include "app/web/WebScriptRunner.h"

#include <chrono>
#include <sstream>

namespace tw {

WebScriptRunner::WebScriptRunner(DriverTarget& target, std::ostream& out, std::ostream& err, const std::string& script)
    : target_(target), err_(err), driver_(target, out) {
    std::istringstream in(script);
    for (std::string line; std::getline(in, line);) lines_.push_back(line);
}

bool WebScriptRunner::Pump(double budgetSeconds) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    while (!done_) {
        if (driver_.HasPendingFrames()) {
            // Checked only before a frame, so one frame may overrun the budget, and lines that
            // leave no frames pending run regardless of it.
            if (std::chrono::duration<double>(Clock::now() - start).count() >= budgetSeconds) return false;
            driver_.StepPendingFrame();
            continue;
        }
        if (driver_.quit() || next_ >= lines_.size()) {
            Finish(0);
            break;
        }
        std::string why;
        if (!driver_.QueueLine(lines_[next_++], why)) {
            err_ << "tidewake: script line " << next_ << ": " << why << std::endl;
            Finish(2);
        }
    }
    return true;
}

void WebScriptRunner::Finish(int code) {
    target_.SaveStore();
    exitCode_ = code;
    done_ = true;
}

} // namespace tw
