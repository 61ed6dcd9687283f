#pragma once
// Store: the per-user key-value store. Int32, float and string values by key, held in memory and
// written to DIR/prefs.sqlite (SQLite, WAL journal) by Save. Main thread only.
//
//   auto& store = tw::Store::Instance();
//   store.Open(dataDir);                      // checks the file; a damaged one is moved aside
//   store.SetInt("Gems", store.GetInt("Gems") + 1);   // readable at once
//   store.Save();                             // one transaction for everything pending
//   store.Save(tw::SaveMode::Durable);        // the same, flushed to the disk (grants, purchases)
//   store.RefreshBackup();                    // at quiet moments: the end of a run, the background
//   store.Checkpoint();                       // on quit (Close does it too)
//
// Save only appends to the -wal; the -wal is copied into the file (checkpointed) at the quiet
// moments the game names, so no Save stalls on a checkpoint's flushes, and only when no such moment
// comes for thousands of saves does the Save that takes it past its cap checkpoint it.
// A Save that returned true survives the process being killed; a durable one survives a power cut
// too. A new file gets its table in its first transaction. A damaged or foreign file, or one
// that cannot be opened for reading and writing as a store in a folder that takes writes, is moved
// aside as prefs.sqlite.damaged-<n> (with its -wal and -shm), never deleted, and the newest good
// copy is restored: the values the file still holds readably when only the file itself was wrong
// (its header, its permissions, its table's shape), the file without its journal when only the
// journal was bad, else the backup prefs.sqlite.bak, taken at every clean open and refreshed at
// quiet moments (RefreshBackup). A file missing after a repair was cut short is restored from what
// that repair set aside. A backup that cannot be read is never replaced: it is set aside as
// prefs.sqlite.bak.unreadable-<n> and the new one written beside it. A copy is judged only when it
// is faithful to its source. A sound file in a folder that takes no writes (read-only, full)
// is shown read-only and said once in the log; each Save tries to write it again. Failed saves
// keep their values pending.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/StoreFiles.h"

namespace tw {

class StoreDatabase;

enum class StoreType { Int, Float, String };

// Ordinary: the commit survives the process being killed (the system holds what was written) but
// not a power cut, and costs no flush. Durable: it waits for the disk, so it survives a power cut
// as well: for grants and purchases, made in menus, where the flush cannot be seen.
enum class SaveMode { Ordinary, Durable };

struct StoreEntry {
    std::string key;
    StoreType type;
    int32_t i;
    float f;
    std::string s;
};

class Store {
public:
    // The -wal is checkpointed at quiet moments (RefreshBackup, Checkpoint, Close), never by SQLite
    // in the middle of a Save. Should no quiet moment come, the Save that takes the -wal to this many
    // pages (16 MB at 4 KB pages) checkpoints it anyway. A profile write appends a page or two, a run
    // makes a handful and the home screen one every few minutes, so play never gets there between
    // two quiet moments.
    static constexpr int kJournalCapPages = 4096;

    // The process-wide store the game uses; tests may construct their own instances.
    static Store& Instance();

    // Keeps its files in FILES, which must outlive it.
    explicit Store(StoreFileSystem& files = StoreFileSystem::Disk());
    ~Store(); // closes, saving what is pending
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // Opens (or creates) DIR/prefs.sqlite. Returns false only if nothing can be opened at all;
    // the store then keeps its values in memory only. Writes still pending from before carry over.
    bool Open(const std::filesystem::path& dir);
    void Close(); // saves pending writes, checkpoints, closes; values stay readable in memory
    bool IsOpen() const;
    // Open, but its folder takes no writes for now: values are shown, saves fail until it does.
    bool IsReadOnly() const;

    // A missing key, or one holding another type, gives DEF.
    int32_t GetInt(std::string_view key, int32_t def = 0) const;
    float GetFloat(std::string_view key, float def = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view def = "") const;
    bool HasKey(std::string_view key) const;

    void SetInt(std::string_view key, int32_t v);
    void SetFloat(std::string_view key, float v);
    void SetString(std::string_view key, std::string_view v);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Commits every pending write in one transaction. True when nothing is left pending; on
    // failure the values stay pending for the next Save and the failure is logged once. A durable
    // Save also makes every commit before it durable.
    bool Save(SaveMode mode = SaveMode::Ordinary);
    // WAL checkpoint (on quit, and from the web page when it is hidden): the file takes in the
    // -wal, which starts over.
    void Checkpoint();
    // The quiet-moment call (the end of a run, going to the background): saves, then, if the file
    // changed since the backup was taken, checkpoints it and refreshes the backup, so a restore loses
    // at most what came after. A few milliseconds, most of them the disk's flushes. False when no
    // backup could be taken (or the store is not open for writing).
    bool RefreshBackup();

    // Every key, sorted by key (the driver's "dump store"). A copy.
    std::vector<StoreEntry> Entries() const;

    // Runs after every Save that wrote something, every Checkpoint, every RefreshBackup that took a
    // backup, and Close: where the files have changed on disk (the web build copies its folder to
    // the browser's persistent storage here).
    void SetFlushHook(std::function<void()> hook) { flushHook_ = std::move(hook); }
    // Whether Open backs up a file it opened cleanly (the default). The store fuzzer turns it off:
    // it opens thousands of one-off files a second, and the backup would double the work of each.
    void SetBackupAtOpen(bool backup) { backupAtOpen_ = backup; }

private:
    struct Value {
        StoreType type;
        int32_t i;
        float f;
        std::string s;
    };
    using ValueMap = std::map<std::string, Value, std::less<>>;

    using PendingSet = std::set<std::string, std::less<>>;
    // Map and set nodes made ahead, so the first write of a key during play needs no heap (topped
    // up at every Open and quiet moment).
    static constexpr size_t kSpareNodes = 8;
    static constexpr size_t kSpareKeyBytes = 48;
    void KeepSpareNodes();
    void ClearPending();

    Value& Slot(std::string_view key);
    void MarkPending(std::string_view key);
    std::unique_ptr<StoreDatabase> OpenFile(std::string& error);
    std::unique_ptr<StoreDatabase> OpenReadOnly(const std::string& problem, const std::string& why, std::string& error);
    bool ReopenForWriting();
    uintmax_t ProbeSize() const;
    bool Recover(const std::string& problem, bool fileAtFault, bool hadWal, std::string& error);
    void Load();
    bool KeepBackup();
    bool KeepUnreadableBackup(std::string& error);
    bool SyncCommitted();
    void BoundJournal();
    std::filesystem::path File(const char* name) const;

    StoreFiles files_;
    std::filesystem::path dir_;
    std::unique_ptr<StoreDatabase> db_;
    ValueMap values_;
    PendingSet pending_; // keys written or deleted since the last Save
    std::vector<ValueMap::node_type> spareValues_;
    std::vector<PendingSet::node_type> sparePending_;
    bool pendingDeleteAll_ = false; // DeleteAll since the last Save
    bool saveFailing_ = false;      // the last Save failed (and said so)
    bool readOnly_ = false;         // db_ is open only for reading (OpenReadOnly)
    bool backupStale_ = false;      // a Save has committed since the last backup
    bool backupAtOpen_ = true;
    bool unsynced_ = false;          // an ordinary Save has committed since the last flush
    bool checkpointFailing_ = false; // the last checkpoint at the journal's cap failed (and said so)
    std::function<void()> flushHook_;
};

} // namespace tw
