// tidewake: the game in a window, or headless under the automation driver.
#include "app/AppOptions.h"
#include "app/Driver.h"
#include "app/GameApp.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <fstream>
#include <iostream>

namespace {

std::string DefaultDataDir() {
    char* p = SDL_GetPrefPath("Tidewake", "Tidewake");
    std::string dir = p ? p : "";
    SDL_free(p);
    return dir.empty() ? "." : dir;
}

int RunScript(tw::GameApp& game, const tw::AppOptions& options) {
    std::ifstream file;
    std::istream* in = &std::cin;
    if (options.script != "-") {
        file.open(options.script);
        if (!file) {
            std::cerr << "tidewake: cannot read script '" << options.script << "'\n";
            return 2;
        }
        in = &file;
    }
    tw::Driver driver(game, std::cout);
    std::string error;
    int code = driver.Run(*in, error);
    if (code != 0) std::cerr << "tidewake: " << error << '\n';
    return code;
}

} // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = tw::AppOptions::Parse(argc, argv, error);
    if (!options) {
        if (!error.empty()) std::cerr << "tidewake: " << error << '\n';
        std::cerr << tw::AppOptions::Usage();
        return error.empty() ? 0 : 2;
    }
    if (options->dataDir.empty()) options->dataDir = DefaultDataDir();
    tw::Log::SetEcho(options->script.empty());

    tw::GameApp game(*options);
    if (!game.Start(error)) {
        std::cerr << "tidewake: " << error << '\n';
        return 1;
    }
    if (!options->script.empty()) return RunScript(game, *options);
    return game.RunWindowLoop();
}
