#include "engine/store/StoreMemoryFileSystem.h"

#include <algorithm>
#include <functional>
#include <limits>

#include <gtest/gtest.h>

#include "engine/store/Store.h"
#include "engine/store/StoreFiles.h"
#include "tests/engine/store/StoreTestSupport.h"

namespace tw {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// A folder for a store, on the disk or in memory, and a way to put bytes in it from outside.
struct Place {
    StoreFileSystem& files;
    fs::path dir;
    std::function<void(const fs::path&, const std::string&)> write;

    std::string Bytes(const char* name) const {
        std::string out;
        files.Read(dir / name, std::numeric_limits<size_t>::max(), out);
        return out;
    }
    // What the folder holds: names, and the size of each plain file.
    Lines Listing() const {
        Lines out;
        for (const fs::path& p : files.List(dir))
            out.push_back(p.filename().string() + " " + std::to_string(files.Size(p).value_or(0)));
        std::sort(out.begin(), out.end());
        return out;
    }
};

// What a scenario leaves: the store's log lines (the folder's name taken out), its entries and the
// folder's files at the end.
struct Outcome {
    Lines log, entries, listing;
};

Outcome Play(const Place& place, const std::function<void(const Place&)>& scenario) {
    Log::Clear();
    scenario(place);
    Outcome out;
    for (std::string line : test::StoreLog()) {
        const std::string dir = place.dir.string();
        for (size_t at; (at = line.find(dir)) != std::string::npos;) line.replace(at, dir.size(), "DIR");
        out.log.push_back(line);
    }
    Store store(place.files);
    store.Open(place.dir);
    out.entries = test::Describe(store.Entries());
    store.Close();
    out.listing = place.Listing();
    Log::Clear();
    return out;
}

void SaveTwo(const Place& place) {
    Store store(place.files);
    ASSERT_TRUE(store.Open(place.dir));
    store.SetInt("Gems", 12);
    store.SetString("Name", "river");
    ASSERT_TRUE(store.Save());
}

// Each scenario runs on the disk and in memory, and must end the same way: the memory file system
// and its SQLite VFS stand in for the disk without the store seeing a difference.
TEST(StoreMemoryFileSystemTest, StoreBehavesAsOnTheDisk) {
    const std::string garbage(5000, '\x5a');
    const std::vector<std::pair<const char*, std::function<void(const Place&)>>> scenarios = {
        {"a new store, saved and opened again", [](const Place& p) { SaveTwo(p); }},
        {"a file of garbage", [&](const Place& p) { p.write(p.dir / "prefs.sqlite", garbage); }},
        {"a -wal without its database", [&](const Place& p) { p.write(p.dir / "prefs.sqlite-wal", garbage); }},
        {"a damaged file with a backup",
         [&](const Place& p) {
             SaveTwo(p);
             p.write(p.dir / "prefs.sqlite", garbage);
         }},
        {"a set taken while its store was open (a kill)",
         [](const Place& p) {
             Store store(p.files);
             ASSERT_TRUE(store.Open(p.dir / "live"));
             store.SetInt("Gems", 40);
             ASSERT_TRUE(store.Save());
             store.SetFloat("Speed", 2.5f);
             ASSERT_TRUE(store.Save(SaveMode::Durable));
             std::string error;
             ASSERT_TRUE(p.files.CreateFolders(p.dir, error));
             for (const char* name : {"prefs.sqlite", "prefs.sqlite-wal"})
                 p.write(p.dir / name, Place{p.files, p.dir / "live", p.write}.Bytes(name));
             ASSERT_TRUE(StoreFiles(p.files).IsNonEmptyFile(p.dir / "prefs.sqlite-wal"));
         }},
        {"a save after a checkpoint and a refreshed backup",
         [](const Place& p) {
             Store store(p.files);
             ASSERT_TRUE(store.Open(p.dir));
             store.SetInt("Runs", 1);
             ASSERT_TRUE(store.RefreshBackup());
             store.SetInt("Runs", 2);
             ASSERT_TRUE(store.Save());
             store.Checkpoint();
         }},
    };
    for (const auto& [name, scenario] : scenarios) {
        SCOPED_TRACE(name);
        test::TempDir temp;
        const Place disk{StoreFileSystem::Disk(), temp / "store", [](const fs::path& path, const std::string& bytes) {
                             fs::create_directories(path.parent_path());
                             test::WriteBytes(path, bytes);
                         }};
        StoreMemoryFileSystem memory;
        const Place inMemory{memory, "/data/store",
                             [&memory](const fs::path& path, const std::string& bytes) { memory.Write(path, bytes); }};
        const Outcome expected = Play(disk, scenario);
        const Outcome got = Play(inMemory, scenario);
        EXPECT_FALSE(expected.listing.empty());
        EXPECT_EQ(got.log, expected.log);
        EXPECT_EQ(got.entries, expected.entries);
        EXPECT_EQ(got.listing, expected.listing);
        EXPECT_FALSE(fs::exists("/data/store"));
    }
}

} // namespace
} // namespace tw
