#include "engine/store/StoreDatabase.h"

#include <cmath>
#include <limits>
#include <utility>

#include <sqlite3.h>

#include "engine/store/StoreFiles.h"

namespace tw {
namespace {

constexpr int kBusyTimeoutMs = 250;

// The one table of a store, as SQLite keeps its statement. A prefs table declared in any other way
// (another column, no primary key, a collation, a constraint) takes writes differently or refuses them.
constexpr std::string_view kPrefsTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";

// Stored type codes; they are part of the file format.
constexpr int kTypeInt = 0;
constexpr int kTypeFloat = 1;
constexpr int kTypeString = 2;

int TypeCode(StoreType type) {
    switch (type) {
    case StoreType::Int: return kTypeInt;
    case StoreType::Float: return kTypeFloat;
    case StoreType::String: return kTypeString;
    }
    return kTypeInt;
}

// Sorts an SQLite failure while checking a file. Another connection holding it leaves it alone; what
// comes from around the file (permissions, I/O, a full disk) is looked into by the caller. Anything
// else comes from its bytes, and a file left in place for that would keep every later start from
// saving: it is damage and moves aside. Damaged bytes give more than CORRUPT and NOTADB: "string or
// blob too big", "out of memory" (a record declaring 2^64 bytes).
StoreCheck Classify(int rc, sqlite3* db, std::string& problem) {
    switch (rc & 0xff) {
    case SQLITE_NOTADB: problem = "is not a database"; return StoreCheck::Damaged;
    case SQLITE_CORRUPT: problem = "failed its integrity check"; return StoreCheck::Damaged;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: problem = std::string("is in use (") + sqlite3_errmsg(db) + ")"; return StoreCheck::Busy;
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_INTERRUPT:
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_CANTOPEN:
    case SQLITE_PROTOCOL:
    case SQLITE_NOLFS:
    case SQLITE_AUTH:
        problem = std::string("cannot be read (") + sqlite3_errmsg(db) + ")";
        return StoreCheck::Unavailable;
    default: problem = std::string("is damaged (") + sqlite3_errmsg(db) + ")"; return StoreCheck::Damaged;
    }
}

// Binds TEXT, never NULL: an empty view may carry a null pointer.
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

} // namespace

void StoreDatabase::StatementDeleter::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

StoreDatabase::StoreDatabase(sqlite3* db) : db_(db) {}

StoreDatabase::~StoreDatabase() {
    for (Statement* s : {&begin_, &commit_, &rollback_, &put_, &remove_, &removeAll_}) s->reset();
    sqlite3_close_v2(db_);
}

sqlite3* StoreDatabase::OpenConnection(const StoreFiles& files, const std::string& name, int flags, StoreCheck& check,
                                       std::string& problem) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(name.c_str(), &db, flags, files.FileSystem().SqliteVfs());
    if (rc != SQLITE_OK) {
        check = (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED ? StoreCheck::Busy : StoreCheck::Unavailable;
        problem = std::string("cannot be opened (") + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)) + ")";
        sqlite3_close_v2(db);
        return nullptr;
    }
    // A file that fails its checks must keep its -wal as it is, so nothing is checkpointed on close
    // until the file has been accepted.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    return db;
}

StoreCheck StoreDatabase::IntegrityCheck(sqlite3* db, std::string& problem) {
    sqlite3_stmt* raw = nullptr;
    // integrity_check, not quick_check: only it finds rows out of key order, which hide a key from
    // the upsert of Put, so that a save lands beside the stale row and the stale row loads again.
    int rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &raw, nullptr);
    Statement integrityCheck(raw);
    if (rc != SQLITE_OK) return Classify(rc, db, problem);
    rc = sqlite3_step(integrityCheck.get());
    if (rc != SQLITE_ROW) return Classify(rc, db, problem);
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(integrityCheck.get(), 0));
    if (!verdict || std::string_view(verdict) != "ok") {
        problem = "failed its integrity check";
        return StoreCheck::Damaged;
    }
    return StoreCheck::Ok;
}

