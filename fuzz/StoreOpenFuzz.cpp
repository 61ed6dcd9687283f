// Fuzz target store_open: any bytes as the store's file, prefs.sqlite, in a fresh folder that the
// store opens. Whatever the file holds, the store must open, take a save and give the saved value
// back when the folder is opened again; a file it refuses is moved aside with its bytes unchanged.
// The folder is under the temporary folder ($TMPDIR; a RAM disk such as /dev/shm runs far faster).
#include "engine/core/Log.h"
#include "engine/store/Store.h"
#include "fuzz/support/FuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const fs::path& Folder() {
    static const fs::path dir = fs::temp_directory_path() / ("tw-fuzz-store-" + std::to_string(getpid()));
    return dir;
}

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path& dir = Folder();
    const std::string input(reinterpret_cast<const char*>(data), size);
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        std::ofstream out(dir / "prefs.sqlite", std::ios::binary);
        out.write(input.data(), std::streamsize(input.size()));
        FUZZ_CHECK(out.good());
    }

    // No backup at open: what is fuzzed is the file given, and the backup would double each run.
    {
        tw::Store store;
        store.SetBackupAtOpen(false);
        FUZZ_CHECK(store.Open(dir));
        (void)store.Entries();
        store.SetString("fuzz", "kept");
        store.SetInt("n", 7);
        FUZZ_CHECK(store.Save());
    }
    {
        tw::Store again;
        again.SetBackupAtOpen(false);
        FUZZ_CHECK(again.Open(dir));
        FUZZ_CHECK(again.GetString("fuzz") == "kept" && again.GetInt("n") == 7);
    }

    // At most the input itself was moved aside, and byte for byte: the store's own file never is.
    int aside = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("prefs.sqlite.damaged-", 0) != 0 || name.find("-wal") != std::string::npos ||
            name.find("-shm") != std::string::npos)
            continue;
        ++aside;
        FUZZ_CHECK(ReadBytes(entry.path()) == input);
    }
    FUZZ_CHECK(aside <= 1);

    tw::Log::Clear();
    fs::remove_all(dir);
    return 0;
}
