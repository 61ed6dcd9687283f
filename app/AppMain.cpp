/*
 * Turns the command line into one run of the game: options are parsed, the script and the
 * recording are opened, the game is built and started, and one of three loops takes over. A script
 * comes before the headless loop, and the window loop is what is left. Both files are opened
 * before the game exists, so a bad path ends with code 2 and no game started.
 */
#include "app/AppMain.h"

#include "app/AppOptions.h"
#include "app/Driver.h"
#include "app/DriverAdapter.h"
#include "app/GameApp.h"
#include "app/HeadlessLoop.h"
#include "app/SessionRecorder.h"
#include "engine/core/Log.h"

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>

namespace tw {
namespace {

std::string DefaultDataDir() {
    // SDL allocates this text and gives null on failure, so it is copied before SDL_free, which
    // accepts null. The working directory is then the fallback.
    char* p = SDL_GetPrefPath("Tidewake", "Tidewake");
    std::string dir = p ? p : "";
    SDL_free(p);
    return dir.empty() ? "." : dir;
}

// The script's stream: stdin for "-", else the file, which must be one that can be read.
bool OpenScript(const std::string& script, std::ifstream& file, std::string& error) {
    if (script == "-") return true;
    std::error_code ec;
    // A folder can open as a stream on some systems and fail only when read, so it is refused
    // first. With ec the check does not throw.
    if (std::filesystem::is_directory(script, ec)) {
        error = "cannot read script '" + script + "': it is a folder";
        return false;
    }
    file.open(script);
    if (!file) {
        error = "cannot read script '" + script + "'";
        return false;
    }
    return true;
}

int RunScript(GameApp& game, std::istream& in) {
    DriverAdapter target(game);
    Driver driver(target, std::cout);
    std::string error;
    int code = driver.Run(in, error);
    if (code != 0) std::cerr << "tidewake: " << error << '\n';
    return code;
}

} // namespace

int AppMain(int argc, char** argv) {
    std::string error;
    auto options = AppOptions::Parse(argc, argv, error);
    if (!options) {
        // Asking for help also yields no options but leaves error empty: usage alone, exit code 0.
        if (!error.empty()) std::cerr << "tidewake: " << error << '\n';
        std::cerr << AppOptions::Usage();
        return error.empty() ? 0 : 2;
    }
    const bool scripted = !options->script.empty();
    std::ifstream scriptFile;
    if (scripted && !OpenScript(options->script, scriptFile, error)) {
        std::cerr << "tidewake: " << error << '\n';
        return 2;
    }
    std::unique_ptr<SessionRecorder> recorder;
    if (!options->recordFile.empty() && !(recorder = SessionRecorder::Open(options->recordFile, error))) {
        std::cerr << "tidewake: " << error << '\n';
        return 2;
    }
    if (options->dataDir.empty()) options->dataDir = DefaultDataDir();
    Log::SetEcho(!scripted);

    std::optional<HeadlessLoop> headless;
    if (!scripted && options->headless) headless.emplace();
    GameApp game(*options);
    if (recorder) game.Record(std::move(recorder));
    if (!game.Start(error)) {
        std::cerr << "tidewake: " << error << '\n';
        return 1;
    }
    if (scripted) return RunScript(game, options->script == "-" ? std::cin : scriptFile);
    if (headless) return headless->Run(game);
    return game.RunWindowLoop();
}

} // namespace tw