StoreCheck StoreDatabase::Inspect(sqlite3* db, bool& isNew, std::string& problem) {
    const StoreCheck integrity = IntegrityCheck(db, problem);
    if (integrity != StoreCheck::Ok) return integrity;

    // A store holds exactly the prefs table; anything else is another program's database.
    int objects = 0;
    bool hasPrefs = false;
    bool prefsHasItsShape = false;
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT type, name, sql FROM sqlite_schema", -1, &raw, nullptr);
    Statement schema(raw);
    if (rc != SQLITE_OK) return Classify(rc, db, problem);
    while ((rc = sqlite3_step(schema.get())) == SQLITE_ROW) {
        ++objects;
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(schema.get(), 0));
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(schema.get(), 1));
        const auto* sql = reinterpret_cast<const char*>(sqlite3_column_text(schema.get(), 2));
        if (type && name && std::string_view(type) == "table" && std::string_view(name) == "prefs") {
            hasPrefs = true;
            prefsHasItsShape = sql && std::string_view(sql) == kPrefsTable;
        }
    }
    if (rc != SQLITE_DONE) return Classify(rc, db, problem);
    schema.reset();

    rc = sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &raw, nullptr);
    Statement version(raw);
    if (rc != SQLITE_OK || (rc = sqlite3_step(version.get())) != SQLITE_ROW) return Classify(rc, db, problem);
    const int userVersion = sqlite3_column_int(version.get(), 0);
    version.reset();

    isNew = objects == 0 && userVersion == 0;
    if (isNew) return StoreCheck::Ok;
    if (userVersion > kSchemaVersion) {
        problem = "was written by a newer version of the store (schema " + std::to_string(userVersion) + ")";
        return StoreCheck::Damaged;
    }
    rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &raw, nullptr);
    Statement columns(raw);
    if (objects != 1 || !hasPrefs || userVersion < 1 || rc != SQLITE_OK) {
        problem = "is not a store database";
        return StoreCheck::Damaged;
    }
    if (!prefsHasItsShape) {
        problem = "has a prefs table of another shape";
        return StoreCheck::Damaged;
    }
    return StoreCheck::Ok;
}

// Inspect, plus what only matters to a file the store will write: a header as the store writes it,
// and a connection that can write (SQLite quietly opens a file it may not write read-only).
StoreCheck StoreDatabase::InspectForWriting(const StoreFiles& files, const std::filesystem::path& path, sqlite3* db,
                                            bool& isNew, std::string& problem) {
    problem = files.HeaderProblem(path);
    if (!problem.empty()) return StoreCheck::Damaged;
    const StoreCheck check = Inspect(db, isNew, problem);
    if (check != StoreCheck::Ok) return check;
    if (sqlite3_db_readonly(db, "main") == 1) {
        problem = "cannot be written (it opens read-only)";
        return StoreCheck::Unavailable;
    }
    return StoreCheck::Ok;
}

StoreCheck StoreDatabase::Check(const StoreFiles& files, const std::filesystem::path& path, std::string& problem) {
    StoreCheck check = StoreCheck::Ok;
    sqlite3* db = OpenConnection(files, path.string(), SQLITE_OPEN_READWRITE, check, problem);
    if (!db) return check;
    bool isNew = false;
    check = InspectForWriting(files, path, db, isNew, problem);
    sqlite3_close_v2(db);
    if (check == StoreCheck::Ok && isNew) {
        problem = "holds no store";
        check = StoreCheck::Damaged;
    }
    return check;
}

std::unique_ptr<StoreDatabase> StoreDatabase::Open(const StoreFiles& files, const std::filesystem::path& path,
                                                   StoreCheck& check, std::string& problem, bool create) {
    sqlite3* raw =
        OpenConnection(files, path.string(), SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0), check, problem);
    if (!raw) return nullptr;
    std::unique_ptr<StoreDatabase> db(new StoreDatabase(raw));
    bool isNew = false;
    check = InspectForWriting(files, path, raw, isNew, problem);
    if (check != StoreCheck::Ok) return nullptr;
    if (!db->Setup(isNew)) {
        check = StoreCheck::Unavailable;
        problem = "cannot be set up (" + db->lastError_ + ")";
        return nullptr;
    }
    return db;
}

std::unique_ptr<StoreDatabase> StoreDatabase::OpenReadOnly(const StoreFiles& files, const std::filesystem::path& path,
                                                           std::string& problem) {
    // Plainly first; then as an unchanging file, which needs no -shm (a full disk cannot make one).
    std::string uri = "file:";
    for (char c : path.string()) {
        if (c == '%' || c == '?' || c == '#') {
            static constexpr char kHex[] = "0123456789ABCDEF";
            uri += '%';
            uri += kHex[(unsigned char)c >> 4];
            uri += kHex[(unsigned char)c & 15];
        } else {
            uri += c;
        }
    }
    uri += "?immutable=1";
    for (const auto& [name, flags] :
         {std::pair{path.string(), SQLITE_OPEN_READONLY}, std::pair{uri, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI}}) {
        StoreCheck check = StoreCheck::Ok;
        sqlite3* raw = OpenConnection(files, name, flags, check, problem);
        if (!raw) continue;
        std::unique_ptr<StoreDatabase> db(new StoreDatabase(raw));
        bool isNew = false;
        check = Inspect(raw, isNew, problem);
        if (check == StoreCheck::Ok && isNew) problem = "holds no store";
        if (check == StoreCheck::Ok && !isNew) return db;
    }
    return nullptr;
}

