// Store: the cost of one Save of one changed key, as the profile does after each of its writes,
// on a store holding about as many keys as the game keeps.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/store/Store.h"

namespace {

void BM_StoreSaveOneChangedKey(benchmark::State& state) {
    std::string dir = (std::filesystem::temp_directory_path() / "tw-store-bench-XXXXXX").string();
    if (!mkdtemp(dir.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    {
        tw::Store store;
        if (!store.Open(dir)) state.SkipWithError("store did not open");
        for (int i = 0; i < 40; ++i) store.SetInt("UnlockedBoat" + std::to_string(i), i % 2);
        store.SetString("TestBrawnsTime", "2024-05-01 12:00:00");
        store.Save();
        int32_t coins = 0;
        for (auto _ : state) {
            store.SetInt("TidewakeTestCoins", ++coins);
            if (!store.Save()) state.SkipWithError("save failed");
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_StoreSaveOneChangedKey);

} // namespace
