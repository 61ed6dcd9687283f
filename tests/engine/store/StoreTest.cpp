/*
 * Checks a store's everyday contract: typed reads with defaults, writes seen at once and kept
 * across saves and reopens, and backups taken at open or on request. It also covers folders and
 * disks that take no writes, where values stay in memory until a later save succeeds. Many tests
 * use one pattern: write through one Store, close it by hand or by leaving its scope, then open
 * the same folder again and compare its entries as text. The log is checked along with the values,
 * since a problem should be reported once and a clean run should report nothing.
 */
#include "engine/store/Store.h"

#include <climits>
#include <cmath>
#include <csignal>
#include <limits>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include "tests/engine/store/StoreTestSupport.h"

namespace tw {
namespace {

using test::Describe;
using test::StoreLog;
using test::TempDir;
using Lines = std::vector<std::string>;

// The log is shared by the whole process, so it is cleared before each test; otherwise lines from
// an earlier test would break the checks for an empty or exact log.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override { Log::Clear(); }
    TempDir dir_;
};

// A read with another type does not convert: an int of 3 read as a float gives the caller's
// default, 9.0, and not 3.0. Neither a missing key nor a mismatch is logged.
TEST_F(StoreTest, MissingKeysAndOtherTypesGiveTheCallersDefault) {
    Store store;
    ASSERT_TRUE(store.Open(dir_.path()));
    EXPECT_EQ(store.GetInt("none", 7), 7);
    EXPECT_EQ(store.GetFloat("none", 1.5f), 1.5f);
    EXPECT_EQ(store.GetString("none", "dflt"), "dflt");
    EXPECT_EQ(store.GetInt("none"), 0);
    EXPECT_EQ(store.GetFloat("none"), 0.0f);
    EXPECT_EQ(store.GetString("none"), "");
    EXPECT_FALSE(store.HasKey("none"));

    store.SetInt("i", 3);
    store.SetFloat("f", 2.5f);
    store.SetString("s", "text");
    EXPECT_EQ(store.GetInt("i", 9), 3);
    EXPECT_EQ(store.GetFloat("i", 9.0f), 9.0f);
    EXPECT_EQ(store.GetString("i", "x"), "x");
    EXPECT_EQ(store.GetInt("f", 9), 9);
    EXPECT_EQ(store.GetString("f", "x"), "x");
    EXPECT_EQ(store.GetInt("s", 9), 9);
    EXPECT_EQ(store.GetFloat("s", 9.0f), 9.0f);

    // A key takes the type of its latest write.
    store.SetFloat("i", 0.5f);
    // The key held the int 3 until the float was written; the old value must not show through.
    EXPECT_EQ(store.GetInt("i", 9), 9);
    EXPECT_EQ(store.GetFloat("i"), 0.5f);
    EXPECT_TRUE(store.HasKey("i"));
    EXPECT_EQ(StoreLog(), Lines{});
}

TEST_F(StoreTest, ValuesAreReadableAtOnceAndSurviveSaveAndReopenExactly) {
    // The explicit length keeps the NUL in the middle; from the literal alone the string would end
    // after "a".
    const std::string withNul("a\0b", 3);
    const std::string big(100000, 'z');
    Store store;
    ASSERT_TRUE(store.Open(dir_.path()));
    store.SetInt("intMax", INT32_MAX);
    store.SetInt("intMin", INT32_MIN);
    store.SetInt("TidewakeGems", -1);
    store.SetFloat("tenth", 0.1f);
    store.SetFloat("negZero", -0.0f);
    // 0.0f == -0.0f holds, so a store that skipped writes of an equal value would keep the wrong
    // sign. The two keys try both directions, and the expected bits differ: 80000000 against
    // 00000000.
    store.SetFloat("negZeroOverZero", 0.0f);
    store.SetFloat("negZeroOverZero", -0.0f); // equal as numbers, but a write all the same
    store.SetFloat("zeroOverNegZero", -0.0f);
    store.SetFloat("zeroOverNegZero", 0.0f);
    store.SetFloat("floatMax", std::numeric_limits<float>::max());
    store.SetFloat("denormal", std::numeric_limits<float>::denorm_min());
    store.SetFloat("inf", std::numeric_limits<float>::infinity());
    store.SetFloat("negInf", -std::numeric_limits<float>::infinity());
    store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    store.SetString("empty", "");
    store.SetString("chinese", "删除面板");
    store.SetString("nul", withNul);
    store.SetString("big", big);
    store.SetInt("a", 1);
    store.SetInt("A", 2);
    store.SetInt("", 3);
    store.SetInt("金币", 4);
    store.SetInt("UnlockedBoat3", 1);

    const Lines expected = {
        "=int:3",
        "A=int:2",
        "TidewakeGems=int:-1",
        "UnlockedBoat3=int:1",
        "a=int:1",
        "big=string:" + big,
        "chinese=string:删除面板",
        "denormal=float:00000001",
        "empty=string:",
        "floatMax=float:7f7fffff",
        "inf=float:7f800000",
        "intMax=int:2147483647",
        "intMin=int:-2147483648",
        "nan=float:7fc00000",
        "negInf=float:ff800000",
        "negZero=float:80000000",
        "negZeroOverZero=float:80000000",
        "nul=string:" + withNul,
        "tenth=float:3dcccccd",
        "zeroOverNegZero=float:00000000",
        "金币=int:4",
    };
    // Floats are compared by their bits in hex, so NaN and the sign of zero count. Keys sort by
    // their bytes: the empty key first, capitals before small letters, and the UTF-8 key last.
    EXPECT_EQ(Describe(store.Entries()), expected) << "visible before the save, sorted by key";
    ASSERT_TRUE(store.Save());
    store.Close();
    EXPECT_FALSE(store.IsOpen());

    Store reopened;
    ASSERT_TRUE(reopened.Open(dir_.path()));
    EXPECT_EQ(Describe(reopened.Entries()), expected);
    EXPECT_EQ(reopened.GetString("nul"), withNul);
    // NaN is not equal to itself, so EXPECT_EQ on the value would fail here.
    EXPECT_TRUE(std::isnan(reopened.GetFloat("nan")));
    EXPECT_EQ(StoreLog(), Lines{});
}

TEST_F(StoreTest, DeletesAndOverwritesAreSavedLikeWrites) {
    {
        Store store;
        ASSERT_TRUE(store.Open(dir_.path()));
        store.SetInt("keep", 1);
        store.SetInt("drop", 2);
        store.SetString("retyped", "was a string");
        ASSERT_TRUE(store.Save());
        store.DeleteKey("drop");
        // Deleting a key that does not exist is allowed and must not upset the save that follows.
        store.DeleteKey("never-there");
        store.SetInt("retyped", 5);
        EXPECT_FALSE(store.HasKey("drop"));
        ASSERT_TRUE(store.Save());
    }
    Store store;
    ASSERT_TRUE(store.Open(dir_.path()));
    EXPECT_EQ(Describe(store.Entries()), (Lines{"keep=int:1", "retyped=int:5"}));

    // Everything deleted, then new writes in the same save: only the new writes remain.
    store.DeleteAll();
    EXPECT_EQ(store.Entries().size(), 0u);
    store.SetFloat("after", 1.0f);
    ASSERT_TRUE(store.Save());
    store.Close();
    ASSERT_TRUE(store.Open(dir_.path()));
    EXPECT_EQ(Describe(store.Entries()), (Lines{"after=float:3f800000"}));
}

// Keys come and go through the store's set-aside nodes: more new keys than it keeps, deletes
// that hand nodes back, long keys and rewrites, all saved and read back as written.
TEST_F(StoreTest, ManyNewAndDeletedKeysAcrossSavesReadBackAsWritten) {
    Lines expected;
    {
        Store store;
        ASSERT_TRUE(store.Open(dir_.path()));
        for (int round = 0; round < 3; ++round) {
            for (int i = 0; i < 20; ++i) store.SetInt("k" + std::to_string(round) + "_" + std::to_string(i), i);
            // Deletes the even numbers, so each round leaves 10 of its 20 keys, and the next
            // round's new keys follow a save and a batch of deletes.
            for (int i = 0; i < 20; i += 2) store.DeleteKey("k" + std::to_string(round) + "_" + std::to_string(i));
            ASSERT_TRUE(store.Save());
            store.RefreshBackup();
        }
        const std::string longKey(100, 'x');
        store.SetString(longKey, "long");
        // k0_1 has an odd number, so it outlived its round and is already saved. The later write
        // must win over the delete that is pending with it.
        store.DeleteKey("k0_1");
        store.SetInt("k0_1", 7); // deleted and written again before the save
        ASSERT_TRUE(store.Save());
        expected = Describe(store.Entries());
        EXPECT_EQ(store.GetString(longKey, ""), "long");
        EXPECT_EQ(store.GetInt("k0_1", 0), 7);
        EXPECT_FALSE(store.HasKey("k2_4"));
    }
    // Three rounds of 10 keys and the long key make 31; k0_1 was written again and so counts once.
    EXPECT_EQ(expected.size(), 3u * 10u + 1u);
    Store store;
    ASSERT_TRUE(store.Open(dir_.path()));
    EXPECT_EQ(Describe(store.Entries()), expected);
}

TEST_F(StoreTest, CloseSavesWhatIsPending) {
    {
        Store store;
        ASSERT_TRUE(store.Open(dir_.path()));
        // No Save follows: the end of the scope has to write the value.
        store.SetInt("unsaved", 8);
    }
    Store store;
    ASSERT_TRUE(store.Open(dir_.path()));
    EXPECT_EQ(store.GetInt("unsaved"), 8);
}

TEST_F(StoreTest, WithNoFolderTheStoreWorksInMemoryAndCarriesItsWritesToALaterOpen) {
    test::WriteBytes(dir_ / "plain-file", "x");
    // A folder cannot be made below a plain file, so this open fails for any user, root included.
    const auto unusable = dir_ / "plain-file" / "data";
    Store store;
    EXPECT_FALSE(store.Open(unusable));
    EXPECT_FALSE(store.IsOpen());
    const Lines log = StoreLog();
    ASSERT_EQ(log.size(), 1u);
    // rfind with position 0 can match only at the start, so this tests for a prefix. The system's
    // own reason follows in the parentheses and is left unchecked.
    EXPECT_EQ(log[0].rfind("warning: store: cannot open a store in " + unusable.string() + " (", 0), 0u) << log[0];
    EXPECT_NE(log[0].find("; keeping values in memory only"), std::string::npos) << log[0];

    store.SetInt("coins", 5);
    EXPECT_EQ(store.GetInt("coins"), 5);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(StoreLog().size(), 1u) << "the open failure was already said";

    // The same object is opened again, now in a usable folder, and the value set after the failed
    // open must be carried over and saved.
    ASSERT_TRUE(store.Open(dir_.path()));
    EXPECT_EQ(store.GetInt("coins"), 5);
    ASSERT_TRUE(store.Save());
    store.Close();
    ASSERT_TRUE(store.Open(dir_.path()));
    EXPECT_EQ(Describe(store.Entries()), (Lines{"coins=int:5"}));
}

// Writes past SIZE bytes into any file fail with EFBIG, as on a full disk, until the guard ends.
class FileSizeLimit {
public:
    // The signal is ignored before the limit is set, because SIGXFSZ ends the process by default;
    // ignored, it leaves the write to fail with EFBIG. Only the soft limit is lowered, so the
    // destructor may raise it again without special rights. Both settings hold for the whole
    // process, so other files written meanwhile are limited too.
    explicit FileSizeLimit(rlim_t size) {
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limited = previous_;
        limited.rlim_cur = size;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    // The limit is lifted before the old signal handler returns, so no write can meet the limit
    // with the default action in force.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

TEST_F(StoreTest, AFailedSaveIsLoggedOnceAndKeepsItsValuesForTheNextSave) {
    Store store;
    ASSERT_TRUE(store.Open(dir_.path()));
    store.SetInt("before", 1);
    {
        FileSizeLimit full(0); // the -wal is empty after the open's checkpoint: nothing fits
        EXPECT_FALSE(store.Save());
        // Set between two failed saves, so the last save has to bring both an older and a newer
        // pending value.
        store.SetInt("during", 2);
        EXPECT_FALSE(store.Save());
        EXPECT_FALSE(store.Save());
    }
    EXPECT_EQ(store.GetInt("before"), 1);
    EXPECT_EQ(store.GetInt("during"), 2);
    Lines log = StoreLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].rfind("warning: store: saving failed (", 0), 0u) << log[0];
    // The count is that of the first failure, when only "before" was pending; "during" came later
    // and caused no second line.
    EXPECT_NE(log[0].find("); 1 changes kept in memory for the next save"), std::string::npos) << log[0];

