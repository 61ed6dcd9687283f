// autopilot_play: the whole game headless, played through the front door by the autopilot for ten
// minutes of simulated time (36,000 frames of 1/60 s), as `tidewake --headless --autopilot` plays it
// with the scripted host answering every video yes. Prints the wall time of the frames and how many
// times faster than real time that is, the start-up, the frame times, what the pilot did (runs,
// crashes, revives, coins) and the peak resident memory.
//
//   cmake --preset release && cmake --build --preset release --target autopilot_play -j8
//   build/release/bench/autopilot_play [--seconds S] [--seed N]
#include "app/AppOptions.h"
#include "app/Driver.h"
#include "app/DriverAdapter.h"
#include "app/GameApp.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/WallClock.h"
#include "engine/core/World.h"
#include "game/run/BoatControllers.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

long PeakRssKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

// A data folder of its own, removed at the end.
class ScratchDir {
public:
    ScratchDir() {
        std::string dir = (std::filesystem::temp_directory_path() / "tw-autopilot-XXXXXX").string();
        if (mkdtemp(dir.data())) path_ = dir;
    }
    ~ScratchDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Counts the pilot's runs by the boat's state changes, read between frames.
class RunCounter {
public:
    void Look(tw::World& world) {
        tw::BoatControllers* boat = boat_.get();
        if (!boat) {
            boat = world.FindObjectOfType<tw::BoatControllers>();
            boat_ = boat;
            last_ = tw::BoatState::Idle;
        }
        if (!boat) return;
        const tw::BoatState now = boat->State();
        if (now != last_) {
            if (now == tw::BoatState::Running && last_ == tw::BoatState::Idle) ++runs;
            if (now == tw::BoatState::Crashed) ++crashes;
            if (now == tw::BoatState::Reviving) ++revives;
            last_ = now;
        }
    }
    int runs = 0, crashes = 0, revives = 0;

private:
    tw::Ref<tw::BoatControllers> boat_;
    tw::BoatState last_ = tw::BoatState::Idle;
};

} // namespace

int main(int argc, char** argv) {
    double simulated = 600.0;
    std::string seed = "11";
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--seconds") && i + 1 < argc)
            simulated = std::atof(argv[++i]);
        else if (!std::strcmp(argv[i], "--seed") && i + 1 < argc)
            seed = argv[++i];
        else {
            std::fprintf(stderr, "usage: autopilot_play [--seconds S] [--seed N]\n");
            return 2;
        }
    }
    if (!(simulated > 0.0)) {
        std::fprintf(stderr, "autopilot_play: --seconds must be above 0\n");
        return 2;
    }
    ScratchDir data;
    if (data.path().empty()) {
        std::fprintf(stderr, "autopilot_play: no temporary folder\n");
        return 1;
    }
    std::vector<std::string> args = {"tidewake", "--headless", "--autopilot", "--host",     "scripted", "--lang",
                                     "en",       "--seed",     seed,          "--data-dir", data.path()};
    std::vector<char*> argv2;
    for (std::string& a : args) argv2.push_back(a.data());
    std::string error;
    auto options = tw::AppOptions::Parse(int(argv2.size()), argv2.data(), error);
    if (!options) {
        std::fprintf(stderr, "autopilot_play: %s\n", error.c_str());
        return 2;
    }
    // A manual wall clock, as under a driver script: the same play on every run.
    tw::WallClock::Set(tw::DateTime::FromParts(2026, 1, 1, 12, 0, 0));

    const auto startAt = Clock::now();
    auto game = std::make_unique<tw::GameApp>(*options);
    if (!game->Start(error)) {
        std::fprintf(stderr, "autopilot_play: %s\n", error.c_str());
        return 1;
    }
    const double startup = Seconds(Clock::now() - startAt);
    tw::DriverAdapter driver(*game); // the video answers, and the dump at the end, as a script has them
    driver.HostVideo("success");

    const long frames = std::lround(simulated / tw::Driver::kFrame);
    std::vector<double> times;
    times.reserve(size_t(frames));
    RunCounter counter;
    double wall = 0.0;
    for (long k = 0; k < frames && !game->quitRequested(); ++k) {
        const auto t0 = Clock::now();
        game->Frame(tw::Driver::kFrame);
        const double s = Seconds(Clock::now() - t0);
        wall += s;
        times.push_back(s);
        counter.Look(game->world());
    }
    std::string boat;
    driver.Dump("boat", boat);
    game.reset();

    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    const size_t n = sorted.size();
    if (n == 0) {
        std::fprintf(stderr, "autopilot_play: no frame ran\n");
        return 1;
    }
    const double median = n % 2 ? sorted[n / 2] : 0.5 * (sorted[n / 2 - 1] + sorted[n / 2]);
    const double p99 = sorted[std::min(n - 1, size_t(std::ceil(0.99 * double(n))) - 1)];
    const double played = double(n) * tw::Driver::kFrame;
    std::printf("frames: %zu (%.1f simulated s)\n", n, played);
    std::printf("runs: %d, crashes: %d, revives: %d\n", counter.runs, counter.crashes, counter.revives);
    std::printf("last boat: %s\n", boat.c_str());
    std::printf("start-up s: %.3f\n", startup);
    std::printf("wall s: %.3f\n", wall);
    std::printf("mean us: %.2f\n", wall / double(n) * 1e6);
    std::printf("median us: %.2f\n", median * 1e6);
    std::printf("p99 us: %.2f\n", p99 * 1e6);
    std::printf("max us: %.2f\n", sorted.back() * 1e6);
    std::printf("peak RSS kB: %ld\n", PeakRssKb());
    std::printf("speed-up: %.0f x real time\n", played / wall);
    return 0;
}
