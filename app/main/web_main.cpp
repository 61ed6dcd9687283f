// tidewake in a browser: the same game as main.cpp, one frame per animation frame of the page
// instead of a blocking loop. The page (app/web/shell.html, pre.js) turns its address's options into
// this command line; the game believes it runs on the web player unless told otherwise. The profile
// lives in the browser's storage, which is read back before the game starts.
#include "app/AppOptions.h"
#include "app/DriverAdapter.h"
#include "app/GameApp.h"
#include "app/SessionRecorder.h"
#include "app/web/WebScriptRunner.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/platform/web/WebDeviceMotion.h"
#include "engine/platform/web/WebStorage.h"
#include "engine/store/Store.h"

#include <emscripten.h>
#include <emscripten/html5.h>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <vector>

namespace {

constexpr const char* kDataDir = "/tidewake"; // kept in the browser's storage
// The profile a script from the address plays on, kept apart so that what a script sets (999999
// coins) never reaches the player's own.
constexpr const char* kScriptDataDir = "/tidewake-script";
// Real time a script may take in one animation frame: long enough to get on, short enough that
// the page still draws and answers.
constexpr double kScriptBudgetSeconds = 0.03;

struct WebGame {
    tw::AppOptions options;
    std::unique_ptr<tw::GameApp> game;
    std::unique_ptr<tw::DriverAdapter> driver; // the scripts' view of the game
    std::unique_ptr<tw::WebScriptRunner> runner;
    bool runnerEndsGame = false; // the address's script, as --script: its end ends the game
    bool framed = false;
};
WebGame g;

void TellPage(const char* what, const std::string& text) {
    EM_ASM(
        {
            if (Module.onGameEvent) Module.onGameEvent(UTF8ToString($0), UTF8ToString($1));
        },
        what, text.c_str());
}

void Problem(const std::string& text) {
    std::cerr << "tidewake: " << text << std::endl;
    TellPage("problem", text);
}

// Stops the loop, saves, lets the game go and tells the page.
void End(int code) {
    emscripten_cancel_main_loop();
    g.runner.reset();
    if (g.game) g.game->SaveAndCheckpoint();
    g.driver.reset();
    g.game.reset(); // closes the store: its last flush
    TellPage("ended", std::to_string(code));
}

void Tick() {
    if (!g.game) return;
    if (g.runner) {
        if (g.runner->Pump(kScriptBudgetSeconds)) {
            const int code = g.runner->exitCode();
            if (g.runnerEndsGame || g.runner->quitAsked()) {
                End(code);
                return;
            }
            g.runner.reset(); // a script from the page's console: the game plays on
            TellPage("script", std::to_string(code));
        }
    } else if (!g.game->RunOneFrame()) {
        End(0);
        return;
    }
    if (!g.framed) {
        g.framed = true;
        TellPage("frame", "");
    }
}

bool ReadFile(const std::string& path, std::string& text) {
    std::ifstream in(path);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

void StartGame(bool) {
    tw::Store::Instance().SetFlushHook(tw::WebStorage::Flush);
    g.game = std::make_unique<tw::GameApp>(g.options);
    std::string error;
    if (!g.options.recordFile.empty()) {
        // ?record: the session as a driver script in the page's memory (tidewake.recording()).
        if (auto recorder = tw::SessionRecorder::Open(g.options.recordFile, error))
            g.game->Record(std::move(recorder));
        else
            Problem(error);
    }
    if (!g.game->Start(error)) {
        Problem(error);
        g.game.reset();
        return;
    }
    g.driver = std::make_unique<tw::DriverAdapter>(*g.game);
    g.game->world().sceneLoaded.Add([](const std::string& scene) { TellPage("scene", scene); });
    tw::WebDeviceMotion::Start();
    if (!g.options.script.empty()) {
        std::string script;
        if (!ReadFile(g.options.script, script)) {
            Problem("cannot read script '" + g.options.script + "'");
            g.driver.reset();
            g.game.reset();
            return;
        }
        g.runner = std::make_unique<tw::WebScriptRunner>(*g.driver, std::cout, std::cerr, script);
        g.runnerEndsGame = true;
    }
    emscripten_set_main_loop(Tick, 0, 0);
}

bool SizeGiven(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--size") return true;
    return false;
}

// The window starts at the canvas's size on the page (the whole browser window), as SDL would
// take it anyway, so that a recording's first line holds the size its touches were made at.
void StartAtCanvasSize(tw::AppOptions& options) {
    double w = 0, h = 0;
    if (emscripten_get_element_css_size("#canvas", &w, &h) != EMSCRIPTEN_RESULT_SUCCESS) return;
    if (w < 64 || h < 64 || w > 8192 || h > 8192) return;
    options.width = int(w);
    options.height = int(h);
}

} // namespace

// The page calls these: tidewake.runScript(text) and, when the page is hidden or left, a save.
// A script from the console runs on the game as it is and hands it back when it ends (`quit` in it
// ends the game); one at a time.
extern "C" EMSCRIPTEN_KEEPALIVE int tw_web_run_script(const char* text) {
    if (!g.game || g.runner) return 0;
    g.runner = std::make_unique<tw::WebScriptRunner>(*g.driver, std::cout, std::cerr, text);
    g.runnerEndsGame = false;
    return 1;
}

extern "C" EMSCRIPTEN_KEEPALIVE void tw_web_save() {
    if (g.game) g.game->SaveAndCheckpoint();
}

// The page's sounds come in a package of their own after the first frame: the clips asked for
// before are read now, and the sources that waited for them play.
extern "C" EMSCRIPTEN_KEEPALIVE void tw_web_sounds_arrived() { tw::AudioClip::Arrived(); }

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--headless" || a == "--offscreen" || a == "--data-dir") {
            Problem(a + " is for the desktop: the web page always draws and keeps its profile in the browser");
            return 2;
        }
    }
    std::vector<char*> args{argv[0], const_cast<char*>("--platform"), const_cast<char*>("web")};
    args.insert(args.end(), argv + 1, argv + argc);
    std::string error;
    auto options = tw::AppOptions::Parse(int(args.size()), args.data(), error);
    if (!options) {
        Problem(error.empty() ? std::string(tw::AppOptions::Usage()) : error);
        return error.empty() ? 0 : 2;
    }
    options->headless = options->offscreen = false; // under a script too
    if (!SizeGiven(argc, argv)) StartAtCanvasSize(*options);
    options->dataDir = options->script.empty() ? kDataDir : kScriptDataDir;
    tw::Log::SetEcho(options->script.empty());
    tw::AudioClip::ExpectLater(true); // until tw_web_sounds_arrived
    g.options = *options;
    tw::WebStorage::Mount(g.options.dataDir.c_str(), StartGame);
    return 0;
}
