// Store: the cost of one Save of one changed key, as the profile does after each of its writes,
// the spread of Save's latency over many saves of the game's own pattern, the cost of a grant's
// commit (a claim and its coins, ordinary and durable side by side), and the cost of refreshing
// the backup at the end of a run, on a store holding about as many keys as the game keeps.
// TW_BENCH_DIR picks the folder (the disk it is on decides the cost of the flushes).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/Store.h"
#include "game/profile/StoredKeys.h"

namespace {

// A store in a fresh folder under TW_BENCH_DIR (default: the system's temporary folder), filled with
// about as many keys as the game keeps; the folder goes when the benchmark ends.
template <class F>
void WithGameSizedStore(benchmark::State& state, F body) {
    const char* base = std::getenv("TW_BENCH_DIR");
    std::string dir =
        ((base ? std::filesystem::path(base) : std::filesystem::temp_directory_path()) / "tw-store-bench-XXXXXX")
            .string();
    if (!mkdtemp(dir.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    {
        tw::Store store;
        if (!store.Open(dir)) state.SkipWithError("store did not open");
        for (int i = 0; i < 40; ++i) store.SetInt(tw::Keys::UnlockedBoat.Name(i), i % 2);
        store.SetString(tw::Keys::BrawnsTime.name, "2024-05-01 12:00:00");
        store.Save();
        body(store);
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

void BM_StoreSaveOneChangedKey(benchmark::State& state) {
    WithGameSizedStore(state, [&](tw::Store& store) {
        int32_t coins = 0;
        for (auto _ : state) {
            store.SetInt(tw::Keys::Coins.name, ++coins);
            if (!store.Save()) state.SkipWithError("save failed");
        }
    });
}
BENCHMARK(BM_StoreSaveOneChangedKey);

// The profile's writes as the game makes them, each flushed at once: coins granted, a stamina unit
// spent with its clock restarted, a run's end (gems, scores, coins), a sound switch. One to four keys
// a save.
void WriteProfileStep(tw::Store& store, int step) {
    const int32_t n = step + 1;
    switch (step % 4) {
    case 0: store.SetInt(tw::Keys::Coins.name, n * 7); break;
    case 1:
        store.SetInt(tw::Keys::Brawns.name, n % 11);
        store.SetString(tw::Keys::BrawnsTime.name, "2026-01-01 12:" + std::to_string(10 + n % 50) + ":00");
        break;
    case 2:
        store.SetInt(tw::Keys::Gems.name, n);
        store.SetFloat(tw::Keys::NowScore.name, float(n));
        store.SetFloat(tw::Keys::BestScore.name, float(n) + 0.5f);
        store.SetInt(tw::Keys::Coins.name, n * 7);
        break;
    case 3: store.SetFloat(tw::Keys::MusicValue.name, float(n % 2)); break;
    }
}

double Percentile(const std::vector<double>& sorted, double p) {
    const size_t rank = size_t(p * double(sorted.size()) + 0.999999); // nearest rank
    return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

// 20,000 saves of the profile's pattern, each timed alone; the counters give the spread in µs.
// Arg 0: no quiet moment ever comes (only the store's own bound on its journal checkpoints). Arg N:
// a quiet moment (a run ending: RefreshBackup) after every N saves, outside the timing.
//   build/release/bench/tw_bench --benchmark_filter=BM_StoreSaveLatency
void BM_StoreSaveLatency(benchmark::State& state) {
    constexpr int kSaves = 20000;
    const int quietEvery = int(state.range(0));
    WithGameSizedStore(state, [&](tw::Store& store) {
        std::vector<double> us;
        us.reserve(kSaves);
        for (auto _ : state) {
            for (int i = 0; i < kSaves; ++i) {
                WriteProfileStep(store, i);
                const auto start = std::chrono::steady_clock::now();
                const bool ok = store.Save();
                const auto took = std::chrono::steady_clock::now() - start;
                us.push_back(std::chrono::duration<double, std::micro>(took).count());
                if (!ok) state.SkipWithError("save failed");
                if (quietEvery > 0 && (i + 1) % quietEvery == 0 && !store.RefreshBackup())
                    state.SkipWithError("backup failed");
            }
        }
        if (us.empty()) return; // skipped
        std::sort(us.begin(), us.end());
        state.counters["p50_us"] = Percentile(us, 0.50);
        state.counters["p99_us"] = Percentile(us, 0.99);
        state.counters["p999_us"] = Percentile(us, 0.999);
        state.counters["max_us"] = us.back();
    });
}
BENCHMARK(BM_StoreSaveLatency)->Arg(0)->Arg(50)->Iterations(1)->Unit(benchmark::kMillisecond);

// A grant as the menus commit it: the claim (a grid box) and its coins in one Save. Arg 0: an
// ordinary commit, as before grants were durable; Arg 1: the durable commit grants and purchases
// make (the -wal flushed to the disk before Save returns). Counters: p50, p99 and max in µs.
//   build/release/bench/tw_bench --benchmark_filter=BM_StoreGrantCommit
void BM_StoreGrantCommit(benchmark::State& state) {
    const tw::SaveMode mode = state.range(0) ? tw::SaveMode::Durable : tw::SaveMode::Ordinary;
    WithGameSizedStore(state, [&](tw::Store& store) {
        std::vector<double> us;
        int32_t n = 0;
        for (auto _ : state) {
            ++n;
            store.SetInt(tw::Keys::GirdBox.Name(n % 9), n % 2);
            store.SetInt(tw::Keys::Coins.name, n * 100);
            const auto start = std::chrono::steady_clock::now();
            if (!store.Save(mode)) state.SkipWithError("save failed");
            us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
            if (n % 200 == 0) {
                state.PauseTiming();
                store.RefreshBackup(); // a quiet moment now and then, as play has them
                state.ResumeTiming();
            }
        }
        if (us.empty()) return;
        std::sort(us.begin(), us.end());
        state.counters["p50_us"] = Percentile(us, 0.50);
        state.counters["p99_us"] = Percentile(us, 0.99);
        state.counters["max_us"] = us.back();
    });
}
BENCHMARK(BM_StoreGrantCommit)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The end of a run: its scores saved, then the backup refreshed (checkpoint, copy, flush, check,
// rename). Once a run, never inside one.
void BM_StoreRefreshBackupAtTheEndOfARun(benchmark::State& state) {
    WithGameSizedStore(state, [&](tw::Store& store) {
        float score = 0.0f;
        for (auto _ : state) {
            store.SetFloat(tw::Keys::NowScore.name, score += 1.0f);
            store.SetFloat(tw::Keys::BestScore.name, score);
            if (!store.RefreshBackup()) state.SkipWithError("backup failed");
        }
    });
}
BENCHMARK(BM_StoreRefreshBackupAtTheEndOfARun)->Unit(benchmark::kMillisecond);

} // namespace