bool StoreDatabase::ReadValues(const StoreFiles& files, const std::filesystem::path& path,
                               const std::function<void(StoreEntry&&)>& row, int& unreadable) {
    unreadable = 0;
    StoreCheck check = StoreCheck::Ok;
    std::string problem;
    sqlite3* raw = OpenConnection(files, path.string(), SQLITE_OPEN_READWRITE, check, problem);
    if (!raw) return false;
    std::unique_ptr<StoreDatabase> db(new StoreDatabase(raw));
    if (IntegrityCheck(raw, problem) != StoreCheck::Ok) return false;
    sqlite3_stmt* version = nullptr;
    if (sqlite3_prepare_v2(raw, "PRAGMA user_version", -1, &version, nullptr) != SQLITE_OK) return false;
    Statement versionStatement(version);
    if (sqlite3_step(version) != SQLITE_ROW || sqlite3_column_int(version, 0) != kSchemaVersion) return false;
    versionStatement.reset();
    int rows = 0;
    unreadable = db->Load([&](StoreEntry&& e) {
        ++rows;
        row(std::move(e));
    });
    return rows > 0;
}

// A new file gets its table in its first transaction, before it switches to WAL: a kill at any
// moment of its creation leaves either nothing (an empty file, which is new) or a whole store.
bool StoreDatabase::Setup(bool isNew) {
    if (isNew) {
        const char* schema =
            "BEGIN IMMEDIATE;"
            "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)"
            " WITHOUT ROWID;"
            "PRAGMA user_version=1;"
            "COMMIT;";
        if (sqlite3_exec(db_, schema, nullptr, nullptr, nullptr) != SQLITE_OK) {
            Fail();
            Rollback();
            return false;
        }
    }
    if (!SetUpJournal()) return false;
    if (!PrepareWrites()) return false;
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return true;
}

// All or nothing: on failure the statements in hand stay.
bool StoreDatabase::PrepareWrites() {
    Statement begin = Prepare("BEGIN IMMEDIATE");
    Statement commit = Prepare("COMMIT");
    Statement rollback = Prepare("ROLLBACK");
    Statement put = Prepare("INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3)"
                            " ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value");
    Statement remove = Prepare("DELETE FROM prefs WHERE key = ?1");
    Statement removeAll = Prepare("DELETE FROM prefs");
    if (!begin || !commit || !rollback || !put || !remove || !removeAll) return false;
    begin_ = std::move(begin);
    commit_ = std::move(commit);
    rollback_ = std::move(rollback);
    put_ = std::move(put);
    remove_ = std::move(remove);
    removeAll_ = std::move(removeAll);
    return true;
}

StoreDatabase::Statement StoreDatabase::Prepare(const char* sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) != SQLITE_OK) Fail();
    return Statement(raw);
}

bool StoreDatabase::Fail() {
    lastError_ = sqlite3_errmsg(db_);
    return false;
}

bool StoreDatabase::Run(sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    const bool ok = rc == SQLITE_DONE || rc == SQLITE_ROW;
    if (!ok) Fail();
    sqlite3_reset(statement);
    return ok;
}

int StoreDatabase::Load(const std::function<void(StoreEntry&&)>& row) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &raw, nullptr) != SQLITE_OK) {
        Fail();
        return 1;
    }
    Statement select(raw);
    int unreadable = 0;
    int rc;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        sqlite3_stmt* s = select.get();
        StoreEntry entry{};
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        entry.key.assign(key ? key : "", size_t(sqlite3_column_bytes(s, 0)));
        const int storage = sqlite3_column_type(s, 2);
        const int type = sqlite3_column_int(s, 1);
        if (type == kTypeInt && storage == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(s, 2);
            if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
                ++unreadable;
                continue;
            }
            entry.type = StoreType::Int;
            entry.i = int32_t(v);
        } else if (type == kTypeFloat && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
            entry.type = StoreType::Float;
            entry.f = float(sqlite3_column_double(s, 2));
        } else if (type == kTypeFloat && storage == SQLITE_NULL) {
            // SQLite keeps a NaN as NULL.
            entry.type = StoreType::Float;
            entry.f = std::numeric_limits<float>::quiet_NaN();
        } else if (type == kTypeString && storage == SQLITE_TEXT) {
            entry.type = StoreType::String;
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
            entry.s.assign(text ? text : "", size_t(sqlite3_column_bytes(s, 2)));
        } else {
            ++unreadable;
            continue;
        }
        row(std::move(entry));
    }
    if (rc != SQLITE_DONE) {
        Fail();
        ++unreadable;
    }
    return unreadable;
}

