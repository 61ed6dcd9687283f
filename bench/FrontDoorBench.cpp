// The run frame as a player gets it: the whole game headless (GameApp, as `tidewake --headless
// --autopilot`), started at the logo, into the home screen and a run by the play button, with the
// HUD, the panels and the host bridge all there. The autopilot plays ten minutes through the front
// door: it steers, revives by video and restarts. Between frames (not counted) the magnet is kept
// on while the boat runs, so coins glide and bursts play all the time.
//
// Reported, over ordinary run frames (the boat running since the frame before, no segment recycled,
// no scene load; a run's first frame builds its whole course and is not one): heap allocations per
// frame (every operator new counted), the frames that allocated, the allocations after the first
// minute (once each pool has met the most it needs at once: the goal is none), and the median and
// 99th percentile frame time. With TW_ALLOC_TRACE=1 in the environment it prints the call stack of
// each allocation in an ordinary frame on stderr (bench/support/AllocationCounter.h).
//
//   cmake --preset release && cmake --build --preset release --target tw_bench -j8
//   build/release/bench/tw_bench --benchmark_filter=FrontDoor
#include "app/AppOptions.h"
#include "app/GameApp.h"
#include "bench/support/AllocationCounter.h"
#include "engine/core/WallClock.h"
#include "engine/core/World.h"
#include "game/run/BoatControllers.h"
#include "game/run/BoatState.h"
#include "game/run/GameController.h"
#include "game/run/ScrollController.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>
#include <unistd.h>

namespace {

constexpr double kDt = 1.0 / 60.0;
constexpr int kFrames = 36000; // ten minutes at 60 frames per second

double Percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(q * double(v.size())))];
}

// The run's boat and scroller in the current scene, or nulls between scenes.
struct RunView {
    tw::BoatControllers* boat = nullptr;
    tw::ScrollController* scroller = nullptr;
};

RunView FindRun(tw::World& world) {
    RunView v;
    if (auto* gc = world.FindObjectOfType<tw::GameController>()) {
        v.boat = gc->currentBoat.get();
        v.scroller = gc->scrollController.get();
    }
    return v;
}

void BM_FrontDoorRunFrameWithHud(benchmark::State& state) {
    namespace fs = std::filesystem;
    fs::path dataDir = fs::temp_directory_path() / ("tw-frontdoor-bench-" + std::to_string(::getpid()));
    fs::create_directories(dataDir);
    tw::AppOptions options;
    options.headless = true;
    options.autopilot = true;
    options.host = "scripted";
    options.seed = 11;
    options.dataDir = dataDir.string();
    {
        tw::WallClock::Set(tw::DateTime::FromParts(2026, 1, 1, 12, 0, 0));
        tw::GameApp app(options);
        std::string error;
        if (!app.Start(error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        std::vector<double> ordinary;
        ordinary.reserve(kFrames);
        unsigned long long allocs = 0, allocatingFrames = 0, lateAllocs = 0;
        long runs = 0, frame = 0, runningFor = 0;
        tw::BoatControllers* lastBoat = nullptr;
        const bool trace = AllocationTraceWanted();
        for (auto _ : state) {
            tw::World& world = app.world();
            RunView before = FindRun(world);
            ++frame;
            bool running = before.boat && before.boat->State() == tw::BoatState::Running;
            runningFor = running ? runningFor + 1 : 0;
            if (running && !before.boat->isMagnetRunning()) before.boat->EnableMagnet();
            if (before.boat != lastBoat && running) {
                ++runs;
                lastBoat = before.boat;
            }
            uint64_t recycles = before.scroller ? before.scroller->recycleCount() : 0;
            std::string scene = world.activeScene();
            if (trace) AllocationTraceArm();
            unsigned long long a0 = AllocationCount();
            auto t0 = std::chrono::steady_clock::now();
            app.Frame(kDt);
            auto t1 = std::chrono::steady_clock::now();
            if (trace) AllocationTraceDisarm();
            unsigned long long a = AllocationCount() - a0;
            double s = std::chrono::duration<double>(t1 - t0).count();
            state.SetIterationTime(s);
            RunView after = FindRun(world);
            bool ordinaryFrame = runningFor > 1 && after.boat == before.boat &&
                                 after.boat->State() == tw::BoatState::Running && world.activeScene() == scene &&
                                 after.scroller->recycleCount() == recycles;
            if (!ordinaryFrame) continue;
            if (trace && a) {
                char label[48];
                std::snprintf(label, sizeof label, "ordinary frame %ld", frame);
                AllocationTracePrint(2, label);
            }
            ordinary.push_back(s);
            allocs += a;
            allocatingFrames += a ? 1 : 0;
            if (frame > 3600) lateAllocs += a;
        }
        state.counters["ordinary_frames"] = double(ordinary.size());
        state.counters["allocs_per_ordinary_frame"] = ordinary.empty() ? 0.0 : double(allocs) / double(ordinary.size());
        state.counters["allocating_ordinary_frames"] = double(allocatingFrames);
        state.counters["allocs_after_first_minute"] = double(lateAllocs);
        state.counters["ordinary_median_us"] = Percentile(ordinary, 0.5) * 1e6;
        state.counters["ordinary_p99_us"] = Percentile(ordinary, 0.99) * 1e6;
        state.counters["runs"] = double(runs);
    }
    std::error_code ec;
    fs::remove_all(dataDir, ec);
}
BENCHMARK(BM_FrontDoorRunFrameWithHud)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
