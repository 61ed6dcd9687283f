/*
 * Damages the files of a store folder in known ways and checks what the next open makes of them.
 * The fixture builds a folder whose file holds gen 2 and whose backup holds gen 1; one row of the
 * case table then spoils it, and the test opens the store, compares log and values, and looks for
 * the spoiled files under their new names. The value of gen tells which copy was restored, so the
 * order of the fixture's two writes matters. Three tests after the table build their own folders
 * for an interrupted backup, an interrupted first start and an unreadable backup.
 */
#include "engine/store/Store.h"

#include <functional>
#include <map>
#include <random>

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/engine/store/StoreTestSupport.h"

namespace tw {
namespace {

namespace fs = std::filesystem;
using test::Describe;
using test::ReadBytes;
using test::StoreLog;
using test::TempDir;
using test::WriteBytes;
using Lines = std::vector<std::string>;

// 300 rows of a 10-byte key and a 40-byte value come to 15000 bytes, more than three pages of
// 4096, so the page scribbled at offset 2 * 4096 lies inside the file. With the gen row the store
// holds 301 values, a number that the expected log lines spell out: a change here must be made
// there too.
constexpr int kFiller = 300; // enough rows for several pages

// Works through a plain SQLite connection instead of Store, so it can make tables and settings
// that the store turns down. sqlite3_open creates a missing file, which is why cases that want a
// fresh database remove the old one first. A failed ASSERT returns from this helper only; the
// calling case goes on.
void Exec(const fs::path& db, const char* sql) {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &raw), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(raw, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(raw);
    // When the last connection of a WAL database closes, SQLite moves the -wal into the main file
    // and deletes it, so the change ends up in the file that the test opens next.
    sqlite3_close(raw);
}

// The standard fixes the output of mt19937, so one seed gives the same bytes on each run and a
// case damages its file the same way each time. Each char takes the low 8 bits of one number.
std::string RandomBytes(size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string out(n, '\0');
    for (char& c : out) c = char(rng());
    return out;
}

// Overwrites in place and leaves the file's length alone. A range that runs past the end fails the
// test before anything is written. Bytes given as a plain literal end at their first NUL, so a
// case that needs zero bytes passes a std::string with an explicit length.
void Scribble(const fs::path& file, size_t offset, const std::string& bytes) {
    std::string content = ReadBytes(file);
    ASSERT_GE(content.size(), offset + bytes.size());
    content.replace(offset, bytes.size(), bytes);
    WriteBytes(file, content);
}

// The -wal of another program's database, taken while that database was still open.
std::string ForeignWal() {
    TempDir other;
    const fs::path db = other / "other.sqlite";
    sqlite3* raw = nullptr;
    sqlite3_open(db.c_str(), &raw);
    // By default the last connection to close checkpoints the -wal and deletes it; this turns that
    // off for this connection.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_exec(raw,
                 "PRAGMA journal_mode=WAL; CREATE TABLE scores(name TEXT, score REAL);"
                 "INSERT INTO scores VALUES('ann', 1.5), ('bo', 2.5);",
                 nullptr, nullptr, nullptr);
    // Read before the close, while the committed pages still sit in the -wal: two small
    // transactions are far below the size at which SQLite checkpoints by itself.
    std::string wal = ReadBytes(other / "other.sqlite-wal");
    sqlite3_close(raw);
    return wal;
}

// A file of 512-byte pages, its header as the store writes it, whose only schema cell is CELL, at 0x18a.
std::string WithSchemaCell(const std::string& cell) {
    // The cell starts at 0x18a = 394 and both callers pass 15 bytes, so it ends at 394 + 15 = 409,
    // the size of the file. That is short of the 512-byte page the header declares; SQLite takes
    // the bytes missing from such a read as zeros.
    std::string file(409, '\0');
    // The explicit length keeps the NUL that ends the 16-byte magic string.
    file.replace(0, 16, std::string("SQLite format 3\0", 16));
    // Page size 0x0200 = 512 in big-endian order, write and read version 1, no reserved bytes,
    // then the payload fractions 64, 32 and 32, which SQLite requires to have these values.
    file.replace(16, 8, std::string("\x02\x00\x01\x01\x00\x40\x20\x20", 8));
    // Header numbers are big-endian: byte 47 is the last of the four at 44, and 59 the last of the
    // four at 56. The header cases below aim at the same fields: 0x05 written at 44 over a format
    // of 4 reads as 0x05000004 = 83886084, the number in the log line of that case.
    file[47] = '\x04';                                // schema format 4
    file[59] = '\x01';                                // UTF-8
    // The first page's own header starts at 100, after the file header. It takes 8 bytes on a leaf
    // page, so the list of cell offsets begins at 108.
    file[100] = '\x0d';                               // a table leaf page
    file.replace(103, 2, std::string("\x00\x01", 2)); // one cell
    file.replace(108, 2, std::string("\x01\x8a", 2)); // at 0x18a
    file.replace(0x18a, cell.size(), cell);
    return file;
}

// The store's file with its prefs table rebuilt without a primary key, holding the same rows.
void DropPrimaryKey(const fs::path& db) {
    // The rows are copied out before the old table is dropped, and the new table then takes its
    // name. user_version is not touched, so the case tests the table's shape and not its schema
    // number.
    Exec(db, "CREATE TABLE loose(key TEXT NOT NULL, type INTEGER NOT NULL, value);"
             "INSERT INTO loose SELECT key, type, value FROM prefs; DROP TABLE prefs;"
             "ALTER TABLE loose RENAME TO prefs;");
}

// One row of the damage table. The damage runs after the fixture has closed its stores, so it
// works on files at rest.
struct DamageCase {
    const char* name;
    std::function<void(const TempDir&)> damage;
    int expectedGen; // 2: what the file held (read out of it, or without its -wal), 1: the backup, 0: empty
    // Compared as a whole: an extra, missing or reordered line fails the case.
    Lines expectedLog;
    std::vector<const char*> asideFiles; // moved aside, byte for byte as they were
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of a dump
// of the struct's bytes.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

// Builds the same healthy folder before each case. The filler is equal in both files, so gen alone
// tells them apart.
class StoreRecoveryTest : public ::testing::TestWithParam<DamageCase> {
protected:
    // prefs.sqlite holds gen 2 and the filler; prefs.sqlite.bak holds gen 1 and the filler.
    void SetUp() override {
        {
            // Nothing calls Save here: the store writes what is pending when it closes at the end
            // of the scope.
            Store store;
            ASSERT_TRUE(store.Open(dir_.path()));
            // Counting from 1000 keeps the keys equally long and in numeric order. The letter
            // follows i % 26, so filler1027 has 27 % 26 = 1 and holds 40 times 'b', which the test
            // checks later.
            for (int i = 0; i < kFiller; ++i)
                store.SetString("filler" + std::to_string(1000 + i), std::string(40, char('a' + i % 26)));
            store.SetInt("gen", 1);
        }
        {
            // This open finds gen 1 and backs it up before gen 2 is set. The close saves gen 2 to
            // prefs.sqlite and leaves the backup behind by one generation.
            Store store;
            ASSERT_TRUE(store.Open(dir_.path()));
            store.SetInt("gen", 2);
        }
        // Left-over frames in a -wal could hide damage done to the main file, so the cases start
        // without one and plant their own where they need it.
        ASSERT_FALSE(fs::exists(dir_ / "prefs.sqlite-wal"));
        Log::Clear();
    }
    TempDir dir_;
};

// The rows show which source wins. If the file is sound without its -wal or -shm, or its values
// can still be read out, gen 2 comes back; otherwise the backup gives gen 1; if the backup is
// missing, a copy set aside earlier is tried; with no good copy left the store starts empty. The
// names become part of the test names, so they must be unique and hold only letters, digits and
// underscores.
const std::vector<DamageCase> kCases = {
    {"GarbageHeader",
     [](const TempDir& d) { Scribble(d / "prefs.sqlite", 0, std::string(100, 'x')); },
     1,
     {"warning: store: prefs.sqlite is not a database; moved aside as prefs.sqlite.damaged-1",
      "info: store: restored prefs.sqlite from prefs.sqlite.bak"},
     {"prefs.sqlite.damaged-1"}},
    {"ScribbledPage",
     [](const TempDir& d) { Scribble(d / "prefs.sqlite", 2 * 4096, RandomBytes(4096, 7)); },
     1,
     {"warning: store: prefs.sqlite failed its integrity check; moved aside as prefs.sqlite.damaged-1",
      "info: store: restored prefs.sqlite from prefs.sqlite.bak"},
     {"prefs.sqlite.damaged-1"}},
    {"KeysOutOfOrder", // passes SQLite's quick_check
     [](const TempDir& d) {
         std::string content = ReadBytes(d / "prefs.sqlite");
         // The new key is as long as the old one, so no cell moves and the page stays well formed.
         // The order is what breaks: filler9999 now stands where filler1000 belongs, ahead of
         // filler1001. If the key were not found, replace would throw on npos.
         content.replace(content.rfind("filler1000"), 10, "filler9999");
         WriteBytes(d / "prefs.sqlite", content);
     },
     1,
     {"warning: store: prefs.sqlite failed its integrity check; moved aside as prefs.sqlite.damaged-1",
      "info: store: restored prefs.sqlite from prefs.sqlite.bak"},
     {"prefs.sqlite.damaged-1"}},
    {"TruncatedFile",
     [](const TempDir& d) { fs::resize_file(d / "prefs.sqlite", fs::file_size(d / "prefs.sqlite") / 2); },
     1,
     {"warning: store: prefs.sqlite failed its integrity check; moved aside as prefs.sqlite.damaged-1",
      "info: store: restored prefs.sqlite from prefs.sqlite.bak"},
     {"prefs.sqlite.damaged-1"}},
    {"TruncatedToNothing",
     [](const TempDir& d) { fs::resize_file(d / "prefs.sqlite", 0); },
     1,
     {"warning: store: prefs.sqlite is empty; moved aside as prefs.sqlite.damaged-1",
      "info: store: restored prefs.sqlite from prefs.sqlite.bak"},
     {"prefs.sqlite.damaged-1"}},
    {"GarbageWal",
     [](const TempDir& d) { WriteBytes(d / "prefs.sqlite-wal", RandomBytes(8192, 3)); },
     2,
     {"warning: store: prefs.sqlite has a damaged -wal file; moved aside as prefs.sqlite.damaged-1, "
      "prefs.sqlite.damaged-1-wal",
      "info: store: restored prefs.sqlite from prefs.sqlite.damaged-1 without its -wal"},
     {"prefs.sqlite.damaged-1", "prefs.sqlite.damaged-1-wal"}},
    {"WalOfAnotherDatabase",
     [](const TempDir& d) { WriteBytes(d / "prefs.sqlite-wal", ForeignWal()); },
     2,
     {"warning: store: prefs.sqlite is not a store database; moved aside as prefs.sqlite.damaged-1, "
      "prefs.sqlite.damaged-1-wal",
      "info: store: restored prefs.sqlite from prefs.sqlite.damaged-1 without its -wal"},
     {"prefs.sqlite.damaged-1", "prefs.sqlite.damaged-1-wal"}},
    {"WalWithoutDatabase",
     [](const TempDir& d) {
         // The backup stays, so there is a copy to restore. With the main file gone, the -wal is
         // the one file to move aside.
         fs::remove(d / "prefs.sqlite");
         WriteBytes(d / "prefs.sqlite-wal", ForeignWal());
     },
     1,
     {"warning: store: prefs.sqlite is missing or empty but has a -wal file; moved aside as "
      "prefs.sqlite.damaged-1-wal",
      "info: store: restored prefs.sqlite from prefs.sqlite.bak"},
     {"prefs.sqlite.damaged-1-wal"}},
    {"ForeignDatabase",
     [](const TempDir& d) {
         // Removed first, because Exec would otherwise add the table to the store's own database.
         fs::remove(d / "prefs.sqlite");
         // A sound SQLite database without a prefs table: the store has to turn it down for its
         // content, not for any corruption.
         Exec(d / "prefs.sqlite", "CREATE TABLE scores(name TEXT, score REAL); INSERT INTO scores VALUES('ann', 1.5);");
     },
     1,
     {"warning: store: prefs.sqlite is not a store database; moved aside as prefs.sqlite.damaged-1",
      "info: store: restored prefs.sqlite from prefs.sqlite.bak"},
     {"prefs.sqlite.damaged-1"}},
    {"RecordTooBigForMemory", // a payload of 2^64 - 1 bytes
     [](const TempDir& d) {
         // A varint has at most nine bytes, seven bits from each of the first eight and eight from
         // the last: 8 * 7 + 8 = 64 bits, here all ones, the payload size. The other four 0xff
         // bytes and the zero form the row id, which leaves P as the one byte of payload.
         WriteBytes(d / "prefs.sqlite", WithSchemaCell(std::string(13, '\xff') + std::string("\x00P", 2)));
     },
     1,
     {"warning: store: prefs.sqlite is damaged (out of memory); moved aside as prefs.sqlite.damaged-1",
      "info: store: restored prefs.sqlite from prefs.sqlite.bak"},
     {"prefs.sqlite.damaged-1"}},
    {"RecordTooBigForAString",
     [](const TempDir& d) {
         // Four 0xff bytes and a zero make the varint (2^28 - 1) * 128 = 34359738240, the declared
         // payload size. The next zero is the row id, and 0x1c opens the record's header: four
         // NULL columns, then a column type that starts with the last four 0xff bytes and is just
         // as huge.
         WriteBytes(d / "prefs.sqlite",
                    WithSchemaCell(std::string("\xff\xff\xff\xff\0\0\x1c\0\0\0\0", 11) + std::string(4, '\xff')));
     },
     1,
     {"warning: store: prefs.sqlite is damaged (string or blob too big); moved aside as prefs.sqlite.damaged-1",
      "info: store: restored prefs.sqlite from prefs.sqlite.bak"},
     {"prefs.sqlite.damaged-1"}},
    {"PrefsWithAnotherColumn",
     [](const TempDir& d) {
         fs::remove(d / "prefs.sqlite");
         // The usual columns are present and the file is sound, but the extra column x allows no
         // NULL, so an insert that names only key, type and value would fail.
         Exec(d / "prefs.sqlite", "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, x NOT NULL,"
                                  " value) WITHOUT ROWID; PRAGMA user_version=1;");
     },
     1,
     {"warning: store: prefs.sqlite has a prefs table of another shape; moved aside as prefs.sqlite.damaged-1",
      "info: store: restored prefs.sqlite from prefs.sqlite.bak"},
     {"prefs.sqlite.damaged-1"}},
    {"PrefsKeysWithoutCase",
     [](const TempDir& d) {
         fs::remove(d / "prefs.sqlite");
         // Column names and types match; only the collation differs. Under NOCASE the keys "a" and
         // "A" would be one row, while the store keeps them apart.
         Exec(d / "prefs.sqlite", "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL COLLATE NOCASE, type INTEGER NOT "
                                  "NULL, value) WITHOUT ROWID; PRAGMA user_version=1;");
     },
     1,
     {"warning: store: prefs.sqlite has a prefs table of another shape; moved aside as prefs.sqlite.damaged-1",
      "info: store: restored prefs.sqlite from prefs.sqlite.bak"},
     {"prefs.sqlite.damaged-1"}},
    {"NewerSchema",
     [](const TempDir& d) { Exec(d / "prefs.sqlite", "PRAGMA user_version=9"); },
     1,
     {"warning: store: prefs.sqlite was written by a newer version of the store (schema 9); moved aside as "
      "prefs.sqlite.damaged-1",
      "info: store: restored prefs.sqlite from prefs.sqlite.bak"},
     {"prefs.sqlite.damaged-1"}},
    // A header field as SQLite reads it but this store never writes: the values are read out.
    {"HeaderWriteVersion",
     [](const TempDir& d) { Scribble(d / "prefs.sqlite", 18, "\x03"); },
     2,
     {"warning: store: prefs.sqlite has a damaged header (write version 3); moved aside as prefs.sqlite.damaged-1",
      "info: store: restored prefs.sqlite from the 301 readable values of prefs.sqlite.damaged-1"},
     {"prefs.sqlite.damaged-1"}},
    {"HeaderSchemaFormatHighByte",
     [](const TempDir& d) { Scribble(d / "prefs.sqlite", 44, "\x05"); },
     2,
     {"warning: store: prefs.sqlite has a damaged header (schema format 83886084); moved aside as "
      "prefs.sqlite.damaged-1",
      "info: store: restored prefs.sqlite from the 301 readable values of prefs.sqlite.damaged-1"},
     {"prefs.sqlite.damaged-1"}},
    {"HeaderTextEncodingHighByte",
     [](const TempDir& d) { Scribble(d / "prefs.sqlite", 56, "\x02"); },
     2,
     {"warning: store: prefs.sqlite has a damaged header (text encoding 33554433); moved aside as "
      "prefs.sqlite.damaged-1",
      "info: store: restored prefs.sqlite from the 301 readable values of prefs.sqlite.damaged-1"},
     {"prefs.sqlite.damaged-1"}},
    // A header field that SQLite cannot read past ("unsupported file format", a schema read in the
    // wrong encoding): the backup.
    {"HeaderSchemaFormat",
     [](const TempDir& d) { Scribble(d / "prefs.sqlite", 44, std::string("\0\0\0\x05", 4)); },
     1,
     {"warning: store: prefs.sqlite has a damaged header (schema format 5); moved aside as prefs.sqlite.damaged-1",
      "info: store: restored prefs.sqlite from prefs.sqlite.bak"},
     {"prefs.sqlite.damaged-1"}},
    {"HeaderTextEncoding",
     [](const TempDir& d) { Scribble(d / "prefs.sqlite", 56, std::string("\0\0\0\x02", 4)); },
     1,
     {"warning: store: prefs.sqlite has a damaged header (text encoding 2); moved aside as prefs.sqlite.damaged-1",
      "info: store: restored prefs.sqlite from prefs.sqlite.bak"},
     {"prefs.sqlite.damaged-1"}},
    {"PrefsWithoutPrimaryKey",
     [](const TempDir& d) { DropPrimaryKey(d / "prefs.sqlite"); },
     2,
     {"warning: store: prefs.sqlite has a prefs table of another shape; moved aside as prefs.sqlite.damaged-1",
      "info: store: restored prefs.sqlite from the 301 readable values of prefs.sqlite.damaged-1"},
     {"prefs.sqlite.damaged-1"}},
    {"WalIsAFolder",
     [](const TempDir& d) { fs::create_directory(d / "prefs.sqlite-wal"); },
     2,
     {"warning: store: prefs.sqlite has a -wal that is not a file; moved aside as prefs.sqlite.damaged-1, "
      "prefs.sqlite.damaged-1-wal",
      "info: store: restored prefs.sqlite from prefs.sqlite.damaged-1 without its -wal"},
     {"prefs.sqlite.damaged-1", "prefs.sqlite.damaged-1-wal"}},
    {"ShmIsAFolder",
     [](const TempDir& d) { fs::create_directory(d / "prefs.sqlite-shm"); },
     2,
     {"warning: store: prefs.sqlite has a -shm that is not a file; moved aside as prefs.sqlite.damaged-1, "
      "prefs.sqlite.damaged-1-shm",
      "info: store: restored prefs.sqlite from prefs.sqlite.damaged-1"},
     {"prefs.sqlite.damaged-1", "prefs.sqlite.damaged-1-shm"}},
    {"FileIsAFolder",
     [](const TempDir& d) {
         fs::remove(d / "prefs.sqlite");
         // The thing moved aside is then a folder, so the test checks that it exists but compares
         // no bytes.
         fs::create_directory(d / "prefs.sqlite");
     },
     1,
     {"warning: store: prefs.sqlite is not a file; moved aside as prefs.sqlite.damaged-1",
      "info: store: restored prefs.sqlite from prefs.sqlite.bak"},
     {"prefs.sqlite.damaged-1"}},
    {"MissingFile",
     [](const TempDir& d) { fs::remove(d / "prefs.sqlite"); },
     1,
     {"warning: store: prefs.sqlite is missing", "info: store: restored prefs.sqlite from prefs.sqlite.bak"},
     {}},
    // A repair killed after it moved the file aside and before it put a copy in place: what it set
    // aside is tried again.
    {"MissingFileAfterARepairCutShort",
     [](const TempDir& d) {
         fs::remove(d / "prefs.sqlite.bak");
         // The set-aside file still holds a sound gen 2, so a name with "damaged" in it does not
         // rule a copy out.
         fs::rename(d / "prefs.sqlite", d / "prefs.sqlite.damaged-1");
     },
     2,
     {"warning: store: prefs.sqlite is missing", "info: store: restored prefs.sqlite from prefs.sqlite.damaged-1"},
     {}},
    {"MissingFileWithItsBackupSetAside", // by an earlier build, judging the backup by a copy that failed
     [](const TempDir& d) {
         fs::remove(d / "prefs.sqlite");
         fs::rename(d / "prefs.sqlite.bak", d / "prefs.sqlite.bak.damaged-1");
     },
     1,
     {"warning: store: prefs.sqlite is missing", "info: store: restored prefs.sqlite from prefs.sqlite.bak.damaged-1"},
     {}},
    {"DamagedWithoutBackup",
     [](const TempDir& d) {
         // Without this the backup would bring back gen 1; now the file with the spoiled header is
         // the only candidate left.
         fs::remove(d / "prefs.sqlite.bak");
         Scribble(d / "prefs.sqlite", 0, std::string(100, 'x'));
     },
     0,
     {"warning: store: prefs.sqlite is not a database; moved aside as prefs.sqlite.damaged-1",
      "info: store: no good copy to restore; starting with an empty store"},
     {"prefs.sqlite.damaged-1"}},
    {"BackupDamagedToo",
     [](const TempDir& d) {
         Scribble(d / "prefs.sqlite", 0, std::string(100, 'x'));
         // The backup keeps a valid header and fails only deeper in, at its third page, so the
         // store must check a backup as thoroughly as the file itself before using it.
         Scribble(d / "prefs.sqlite.bak", 2 * 4096, RandomBytes(4096, 9));
     },
     0,
     {"warning: store: prefs.sqlite is not a database; moved aside as prefs.sqlite.damaged-1",
      "warning: store: the backup prefs.sqlite.bak failed its integrity check; moved aside as "
      "prefs.sqlite.bak.damaged-1",
      "info: store: no good copy to restore; starting with an empty store"},
     {"prefs.sqlite.damaged-1", "prefs.sqlite.bak.damaged-1"}},
};

// Runs one row of the table in three steps: damage and open, then a write and a clean second open,
// then an open of the backup as a store of its own. The last two show that the repair leaves a
// folder that works, not just values that can be read once.
TEST_P(StoreRecoveryTest, MovesTheDamagedFileAsideAndRestoresTheNewestGoodCopy) {
    const DamageCase& c = GetParam();
    c.damage(dir_);
    // What each file held when damaged, to find it again under its new name.
    const std::pair<const char*, const char*> names[] = {
        {"prefs.sqlite", "prefs.sqlite.damaged-1"},
        {"prefs.sqlite-wal", "prefs.sqlite.damaged-1-wal"},
        {"prefs.sqlite.bak", "prefs.sqlite.bak.damaged-1"},
    };
    std::map<std::string, std::string> before;
    // Taken after the damage and filed under the name the file should get, so the comparison below
    // needs no mapping back. Folders and missing files are skipped.
    for (const auto& [from, to] : names)
        if (fs::is_regular_file(dir_ / from)) before[to] = ReadBytes(dir_ / from);

    Store store;
    // Open succeeds even when nothing can be restored; the empty store is a result, not a failure.
    ASSERT_TRUE(store.Open(dir_.path()));
    EXPECT_EQ(StoreLog(), c.expectedLog);
    if (c.expectedGen == 0) {
        EXPECT_EQ(store.Entries().size(), 0u);
    } else {
        EXPECT_EQ(store.GetInt("gen"), c.expectedGen);
        EXPECT_EQ(store.Entries().size(), size_t(kFiller + 1));
        EXPECT_EQ(store.GetString("filler1027"), std::string(40, 'b'));
    }
    for (const char* aside : c.asideFiles) {
        ASSERT_TRUE(fs::exists(dir_ / aside)) << aside;
        if (fs::is_regular_file(dir_ / aside)) {
            // Compared inside EXPECT_TRUE, so a mismatch does not print two binary files.
            EXPECT_TRUE(ReadBytes(dir_ / aside) == before[aside]) << aside << " changed while moved aside";
        }
    }
    // A second numbered file would mean that the repair ran twice or judged its own result
    // damaged.
    EXPECT_EQ(fs::exists(dir_ / "prefs.sqlite.damaged-2"), false);
    EXPECT_EQ(fs::exists(dir_ / "prefs.sqlite.restore"), false);

    // The recovered store works and opens cleanly from then on, with a good backup again.
    store.SetInt("after", 1);
    ASSERT_TRUE(store.Save());
    // Closed before the next open, so that the second store reads a folder at rest.
    store.Close();
    Log::Clear();
    Store reopened;
    ASSERT_TRUE(reopened.Open(dir_.path()));
    EXPECT_EQ(reopened.GetInt("after"), 1);
    EXPECT_EQ(StoreLog(), Lines{});
    // The backup is a good store of what was restored, never a copy of the damaged file.
    TempDir other;
    // Copied under the name that Open looks for, in a folder with no other files to fall back on:
    // a bad backup would show in the log.
    fs::copy_file(dir_ / "prefs.sqlite.bak", other / "prefs.sqlite");
    Store backup;
    ASSERT_TRUE(backup.Open(other.path()));
    EXPECT_EQ(StoreLog(), Lines{});
    // For an expected gen of 0 the key is absent and GetInt gives its default of 0, so one check
    // serves each case.
    EXPECT_EQ(backup.GetInt("gen"), c.expectedGen);
    // This key was written after the recovery, so a backup that holds it was taken since then.
    EXPECT_EQ(backup.GetInt("after"), 1);
}

// Without the name function the cases would be numbered, and a failure would not say which damage
// it was.
INSTANTIATE_TEST_SUITE_P(DamagedFiles, StoreRecoveryTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StoreRecovery, AHalfWrittenNewBackupLeavesTheLastGoodBackupInPlace) {
    TempDir dir;
    {
        Store store;
        ASSERT_TRUE(store.Open(dir.path()));
        store.SetInt("gen", 1);
    }
    {
        // As in the fixture, the second open leaves gen 1 in the backup and gen 2 in the file, so
        // the value read at the end tells which one was used.
        Store store;
        ASSERT_TRUE(store.Open(dir.path())); // backs up gen 1
        store.SetInt("gen", 2);
    }
    // A kill while the next backup was being written leaves its temporary file behind.
    WriteBytes(dir / "prefs.sqlite.bak-new", RandomBytes(5000, 5));
    Scribble(dir / "prefs.sqlite", 0, std::string(100, 'x'));
    Log::Clear();
    Store store;
    ASSERT_TRUE(store.Open(dir.path()));
    EXPECT_EQ(store.GetInt("gen"), 1);
    EXPECT_EQ(StoreLog(),
              (Lines{"warning: store: prefs.sqlite is not a database; moved aside as prefs.sqlite.damaged-1",
                     "info: store: restored prefs.sqlite from prefs.sqlite.bak"}));
    // The open also clears away the unfinished file, whose random bytes were not taken for a
    // backup.
    EXPECT_FALSE(fs::exists(dir / "prefs.sqlite.bak-new"));
}

// A first start killed while it made the store (by a build that switched to WAL before making its
// table) leaves a page of nothing whose header says schema format 0: that is a new store, not damage.
TEST(StoreRecovery, AStoreKilledWhileFirstMadeIsNew) {
    TempDir dir;
    Exec(dir / "prefs.sqlite", "PRAGMA journal_mode=WAL");
    // Guards the setup: if SQLite wrote another format here, the rest would test an ordinary
    // database.
    ASSERT_EQ(ReadBytes(dir / "prefs.sqlite")[47], '\0') << "schema format 0";
    Log::Clear();
    {
        Store store;
        ASSERT_TRUE(store.Open(dir.path()));
        EXPECT_EQ(StoreLog(), Lines{});
        store.SetInt("gen", 1);
    }
    Store store;
    ASSERT_TRUE(store.Open(dir.path()));
    EXPECT_EQ(store.GetInt("gen"), 1);
    EXPECT_EQ(StoreLog(), Lines{});
    // An empty folder would let the loop below pass without checking anything.
    EXPECT_TRUE(fs::directory_iterator(dir.path()) != fs::directory_iterator());
    for (const auto& e : fs::directory_iterator(dir.path()))
        EXPECT_EQ(e.path().filename().string().find("damaged"), std::string::npos) << e.path();
}

// A damaged file and a good backup this process cannot read (another user's file): the store
// starts empty, and the backup is kept, never replaced by the new, empty one.
TEST(StoreRecovery, ABackupThatCannotBeReadIsKeptBesideTheNewOne) {
    TempDir dir;
    {
        Store store;
        ASSERT_TRUE(store.Open(dir.path()));
        store.SetInt("gen", 1);
    }
    {
        Store store;
        ASSERT_TRUE(store.Open(dir.path())); // backs up gen 1
    }
    // Kept to show at the end that the backup was renamed and not rewritten.
    const std::string good = ReadBytes(dir / "prefs.sqlite.bak");
    Scribble(dir / "prefs.sqlite", 0, std::string(100, 'x'));
    // Root reads every file: the open runs in a child without root's rights, over a folder it may
    // write, where only the backup stays root's own.
    fs::permissions(dir.path(), fs::perms::all);
    fs::permissions(dir / "prefs.sqlite", fs::perms::all);
    // For root this is enough, since the child runs as another user and the file stays root's.
    // Without root the child is the file's owner, so the next step takes the owner's rights away
    // as well.
    fs::permissions(dir / "prefs.sqlite.bak", fs::perms::owner_read | fs::perms::owner_write);
    const bool root = geteuid() == 0;
    if (!root) fs::permissions(dir / "prefs.sqlite.bak", fs::perms::none);
    Log::Clear();
    // The child's memory, its log included, is a copy that the parent cannot see, so the child
    // judges the result itself and reports it by its exit status.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The group goes first: once the user id is no longer root, the process may not change its
        // group.
        if (root && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
        Store store;
        if (!store.Open(dir.path())) _exit(4);
        const Lines expected{
            "warning: store: prefs.sqlite is not a database; moved aside as prefs.sqlite.damaged-1",
            "warning: store: prefs.sqlite.bak cannot be copied (Permission denied); not used",
            "info: store: no good copy to restore; starting with an empty store",
            "warning: store: prefs.sqlite.bak cannot be read; kept as prefs.sqlite.bak.unreadable-1, and the new "
            "backup is written beside it"};
        const Lines log = StoreLog();
        for (const auto& line : log) std::fprintf(stderr, "%s\n", line.c_str());
        // _exit runs no destructors and no exit handlers, so the child leaves the folder and the
        // test run to the parent. The log lines printed above still appear, because stderr is
        // unbuffered.
        _exit(log == expected && store.Entries().empty() ? 0 : 5);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "3, 4: the child could not run; 5: another log (above) or values";
    // A rename keeps a file's permissions, so the owner must get the read right back before the
    // bytes can be compared.
    if (!root) fs::permissions(dir / "prefs.sqlite.bak.unreadable-1", fs::perms::owner_read);
    EXPECT_TRUE(ReadBytes(dir / "prefs.sqlite.bak.unreadable-1") == good) << "the unreadable backup is kept as it was";
    EXPECT_TRUE(fs::exists(dir / "prefs.sqlite.bak")) << "the new backup beside it";
}

} // namespace
} // namespace tw
