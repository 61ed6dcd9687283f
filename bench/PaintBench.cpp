// The start screens' pictures painted again: the backdrop and the emblem let their pixels go once
// uploaded, and a loading screen that comes back paints them anew within its first frame.
//
//   build/release/bench/tw_bench --benchmark_filter=Paint
#include "engine/render/SpriteLibrary.h"
#include "game/content/ui/Kit.h"

#include <benchmark/benchmark.h>

namespace {

void PaintAgain(benchmark::State& state, const char* name) {
    tw::Kit::RegisterSprites();
    for (auto _ : state) {
        tw::SpriteLibrary::LetGoPixels(name);
        benchmark::DoNotOptimize(tw::SpriteLibrary::Pixels(name));
    }
}

void BM_PaintBackdropAgain(benchmark::State& state) { PaintAgain(state, tw::Kit::kBackdropSprite); }
void BM_PaintEmblemAgain(benchmark::State& state) { PaintAgain(state, tw::Kit::kEmblemSprite); }
BENCHMARK(BM_PaintBackdropAgain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintEmblemAgain)->Unit(benchmark::kMillisecond);

} // namespace
