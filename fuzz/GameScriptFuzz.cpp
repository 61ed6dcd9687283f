// Fuzz target game_script: any bytes as an automation script, played by the Driver against the
// whole game, headless with the scripted host, started once for the process. Each input starts
// from the same place: the store emptied, the manual clock and the random seed set, input let go,
// the game in the foreground at the first scene. An input plays at most kFrameBudget frames (the
// rest of its frame lines do nothing), and `app kill` does not end the process. Seeds: the e2e
// scripts (tests/e2e/*.script), which fuzz/run-fuzzers.sh copies into the working corpus.
#include "app/AppOptions.h"
#include "app/Driver.h"
#include "app/DriverAdapter.h"
#include "app/GameApp.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/input/InputEvents.h"
#include "engine/store/Store.h"
#include "fuzz/support/FuzzCheck.h"
#include "game/ui/SceneNames.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

constexpr long kFrameBudget = 6000; // 100 s of game at 60 frames a second

// The game's driver target, but a kill leaves the process running and frames stop at the budget.
class FuzzTarget : public tw::DriverAdapter {
public:
    using DriverAdapter::DriverAdapter;
    void Frame(double realSeconds) override {
        if (framesLeft_ <= 0) return;
        --framesLeft_;
        DriverAdapter::Frame(realSeconds);
    }
    void Kill() override {}
    void Reset() { framesLeft_ = kFrameBudget; }

private:
    long framesLeft_ = kFrameBudget;
};

// Made once and never destroyed: the process ends with the fuzzer.
tw::GameApp& Game() {
    static tw::GameApp* game = [] {
        const std::filesystem::path dir =
            std::filesystem::temp_directory_path() / ("tw-fuzz-game-" + std::to_string(getpid()));
        std::filesystem::remove_all(dir);
        tw::AppOptions options;
        options.headless = true;
        options.host = "scripted";
        options.script = "-"; // as under a script: the manual clock
        options.dataDir = dir.string();
        tw::Log::SetEcho(false);
        auto* app = new tw::GameApp(options);
        std::string error;
        if (!app->Start(error)) {
            std::fprintf(stderr, "game_script: the game does not start: %s\n", error.c_str());
            std::abort();
        }
        return app;
    }();
    return *game;
}

void StartOver(tw::GameApp& game) {
    tw::Store::Instance().DeleteAll();
    tw::Store::Instance().Save();
    tw::WallClock::Set(tw::DateTime::FromParts(2026, 1, 1, 12, 0, 0));
    tw::Random::Seed(1);
    tw::InputEvents::ReleaseAll();
    tw::Time::SetTimeScale(1.0f);
    game.Background(false);
    game.world().LoadScene(tw::Scenes::Bootstrap);
    tw::Log::Clear();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tw::GameApp& game = Game();
    StartOver(game);
    FuzzTarget target(game);
    std::ostringstream out;
    tw::Driver driver(target, out);
    std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
    std::string error;
    const int code = driver.Run(script, error);
    FUZZ_CHECK((code == 0 && error.empty()) || (code == 2 && !error.empty()));
    tw::Log::Clear();
    return 0;
}
