// When the store's file takes in its -wal: at the quiet moments the game names, never in the middle
// of an ordinary run of saves, and at the -wal's cap when no quiet moment comes.
#include "engine/store/Store.h"

#include <functional>

#include <gtest/gtest.h>

#include "tests/engine/store/StoreTestSupport.h"

namespace tw {
namespace {

using test::TempDir;

// What a copy of prefs.sqlite alone (its -wal left behind) holds under KEY.
int32_t FileAloneHolds(const TempDir& dir, const char* key) {
    TempDir copy;
    std::filesystem::copy_file(dir / "prefs.sqlite", copy / "prefs.sqlite");
    Store store;
    if (!store.Open(copy.path())) return -1;
    return store.GetInt(key, -1);
}

TEST(StoreJournal, SavesOnlyAppendUntilAQuietMoment) {
    // More saves than SQLite's own checkpoint mark (1000 pages) would allow.
    constexpr int kSaves = 1500;
    const std::pair<const char*, std::function<void(Store&)>> moments[] = {
        {"refresh backup", [](Store& s) { EXPECT_TRUE(s.RefreshBackup()); }},
        {"checkpoint", [](Store& s) { s.Checkpoint(); }},
    };
    for (const auto& [name, quietMoment] : moments) {
        SCOPED_TRACE(name);
        TempDir dir;
        Store store;
        ASSERT_TRUE(store.Open(dir.path()));
        store.SetInt("coins", 0);
        ASSERT_TRUE(store.Save());
        quietMoment(store);
        const std::string file = test::ReadBytes(dir / "prefs.sqlite");
        for (int i = 1; i <= kSaves; ++i) {
            store.SetInt("coins", i);
            store.SetInt("gems", i / 2);
            ASSERT_TRUE(store.Save());
        }
        EXPECT_TRUE(test::ReadBytes(dir / "prefs.sqlite") == file) << "no checkpoint among the saves";
        EXPECT_EQ(FileAloneHolds(dir, "coins"), 0);
        quietMoment(store);
        EXPECT_EQ(FileAloneHolds(dir, "coins"), kSaves) << "the quiet moment took the -wal in";
    }
}

TEST(StoreJournal, WithoutAQuietMomentTheJournalStaysWithinItsCap) {
    constexpr int kSaves = Store::kJournalCapPages * 5 / 2;
    constexpr uintmax_t kFrame = 24 + 4096; // a -wal page: its frame header and the page
    TempDir dir;
    {
        Store store;
        ASSERT_TRUE(store.Open(dir.path()));
        uintmax_t largest = 0;
        for (int i = 1; i <= kSaves; ++i) {
            store.SetInt("coins", i);
            ASSERT_TRUE(store.Save());
            if (i % 256 == 0) largest = std::max(largest, std::filesystem::file_size(dir / "prefs.sqlite-wal"));
        }
        EXPECT_GT(largest, kFrame * Store::kJournalCapPages / 2) << "saves append to the -wal";
        EXPECT_LE(largest, 32 + kFrame * (Store::kJournalCapPages + 1));
        EXPECT_GT(FileAloneHolds(dir, "coins"), Store::kJournalCapPages * 3 / 2) << "checkpointed at the cap, twice";
    }
    Store reopened;
    ASSERT_TRUE(reopened.Open(dir.path()));
    EXPECT_EQ(reopened.GetInt("coins"), kSaves);
}

} // namespace
} // namespace tw
