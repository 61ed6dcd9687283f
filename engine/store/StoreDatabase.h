#pragma once
// StoreDatabase: one SQLite connection to a store file that passed its checks, with the write
// statements prepared once. Used by Store; not thread-safe.
//
//   StoreCheck check; std::string problem;
//   auto db = tw::StoreDatabase::Open(files, path, check, problem);   // null unless check == Ok
//   db->Begin(); db->Put(key, StoreType::Int, 3, 0.0f, ""); db->Commit();
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/store/Store.h"
#include "engine/store/StoreFiles.h"

struct sqlite3;
struct sqlite3_stmt;

namespace tw {

enum class StoreCheck {
    Ok,
    Damaged,     // the file is damaged or is not a store: move it aside
    Unavailable, // the file cannot be opened for reading and writing, and nothing in it says why: its
                 // folder may not take writes (read-only, full), or the file itself is unusable
    Busy,        // another connection holds the file: leave it alone
};

class StoreDatabase {
public:
    static constexpr int kSchemaVersion = 1;

    // Opens for reading and writing (creating it when absent and CREATE) and checks the file; a new
    // file gets the schema, WAL journal and synchronous NORMAL. PROBLEM completes "prefs.sqlite ..."
    // when the result is null.
    static std::unique_ptr<StoreDatabase> Open(const StoreFiles& files, const std::filesystem::path& path,
                                               StoreCheck& check, std::string& problem, bool create = true);
    // Opens a sound store that cannot be written, only to read it (Load); null when it cannot even
    // be read as a store.
    static std::unique_ptr<StoreDatabase> OpenReadOnly(const StoreFiles& files, const std::filesystem::path& path,
                                                       std::string& problem);
    // Checks an existing file without changing it, as strictly as Open does (a -wal and -shm beside
    // it may appear).
    static StoreCheck Check(const StoreFiles& files, const std::filesystem::path& path, std::string& problem);
    // Calls ROW for every entry that PATH, a file that failed its checks, still holds readably: a
    // store of this schema version whose prefs table can be read, whatever else is wrong with it.
    // False when it holds none; UNREADABLE counts the rows skipped. PATH must be a copy: it may change.
    static bool ReadValues(const StoreFiles& files, const std::filesystem::path& path,
                           const std::function<void(StoreEntry&&)>& row, int& unreadable);

    ~StoreDatabase();
    StoreDatabase(const StoreDatabase&) = delete;
    StoreDatabase& operator=(const StoreDatabase&) = delete;

    // Calls ROW for every stored entry it can read; returns how many rows it could not read.
    int Load(const std::function<void(StoreEntry&&)>& row);

    // DURABLE: this transaction's commit is flushed to the disk before Commit returns.
    bool Begin(bool durable = false);
    bool Put(std::string_view key, StoreType type, int32_t i, float f, std::string_view s);
    bool Remove(std::string_view key);
    bool RemoveAll();
    bool Commit();
    // Ends a failed transaction, if SQLite has not ended it already.
    void Rollback();
    // Flushes every commit made so far to the disk (a durable commit that changes no value).
    bool SyncCommitted();

    // Copies the -wal into the file and empties it (TRUNCATE).
    bool Checkpoint();
    // Copies what it can of the -wal into the file without waiting on any reader (PASSIVE); once all
    // of it is in, the -wal starts over at the next write.
    bool CheckpointPassive();
    // After a checkpoint that emptied the -wal: starts the next one now with a write that changes no
    // value, so the -wal header and the one flush it costs come here and not in the next Save.
    void PrimeJournal();
    // Pages in the -wal since it last started over. SQLite never checkpoints by itself here: Store
    // decides when.
    int JournalPages() const { return journalPages_; }
    // Writes a compacted copy to TARGET, which must not exist.
    bool BackupTo(const std::filesystem::path& target);

    // SQLite's message for the last failure, e.g. "database or disk is full".
    const std::string& LastError() const { return lastError_; }

private:
    struct StatementDeleter {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

    explicit StoreDatabase(sqlite3* db);
    static sqlite3* OpenConnection(const StoreFiles& files, const std::string& name, int flags, StoreCheck& check,
                                   std::string& problem);
    static StoreCheck Inspect(sqlite3* db, bool& isNew, std::string& problem);
    static StoreCheck InspectForWriting(const StoreFiles& files, const std::filesystem::path& path, sqlite3* db,
                                        bool& isNew, std::string& problem);
    static StoreCheck IntegrityCheck(sqlite3* db, std::string& problem);
    bool Setup(bool isNew);
    bool SetUpJournal();
    bool PrepareWrites();
    static int CountJournalPages(void* self, sqlite3* db, const char* name, int pages);
    Statement Prepare(const char* sql);
    bool Run(sqlite3_stmt* statement);
    bool Fail();
    void EndDurable();
    bool SetSynchronous(const char* level);

    sqlite3* db_;
    Statement begin_, commit_, rollback_, put_, remove_, removeAll_, backup_;
    bool durable_ = false; // the transaction under way is durable
    std::string lastError_;
    bool wal_ = false;     // in WAL mode (a file system without shared memory keeps the rollback journal)
    int journalPages_ = 0; // JournalPages
};

} // namespace tw