    // The limit is gone, and no new write is needed: the kept changes alone must go out.
    EXPECT_TRUE(store.Save());
    log = StoreLog();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1], "info: store: saving works again");
    store.Close();

    Store reopened;
    ASSERT_TRUE(reopened.Open(dir_.path()));
    EXPECT_EQ(Describe(reopened.Entries()), (Lines{"before=int:1", "during=int:2"}));
}

TEST_F(StoreTest, AFullDiskAtLaunchShowsTheFileAsItIsAndSavesOnceThereIsRoom) {
    {
        Store store;
        ASSERT_TRUE(store.Open(dir_.path()));
        store.SetInt("coins", 5);
        store.SetString("name", "ann");
    }
    // The later comparison with these bytes shows that an open without room to write leaves the
    // file untouched.
    const std::string before = test::ReadBytes(dir_ / "prefs.sqlite");
    Log::Clear();
    // Declared outside the limited scope, so that the same open store lives on when there is room
    // again.
    Store store;
    {
        FileSizeLimit full(0);
        // Open succeeds although nothing can be written, and the store says so through IsReadOnly.
        // A full disk must not be taken for damage, so no file is moved aside.
        ASSERT_TRUE(store.Open(dir_.path()));
        EXPECT_TRUE(store.IsReadOnly());
        EXPECT_EQ(Describe(store.Entries()), (Lines{"coins=int:5", "name=string:ann"}));
        store.SetInt("coins", 6);
        EXPECT_FALSE(store.Save());
        EXPECT_FALSE(store.Save());
        // A checkpoint and a backup also need to write; neither may add a line to the log.
        store.Checkpoint();
        EXPECT_FALSE(store.RefreshBackup());
    }
    Lines log = StoreLog();
    ASSERT_EQ(log.size(), 1u) << "said once";
    EXPECT_EQ(log[0].rfind("warning: store: " + dir_.path().string() + " takes no writes (", 0), 0u) << log[0];
    EXPECT_NE(log[0].find("); showing prefs.sqlite as it is, but progress cannot be saved for now"), std::string::npos)
        << log[0];
    EXPECT_TRUE(test::ReadBytes(dir_ / "prefs.sqlite") == before) << "the file is left as it was";
    EXPECT_FALSE(std::filesystem::exists(dir_ / "prefs.sqlite.damaged-1"));

    EXPECT_TRUE(store.Save()) << "room again: the next save writes";
    EXPECT_FALSE(store.IsReadOnly());
    // The first line is repeated to show that the successful save added exactly one.
    EXPECT_EQ(StoreLog(), (Lines{log[0], "info: store: saving works again"}));
    store.Close();
    Store reopened;
    ASSERT_TRUE(reopened.Open(dir_.path()));
    EXPECT_EQ(Describe(reopened.Entries()), (Lines{"coins=int:6", "name=string:ann"}));
}

