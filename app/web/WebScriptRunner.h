#pragma once
// WebScriptRunner: a driver script played in the page a little at a time, so the browser keeps
// its turns (drawing, storage) between animation frames. The commands and the output are those of
// `--script` on a desktop: dumps go to `out` one line each; a line that cannot be run stops the
// script with exit code 2 and a message naming the line on `err`; the store is saved at the end.
// Frames are still the driver's fixed frames, so a script prints what it prints on a desktop.
//
//   WebScriptRunner runner(game, std::cout, std::cerr, scriptText);
//   // each animation frame:
//   if (runner.Pump(0.03)) EndGame(runner.exitCode());
#include "app/Driver.h"

#include <ostream>
#include <string>
#include <vector>

namespace tw {

class WebScriptRunner {
public:
    WebScriptRunner(DriverTarget& target, std::ostream& out, std::ostream& err, const std::string& script);
    // Plays the script's frames for about `budgetSeconds` of real time; the lines that follow the
    // last frame played (dumps, screenshots) run in the same turn, while that frame is still on the
    // canvas. True once the script has ended.
    bool Pump(double budgetSeconds);
    bool done() const { return done_; }
    int exitCode() const { return exitCode_; }
    bool quitAsked() const { return driver_.quit(); } // the script ended with `quit`

private:
    void Finish(int code);

    DriverTarget& target_;
    std::ostream& err_;
    Driver driver_;
    std::vector<std::string> lines_;
    size_t next_ = 0;
    bool done_ = false;
    int exitCode_ = 0;
};

} // namespace tw
