// One frame of the world loop with 1,000 objects whose component has an empty Update.
#include "engine/core/World.h"

#include <benchmark/benchmark.h>

namespace {
struct Empty : tw::Component {
    void Update() override {}
};
} // namespace

static void BM_FrameWith1000EmptyUpdates(benchmark::State& state) {
    tw::World world;
    for (int i = 0; i < 1000; ++i) world.CreateObject("o").AddComponent<Empty>();
    world.Step(1.0 / 60);
    for (auto _ : state) world.Step(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FrameWith1000EmptyUpdates);