TEST_F(StoreTest, RefreshingTheBackupAtAQuietMomentLimitsWhatARestoreLoses) {
    Store store;
    ASSERT_TRUE(store.Open(dir_.path()));
    store.SetInt("run", 1);
    ASSERT_TRUE(store.RefreshBackup()) << "saves, then backs up";
    const auto taken = std::filesystem::last_write_time(dir_ / "prefs.sqlite.bak");
    // The modification time alone could miss a quick replacement on a coarse clock; a new file put
    // in the old one's place would normally show another inode.
    const auto inode = [this] {
        struct stat st {};
        stat((dir_ / "prefs.sqlite.bak").c_str(), &st);
        return st.st_ino;
    };
    const auto first = inode();
    ASSERT_TRUE(store.RefreshBackup());
    EXPECT_EQ(inode(), first) << "nothing changed since: the backup is left alone";
    EXPECT_EQ(std::filesystem::last_write_time(dir_ / "prefs.sqlite.bak"), taken);
    store.SetInt("run", 2);
    ASSERT_TRUE(store.Save()); // the next run's values, not backed up yet
    // Closing does not refresh the backup, so it stays at run 1 while the file holds run 2.
    store.Close();

    test::WriteBytes(dir_ / "prefs.sqlite", std::string(4096, 'x'));
    Log::Clear();
    ASSERT_TRUE(store.Open(dir_.path()));
    EXPECT_EQ(StoreLog(),
              (Lines{"warning: store: prefs.sqlite is not a database; moved aside as prefs.sqlite.damaged-1",
                     "info: store: restored prefs.sqlite from prefs.sqlite.bak"}));
    EXPECT_EQ(store.GetInt("run"), 1) << "only the run after the refresh is lost";
}

