// Fuzz target store_open: any bytes as the store's file, prefs.sqlite, in a fresh folder that the
// store opens. Whatever the file holds, the store must open, take a save and give the saved value
// back when the folder is opened again; a file it refuses is moved aside with its bytes unchanged.
// Every file is in memory (StoreMemoryFileSystem, with its SQLite VFS), made afresh for each input.
#include "engine/core/Log.h"
#include "engine/store/Store.h"
#include "engine/store/StoreMemoryFileSystem.h"
#include "fuzz/support/FuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path dir = "/fuzz/store";
    const std::string input(reinterpret_cast<const char*>(data), size);
    tw::StoreMemoryFileSystem files;
    files.Write(dir / "prefs.sqlite", input);

    // No backup at open: what is fuzzed is the file given, and the backup would double each run.
    {
        tw::Store store(files);
        store.SetBackupAtOpen(false);
        FUZZ_CHECK(store.Open(dir));
        (void)store.Entries();
        store.SetString("fuzz", "kept");
        store.SetInt("n", 7);
        FUZZ_CHECK(store.Save());
    }
    {
        tw::Store again(files);
        again.SetBackupAtOpen(false);
        FUZZ_CHECK(again.Open(dir));
        FUZZ_CHECK(again.GetString("fuzz") == "kept" && again.GetInt("n") == 7);
    }

    // At most the input itself was moved aside, and byte for byte: the store's own file never is.
    int aside = 0;
    for (const fs::path& entry : files.List(dir)) {
        const std::string name = entry.filename().string();
        if (name.rfind("prefs.sqlite.damaged-", 0) != 0 || name.find("-wal") != std::string::npos ||
            name.find("-shm") != std::string::npos)
            continue;
        ++aside;
        std::string bytes;
        FUZZ_CHECK(files.Read(entry, std::numeric_limits<size_t>::max(), bytes) && bytes == input);
    }
    FUZZ_CHECK(aside <= 1);

    tw::Log::Clear();
    return 0;
}
