// Store: the cost of one Save of one changed key, as the profile does after each of its writes,
// and of refreshing the backup at the end of a run, on a store holding about as many keys as the
// game keeps. TW_BENCH_DIR picks the folder (the disk it is on decides the cost of the flushes).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/store/Store.h"
#include "game/profile/StoredKeys.h"

namespace {

// A store in a fresh folder under TW_BENCH_DIR (default: the system's temporary folder), filled with
// about as many keys as the game keeps; the folder goes when the benchmark ends.
template <class F>
void WithGameSizedStore(benchmark::State& state, F body) {
    const char* base = std::getenv("TW_BENCH_DIR");
    std::string dir = ((base ? std::filesystem::path(base) : std::filesystem::temp_directory_path()) /
                       "tw-store-bench-XXXXXX")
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