TEST_F(StoreTest, ACleanOpenKeepsABackupOfWhatItOpened) {
    {
        Store store;
        ASSERT_TRUE(store.Open(dir_.path()));
        store.SetInt("gen", 1);
    }
    {
        Store store;
        // The backup is taken from what the open finds, before this session writes anything, so it
        // stays one session behind.
        ASSERT_TRUE(store.Open(dir_.path())); // backs up gen 1
        store.SetInt("gen", 2);
    }
    EXPECT_FALSE(std::filesystem::exists(dir_ / "prefs.sqlite.bak-new"));
    // The backup is a store of its own.
    TempDir other;
    // Opened alone in a fresh folder, the backup has to pass the store's own checks with no other
    // copy to help, and without a log line.
    std::filesystem::copy_file(dir_ / "prefs.sqlite.bak", other / "prefs.sqlite");
    Store store;
    ASSERT_TRUE(store.Open(other.path()));
    EXPECT_EQ(Describe(store.Entries()), (Lines{"gen=int:1"}));
    EXPECT_EQ(StoreLog(), Lines{});
}

// Without the backup at open (the store fuzzer's set-up), the next quiet moment takes it.
TEST_F(StoreTest, WithoutTheBackupAtOpenTheNextRefreshTakesIt) {
    Store store;
    // Set before Open, since that is when the backup would be taken.
    store.SetBackupAtOpen(false);
    ASSERT_TRUE(store.Open(dir_.path()));
    EXPECT_FALSE(std::filesystem::exists(dir_ / "prefs.sqlite.bak"));
    // Nothing was written in between, yet the backup must be made: "nothing changed" is a reason
    // to skip only when a backup exists.
    ASSERT_TRUE(store.RefreshBackup());
    EXPECT_TRUE(std::filesystem::exists(dir_ / "prefs.sqlite.bak"));
}

} // namespace
} // namespace tw
