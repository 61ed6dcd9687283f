// The run's frame: the real run scene ("Game") with the game's headless systems (GameSystems), the boat
// at top speed with a magnet running, timed frame by frame over ten minutes of play. The game's
// autopilot steers between frames (not timed): it plans a free line and presses the Left/Right
// keys as a player would, so the run keeps going and the course keeps recycling. Steering costs
// course speed, so the course runs at full speed only while the boat goes straight.
//
// Reported: the median and 99th percentile of ordinary frames (no segment recycled), the median of
// recycle frames, and heap allocations (every operator new counted) in ordinary frames: per frame,
// after the first minute (once the pools have warmed up: the goal is none), and in the quiet frames
// among them, where no pickup was taken, no coin caught by the magnet and no burst shown or put away.
// With TW_ALLOC_TRACE=1 in the environment it prints the call stack of each allocation in an
// ordinary frame on stderr (bench/support/AllocationCounter.h).
//
//   cmake --preset release && cmake --build --preset release --target tw_bench -j8
//   build/release/bench/tw_bench --benchmark_filter=Run
#include "bench/support/AllocationCounter.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/content/run/RunScene.h"
#include "game/host/GameSystems.h"
#include "game/run/Autopilot.h"
#include "game/run/BoatControllers.h"
#include "game/run/GameController.h"
#include "game/run/ParticleKiller.h"
#include "game/run/PowerUps.h"
#include "game/run/RunHooks.h"
#include "game/run/RunTuning.h"
#include "game/run/ScrollController.h"
#include "game/ui/SceneNames.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>


namespace {

constexpr double kDt = 1.0 / 60.0;
constexpr int kFrames = 36000; // ten minutes at 60 frames per second

class RunBench {
public:
    RunBench() {
        tw::Random::Seed(11);
        tw::Screen::SetSize(540, 960);
        tw::RunHooks::Get().showLostPanel = [this] { ++crashes; };
        tw::GameSystems systems(world_);
        tw::RegisterRunContent();
        world_.LoadScene(tw::Scenes::Run);
        world_.Step(kDt);
        gc_ = world_.Find("GameController")->GetComponent<tw::GameController>();
        gc_->StartTheGame();
        boat_ = gc_->currentBoat.get();
        scroller_ = gc_->scrollController.get();
        world_.Step(kDt);
        scroller_->holdUpSpeed = tw::RunTuning::kMaxSpeed + 0.01f;
        pilot_ = &world_.CreateObject("Autopilot").AddComponent<tw::Autopilot>();
        pilot_->SetEnabled(false); // driven between the timed frames
    }

    // Between frames: keeps the magnet on and lets the autopilot queue the next frame's keys.
    void Pilot() {
        if (!boat_->isMagnetRunning()) boat_->EnableMagnet();
        pilot_->Drive();
    }

    // One frame; true when a segment was recycled in it.
    bool Step() {
        uint64_t before = scroller_->recycleCount();
        world_.Step(kDt);
        return scroller_->recycleCount() != before;
    }

    // A count that changes when a pickup is taken, a coin is caught or a burst comes or goes.
    long Events() const {
        long pickups = 0, magnetised = 0;
        for (tw::PowerUps* p : world_.FindObjectsOfType<tw::PowerUps>()) {
            ++pickups;
            magnetised += p->magnetised() ? 1 : 0;
        }
        long bursts = long(world_.FindObjectsOfType<tw::ParticleKiller>().size());
        return pickups * 1000000L + magnetised * 1000L + bursts;
    }

    int crashes = 0;

private:
    tw::World world_;
    tw::GameController* gc_ = nullptr;
    tw::BoatControllers* boat_ = nullptr;
    tw::ScrollController* scroller_ = nullptr;
    tw::Autopilot* pilot_ = nullptr;
};

double Percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    size_t i = std::min(v.size() - 1, size_t(q * double(v.size())));
    return v[i];
}

void BM_RunFrameAtTopSpeedWithMagnet(benchmark::State& state) {
    RunBench bench;
    std::vector<double> ordinary, recycle;
    ordinary.reserve(kFrames);
    recycle.reserve(kFrames / 10);
    unsigned long long ordinaryAllocs = 0, allocatingFrames = 0, quietFrames = 0, quietAllocs = 0, lateAllocs = 0;
    long frame = 0;
    const bool trace = AllocationTraceWanted();
    for (auto _ : state) {
        ++frame;
        bench.Pilot();
        long events = bench.Events();
        if (trace) AllocationTraceArm();
        unsigned long long a0 = AllocationCount();
        auto t0 = std::chrono::steady_clock::now();
        bool recycled = bench.Step();
        auto t1 = std::chrono::steady_clock::now();
        if (trace) AllocationTraceDisarm();
        unsigned long long allocs = AllocationCount() - a0;
        double s = std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(s);
        if (recycled) {
            recycle.push_back(s);
        } else {
            ordinary.push_back(s);
            ordinaryAllocs += allocs;
            allocatingFrames += allocs ? 1 : 0;
            if (frame > 3600) lateAllocs += allocs;
            bool quiet = bench.Events() == events;
            if (quiet) {
                ++quietFrames;
                quietAllocs += allocs;
            }
            if (trace && allocs) {
                char label[48];
                std::snprintf(label, sizeof label, "ordinary frame %ld%s", frame, quiet ? ", quiet" : "");
                AllocationTracePrint(2, label);
            }
        }
    }
    state.counters["ordinary_median_us"] = Percentile(ordinary, 0.5) * 1e6;
    state.counters["ordinary_p99_us"] = Percentile(ordinary, 0.99) * 1e6;
    state.counters["recycle_median_us"] = Percentile(recycle, 0.5) * 1e6;
    state.counters["recycles"] = double(recycle.size());
    state.counters["allocs_per_ordinary_frame"] =
        ordinary.empty() ? 0.0 : double(ordinaryAllocs) / double(ordinary.size());
    state.counters["allocating_ordinary_frames"] = double(allocatingFrames);
    state.counters["allocs_after_first_minute"] = double(lateAllocs);
    state.counters["quiet_frames"] = double(quietFrames);
    state.counters["allocs_in_quiet_frames"] = double(quietAllocs);
    state.counters["crashes"] = bench.crashes;
}
BENCHMARK(BM_RunFrameAtTopSpeedWithMagnet)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