// Durable: the commit waits for the disk (synchronous FULL flushes the -wal at the commit), so it
// survives a power cut too; the next transaction is back to NORMAL.
bool StoreDatabase::Begin(bool durable) {
    if (durable && !SetSynchronous("FULL")) return false;
    durable_ = durable;
    if (Run(begin_.get())) return true;
    EndDurable();
    return false;
}

bool StoreDatabase::Commit() {
    const bool ok = Run(commit_.get());
    if (ok) EndDurable();
    return ok;
}

void StoreDatabase::EndDurable() {
    if (!durable_) return;
    durable_ = false;
    const std::string error = lastError_;
    SetSynchronous("NORMAL"); // should it fail, later commits are durable too: slower, never less safe
    lastError_ = error;
}

// A synchronous pragma takes effect as it is compiled, not when a prepared one is stepped again: it
// is run afresh each time.
bool StoreDatabase::SetSynchronous(const char* level) {
    const std::string sql = std::string("PRAGMA synchronous=") + level;
    return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK || Fail();
}

bool StoreDatabase::SyncCommitted() {
    if (!SetSynchronous("FULL")) return false;
    const std::string sql = "PRAGMA user_version=" + std::to_string(kSchemaVersion);
    const bool ok = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK || Fail();
    durable_ = true;
    EndDurable();
    return ok;
}

bool StoreDatabase::RemoveAll() { return Run(removeAll_.get()); }

void StoreDatabase::Rollback() {
    if (!sqlite3_get_autocommit(db_)) {
        if (rollback_) {
            sqlite3_step(rollback_.get());
            sqlite3_reset(rollback_.get());
        } else {
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        }
    }
    EndDurable();
}

bool StoreDatabase::Put(std::string_view key, StoreType type, int32_t i, float f, std::string_view s) {
    sqlite3_stmt* st = put_.get();
    BindText(st, 1, key);
    sqlite3_bind_int(st, 2, TypeCode(type));
    switch (type) {
    case StoreType::Int: sqlite3_bind_int(st, 3, i); break;
    case StoreType::Float:
        if (std::isnan(f))
            sqlite3_bind_null(st, 3);
        else
            sqlite3_bind_double(st, 3, double(f));
        break;
    case StoreType::String: BindText(st, 3, s); break;
    }
    return Run(st);
}

bool StoreDatabase::Remove(std::string_view key) {
    BindText(remove_.get(), 1, key);
    return Run(remove_.get());
}

bool StoreDatabase::Checkpoint() {
    if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) != SQLITE_OK)
        return Fail();
    journalPages_ = 0;
    return true;
}

bool StoreDatabase::CheckpointPassive() {
    int inLog = 0, copied = 0;
    if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &inLog, &copied) != SQLITE_OK) return Fail();
    if (copied == inLog) journalPages_ = 0; // the next write starts the -wal over
    return true;
}

// Rewriting the schema version dirties the first page and nothing else.
void StoreDatabase::PrimeJournal() {
    if (!wal_ || journalPages_ > 0) return;
    const std::string sql = "PRAGMA user_version=" + std::to_string(kSchemaVersion);
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) Fail(); // the next Save pays instead
}

// WAL with synchronous NORMAL: a commit is a write to the -wal, no flush, and survives the process
// being killed (the system holds what was written); only checkpoints flush. The commit hook that
// counts the -wal's pages takes the place of SQLite's automatic checkpoint, which would stall
// whichever Save crossed its mark with a checkpoint's flushes.
bool StoreDatabase::SetUpJournal() {
    // journal_mode answers with the mode in force; a file system without shared memory keeps the
    // rollback journal, which still works.
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &raw, nullptr) != SQLITE_OK) return Fail();
    Statement mode(raw);
    if (sqlite3_step(raw) != SQLITE_ROW) return Fail();
    const auto* inForce = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
    wal_ = inForce && sqlite3_stricmp(inForce, "wal") == 0;
    mode.reset();
    if (sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK) return Fail();
    sqlite3_wal_hook(db_, &StoreDatabase::CountJournalPages, this);
    return true;
}

int StoreDatabase::CountJournalPages(void* self, sqlite3*, const char* name, int pages) {
    if (std::string_view(name) == "main") static_cast<StoreDatabase*>(self)->journalPages_ = pages;
    return SQLITE_OK;
}

bool StoreDatabase::BackupTo(const std::filesystem::path& target) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db_, "VACUUM INTO ?1", -1, &raw, nullptr) != SQLITE_OK) return Fail();
    Statement vacuum(raw);
    sqlite3_bind_text(raw, 1, target.c_str(), -1, SQLITE_TRANSIENT);
    const bool ok = Run(raw);
    // VACUUM INTO attaches the target, which expires every statement of the connection: prepare the
    // writes again now, or the next Save would.
    const std::string error = lastError_;
    PrepareWrites();
    lastError_ = error;
    return ok;
}

} // namespace tw
