#include "engine/store/Store.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "engine/core/Log.h"
#include "engine/store/StoreDatabase.h"
#include "engine/store/StoreFiles.h"

namespace tw {
namespace fs = std::filesystem;

namespace {
constexpr const char* kFile = "prefs.sqlite";
constexpr const char* kBackup = "prefs.sqlite.bak";
constexpr const char* kBackupTemp = "prefs.sqlite.bak-new";
constexpr const char* kRestoreTemp = "prefs.sqlite.restore";
constexpr const char* kSalvageTemp = "prefs.sqlite.salvage";
constexpr const char* kProbe = "prefs.sqlite.probe";
constexpr uintmax_t kProbeSlack = 64 * 1024;     // a -wal frame or two and the -shm
constexpr uintmax_t kMaxProbe = 4 * 1024 * 1024; // the store is small; no need to fill a disk to know
constexpr const char* kAsideTag = ".damaged-";
constexpr const char* kUnreadableTag = ".unreadable-"; // a backup kept because it could not be read

std::string FileNames(const std::vector<fs::path>& files) {
    std::string out;
    for (const auto& file : files) {
        if (!out.empty()) out += ", ";
        out += file.filename().string();
    }
    return out;
}

// Copies FROM to a temporary name, checks the copy and renames it into place. Damaged when the copy
// fails its check, Unavailable when it cannot be copied or put in place.
StoreCheck RestoreInto(const StoreFiles& files, const fs::path& dir, const fs::path& from, std::string& problem) {
    const fs::path temp = dir / kRestoreTemp;
    files.RemoveTemporary(temp);
    std::string why;
    if (!files.CopyDurably(from, temp, why)) {
        problem = "cannot be copied (" + why + ")";
        files.RemoveTemporary(temp);
        return StoreCheck::Unavailable;
    }
    StoreCheck check = StoreDatabase::Check(files, temp, problem);
    // Only a faithful copy says anything about FROM: one that changed while it was checked (a stale
    // journal beside it, say) failed, not FROM.
    if (check == StoreCheck::Damaged && !files.SameBytes(from, temp)) {
        problem = "could not be checked (its copy changed while it was read)";
        check = StoreCheck::Unavailable;
    }
    files.Remove(StoreFiles::Wal(temp));
    files.Remove(StoreFiles::Shm(temp));
    files.Remove(StoreFiles::Journal(temp));
    if (check == StoreCheck::Ok && !files.RenameDurably(temp, dir / kFile, why)) {
        problem = "cannot be put in place (" + why + ")";
        check = StoreCheck::Unavailable;
    }
    if (check != StoreCheck::Ok) files.RemoveTemporary(temp);
    return check;
}

// Builds a fresh store at the restore name from the values FROM still holds readably (FROM failed its
// checks, but perhaps only its header, its permissions or its table's shape did), and renames it into
// place. False, with nothing changed, when FROM holds no readable values or the new file cannot be made.
bool SalvageInto(const StoreFiles& files, const fs::path& dir, const fs::path& from, bool withWal, int& carried) {
    const fs::path copy = dir / kSalvageTemp;
    const fs::path fresh = dir / kRestoreTemp;
    files.RemoveTemporary(copy);
    files.RemoveTemporary(fresh);
    std::string why;
    // Read from a copy: opening a file, even to read it, may leave a -shm beside it.
    bool ok = files.CopyDurably(from, copy, why);
    if (ok && withWal && files.IsNonEmptyFile(StoreFiles::Wal(from)))
        ok = files.CopyDurably(StoreFiles::Wal(from), StoreFiles::Wal(copy), why);
    std::vector<StoreEntry> entries;
    int unreadable = 0;
    ok = ok && StoreDatabase::ReadValues(
                   files, copy, [&entries](StoreEntry&& e) { entries.push_back(std::move(e)); }, unreadable);
    files.RemoveTemporary(copy);
    if (!ok) return false;

    StoreCheck check = StoreCheck::Ok;
    std::string problem;
    {
        auto db = StoreDatabase::Open(files, fresh, check, problem);
        ok = db && db->Begin();
        for (size_t i = 0; ok && i < entries.size(); ++i)
            ok = db->Put(entries[i].key, entries[i].type, entries[i].i, entries[i].f, entries[i].s);
        ok = ok && db->Commit() && db->Checkpoint();
    }
    ok = ok && StoreDatabase::Check(files, fresh, problem) == StoreCheck::Ok &&
         files.RenameDurably(fresh, dir / kFile, why);
    files.RemoveTemporary(fresh);
    if (!ok) return false;
    if (unreadable > 0)
        Log::Warning("store: skipped " + std::to_string(unreadable) + " unreadable entries in " +
                     from.filename().string());
    carried = int(entries.size());
    return true;
}
// The copies earlier repairs moved aside (prefs.sqlite.damaged-N, prefs.sqlite.bak.damaged-N) and
// backups kept because they could not be read, newest first: what they hold readably is all that
// is left when a repair was cut short.
std::vector<fs::path> CopiesLeftAside(const StoreFiles& files, const fs::path& dir) {
    std::vector<std::pair<fs::file_time_type, fs::path>> found;
    for (const fs::path& entry : files.FileSystem().List(dir)) {
        const std::string name = entry.filename().string();
        const bool aside = name.rfind(kFile, 0) == 0 && (name.find(kAsideTag) != std::string::npos ||
                                                         name.find(kUnreadableTag) != std::string::npos);
        const bool companion = name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
        if (!aside || companion || !files.IsNonEmptyFile(entry)) continue;
        found.emplace_back(files.FileSystem().WriteTime(entry).value_or(fs::file_time_type::min()), entry);
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<fs::path> out;
    for (auto& [time, path] : found) out.push_back(std::move(path));
    return out;
}
} // namespace

Store& Store::Instance() {
    static Store store;
    return store;
}

// The log must outlive the process-wide store, which may still log while it closes at exit.
Store::Store(StoreFileSystem& files) : files_(files) {
    (void)Log::Pending();
    KeepSpareNodes();
}

Store::~Store() { Close(); }

fs::path Store::File(const char* name) const { return dir_ / name; }

bool Store::IsOpen() const { return db_ != nullptr; }

bool Store::IsReadOnly() const { return db_ != nullptr && readOnly_; }

bool Store::Open(const fs::path& dir) {
    Close();
    dir_ = dir;
    std::string error;
    if (files_.FileSystem().CreateFolders(dir, error)) db_ = OpenFile(error);
    if (!db_) {
        Log::Warning("store: cannot open a store in " + dir.string() + " (" + error +
                     "); keeping values in memory only");
        return false;
    }
    Load();
    KeepSpareNodes(); // the session before may have used some since its last quiet moment
    if (!readOnly_) {
        if (backupAtOpen_)
            KeepBackup();
        else
            backupStale_ = true; // the next quiet moment takes it
    }
    return true;
}

std::unique_ptr<StoreDatabase> Store::OpenFile(std::string& error) {
    const fs::path db = File(kFile);
    files_.RemoveTemporary(File(kBackupTemp));
    files_.RemoveTemporary(File(kRestoreTemp));
    files_.RemoveTemporary(File(kSalvageTemp));
    files_.RemoveTemporary(File(kProbe));
    readOnly_ = false;

    const bool hadWal = files_.IsNonEmptyFile(StoreFiles::Wal(db)) || files_.IsNonFile(StoreFiles::Wal(db));
    std::string problem = files_.CompanionProblem(db);
    if (problem.empty() && files_.IsNonFile(db)) problem = "is not a file";
    // Our own file is never left empty or missing once a backup exists (or a repair has set a copy
    // aside), so that means it was lost.
    if (problem.empty() && !files_.IsNonEmptyFile(db) &&
        (files_.IsNonEmptyFile(File(kBackup)) || !CopiesLeftAside(files_, dir_).empty()))
        problem = files_.Exists(db) ? "is empty" : "is missing";
    bool fileAtFault = false; // the file itself, not its companions, failed: what it holds may be readable
    StoreCheck check = StoreCheck::Ok;
    if (problem.empty()) {
        const bool walWasThere = files_.Exists(StoreFiles::Wal(db));
        const bool shmWasThere = files_.Exists(StoreFiles::Shm(db));
        if (auto opened = StoreDatabase::Open(files_, db, check, problem)) return opened;
        if (check == StoreCheck::Busy) {
            error = std::string(kFile) + " " + problem;
            return nullptr;
        }
        if (check == StoreCheck::Unavailable) {
            // A folder that takes no writes (read-only, full) is no fault of the file: show it as it is.
            std::string why;
            if (!files_.TakesWrites(File(kProbe), ProbeSize(), why)) return OpenReadOnly(problem, why, error);
        }
        // The companions that SQLite made while checking hold nothing: only what was there moves.
        if (!walWasThere && !files_.IsNonEmptyFile(StoreFiles::Wal(db))) files_.Remove(StoreFiles::Wal(db));
        if (!shmWasThere) files_.Remove(StoreFiles::Shm(db));
        fileAtFault = true;
    }
    std::string why;
    if (!Recover(problem, fileAtFault, hadWal, why)) {
        error = std::string(kFile) + " " + problem + " and cannot be moved aside (" + why + ")";
        return nullptr;
    }
    auto opened = StoreDatabase::Open(files_, db, check, problem);
    if (!opened) error = std::string(kFile) + " " + problem;
    return opened;
}

uintmax_t Store::ProbeSize() const {
    uintmax_t size = 0;
    for (const fs::path& f : {File(kFile), StoreFiles::Wal(File(kFile))})
        size += files_.FileSystem().Size(f).value_or(0);
    return std::min(size, kMaxProbe) + kProbeSlack;
}

// The file is sound but its folder takes no writes: its values are shown, and every Save tries to
// open it for writing again.
std::unique_ptr<StoreDatabase> Store::OpenReadOnly(const std::string& problem, const std::string& why,
                                                   std::string& error) {
    std::string readProblem;
    auto opened = StoreDatabase::OpenReadOnly(files_, File(kFile), readProblem);
    if (!opened) {
        error = "the folder takes no writes (" + why + ") and " +
                (files_.Exists(File(kFile))
                     ? std::string(kFile) + " " + problem + ", and cannot be read either (" + readProblem + ")"
                     : "holds no " + std::string(kFile) + " yet");
        return nullptr;
    }
    readOnly_ = true;
    saveFailing_ = true; // said here once; a save that works later says so
    Log::Warning("store: " + dir_.string() + " takes no writes (" + why + "); showing " + kFile +
                 " as it is, but progress cannot be saved for now");
    return opened;
}

bool Store::ReopenForWriting() {
    StoreCheck check = StoreCheck::Ok;
    std::string problem;
    auto opened = StoreDatabase::Open(files_, File(kFile), check, problem, false);
    if (!opened) return false;
    db_ = std::move(opened);
    readOnly_ = false;
    return true;
}

// Moves the bad set aside and puts the newest good copy in its place. When only the file itself
// failed, the values it still holds readably come first. Then the file without its -wal, when the
// -wal may be what is wrong (it is at least as new as the backup, which is taken right after a
// checkpoint) or the companions were what failed; then the backup. With none of them, the store
// starts empty.
bool Store::Recover(const std::string& problem, bool fileAtFault, bool hadWal, std::string& error) {
    const fs::path db = File(kFile);
    const fs::path backup = File(kBackup);
    struct Source {
        fs::path file;
        std::string name; // as the log gives it
        bool salvage;     // read its values rather than copy it
        bool withWal = true;
    };
    std::vector<Source> sources;
    const bool hadDb = files_.IsNonEmptyFile(db);
    if (files_.Exists(db) || files_.Exists(StoreFiles::Wal(db)) || files_.Exists(StoreFiles::Shm(db))) {
        fs::path aside;
        std::vector<fs::path> moved;
        if (!files_.MoveAside(db, kAsideTag, aside, moved, error)) return false;
        Log::Warning("store: " + std::string(kFile) + " " + problem + "; moved aside as " + FileNames(moved));
        if (hadDb && fileAtFault) sources.push_back({aside, aside.filename().string(), true});
        // A file whose companions were what failed is sound without them (a -shm holds nothing lasting).
        if (hadDb && (hadWal || !fileAtFault))
            sources.push_back({aside, aside.filename().string() + (hadWal ? " without its -wal" : ""), false});
    } else {
        Log::Warning("store: " + std::string(kFile) + " " + problem);
    }
    // No file at all: a repair may have been cut short, leaving the newest values in what it set
    // aside. Those copies come in the order they were last written, the backup among them.
    std::vector<fs::path> copies;
    if (!hadDb) copies = CopiesLeftAside(files_, dir_);
    const StoreFileSystem& fileSystem = files_.FileSystem();
    const auto backupTime = fileSystem.WriteTime(backup);
    const auto newerThanBackup = [&](const fs::path& file) {
        const auto time = fileSystem.WriteTime(file);
        return backupTime && time && *time > *backupTime;
    };
    size_t copy = 0;
    for (; copy < copies.size() && newerThanBackup(copies[copy]); ++copy) {
        sources.push_back({copies[copy], copies[copy].filename().string(), false});
        sources.push_back({copies[copy], copies[copy].filename().string(), true, false});
    }
    if (files_.IsNonEmptyFile(backup)) sources.push_back({backup, kBackup, false});
    for (; copy < copies.size(); ++copy) {
        sources.push_back({copies[copy], copies[copy].filename().string(), false});
        sources.push_back({copies[copy], copies[copy].filename().string(), true, false});
    }

    for (const Source& source : sources) {
        if (source.salvage) {
            int carried = 0;
            if (SalvageInto(files_, dir_, source.file, source.withWal, carried)) {
                Log::Info("store: restored " + std::string(kFile) + " from the " + std::to_string(carried) +
                          " readable values of " + source.name);
                return true;
            }
            continue; // nothing readable: the problem above says why
        }
        std::string why;
        const StoreCheck check = RestoreInto(files_, dir_, source.file, why);
        if (check == StoreCheck::Ok) {
            Log::Info("store: restored " + std::string(kFile) + " from " + source.name);
            return true;
        }
        if (source.file == backup && check == StoreCheck::Damaged) {
            fs::path aside;
            std::vector<fs::path> moved;
            std::string moveError;
            if (files_.MoveAside(backup, kAsideTag, aside, moved, moveError))
                Log::Warning("store: the backup " + source.name + " " + why + "; moved aside as " + FileNames(moved));
            else
                Log::Warning("store: the backup " + source.name + " " + why + "; not used");
        } else {
            Log::Warning("store: " + source.name + " " + why + "; not used");
        }
    }
    Log::Info("store: no good copy to restore; starting with an empty store");
    return true;
}

void Store::Load() {
    ValueMap loaded;
    const int unreadable = db_->Load([&loaded](StoreEntry&& e) {
        loaded.insert_or_assign(std::move(e.key), Value{e.type, e.i, e.f, std::move(e.s)});
    });
    if (unreadable > 0)
        Log::Warning("store: skipped " + std::to_string(unreadable) + " unreadable entries in " + kFile);
    // Writes made while no file was open stay on top, still pending.
    if (pendingDeleteAll_) return;
    for (const std::string& key : pending_) {
        auto it = values_.find(key);
        if (it == values_.end())
            loaded.erase(key);
        else
            loaded.insert_or_assign(key, it->second);
    }
    values_ = std::move(loaded);
}

// A copy taken at every clean open and at the quiet moments the game names (RefreshBackup), written
// under a temporary name, checked like any store and renamed, so a kill half-way leaves the previous
// backup whole and a copy that fails its own check never replaces it. The checkpoint first makes
// the file itself as new as the backup.
bool Store::KeepBackup() {
    const fs::path temp = File(kBackupTemp);
    std::string why, problem;
    if (db_->Checkpoint()) unsynced_ = false;
    if (!db_->BackupTo(temp))
        why = "cannot be written (" + db_->LastError() + ")";
    else if (!files_.SyncFile(temp))
        why = "cannot be flushed to the disk";
    else if (StoreDatabase::Check(files_, temp, problem) != StoreCheck::Ok)
        why = problem;
    else if (!KeepUnreadableBackup(problem))
        why = "has no place (" + problem + ")";
    else if (!files_.RenameDurably(temp, File(kBackup), problem))
        why = "cannot be put in place (" + problem + ")";
    files_.RemoveTemporary(temp);
    db_->PrimeJournal();
    if (!why.empty()) {
        Log::Warning(std::string("store: the new backup ") + why + "; " + kBackup + " stays as it was");
        return false;
    }
    backupStale_ = false;
    return true;
}

// A backup this process cannot read (another user's file, after a run with other rights) may be the
// only good copy there is: it is never replaced, but set aside under its own name, where a repair
// still finds it, and the new backup goes beside it.
bool Store::KeepUnreadableBackup(std::string& error) {
    const fs::path backup = File(kBackup);
    if (!files_.Exists(backup) || files_.IsReadable(backup)) return true;
    fs::path aside;
    std::vector<fs::path> moved;
    if (!files_.MoveAside(backup, kUnreadableTag, aside, moved, error)) return false;
    Log::Warning(std::string("store: ") + kBackup + " cannot be read; kept as " + FileNames(moved) +
                 ", and the new backup is written beside it");
    return true;
}

bool Store::RefreshBackup() {
    Save();
    KeepSpareNodes(); // a quiet moment: top up what the play since the last one used
    if (!db_ || readOnly_) return false;
    if (!backupStale_) return true;
    const bool kept = KeepBackup();
    if (flushHook_) flushHook_();
    return kept;
}

void Store::Close() {
    if (!db_) return;
    Save();
    if (!readOnly_ && !db_->Checkpoint()) Log::Warning("store: checkpoint failed (" + db_->LastError() + ")");
    db_.reset();
    readOnly_ = false;
    if (flushHook_) flushHook_(); // once, after the files are closed
}

void Store::Checkpoint() {
    if (db_ && !readOnly_) {
        if (db_->Checkpoint()) {
            unsynced_ = false;
            db_->PrimeJournal();
        } else
            Log::Warning("store: checkpoint failed (" + db_->LastError() + ")");
    }
    if (db_ && flushHook_) flushHook_();
}

// No quiet moment has come for a long while: checkpoint inside this Save rather than let the -wal
// grow without end. PASSIVE: it waits on nobody.
void Store::BoundJournal() {
    if (db_->JournalPages() < kJournalCapPages) return;
    const bool ok = db_->CheckpointPassive();
    if (ok)
        db_->PrimeJournal();
    else if (!checkpointFailing_)
        Log::Warning("store: the journal passed " + std::to_string(kJournalCapPages) +
                     " pages and cannot be checkpointed (" + db_->LastError() + ")");
    checkpointFailing_ = !ok;
}

bool Store::Save(SaveMode mode) {
    const bool durable = mode == SaveMode::Durable;
    if (pending_.empty() && !pendingDeleteAll_) return !durable || SyncCommitted();
    if (!db_) return false;
    if (readOnly_ && !ReopenForWriting()) return false;
    bool ok = db_->Begin(durable);
    if (ok && pendingDeleteAll_) ok = db_->RemoveAll();
    for (auto key = pending_.begin(); ok && key != pending_.end(); ++key) {
        const auto it = values_.find(*key);
        if (it == values_.end())
            ok = db_->Remove(*key);
        else
            ok = db_->Put(*key, it->second.type, it->second.i, it->second.f, it->second.s);
    }
    if (ok) ok = db_->Commit();
    if (!ok) {
        const std::string why = db_->LastError();
        db_->Rollback();
        if (!saveFailing_)
            Log::Warning("store: saving failed (" + why + "); " + std::to_string(pending_.size() + pendingDeleteAll_) +
                         " changes kept in memory for the next save");
        saveFailing_ = true;
        return false;
    }
    ClearPending();
    pendingDeleteAll_ = false;
    backupStale_ = true;
    unsynced_ = !durable;
    BoundJournal();
    if (saveFailing_) Log::Info("store: saving works again");
    saveFailing_ = false;
    if (flushHook_) flushHook_();
    return true;
}

// A durable save with nothing of its own to write still makes the commits before it durable.
bool Store::SyncCommitted() {
    if (!unsynced_) return true;
    if (!db_ || readOnly_ || !db_->SyncCommitted()) return false;
    unsynced_ = false;
    return true;
}

void Store::KeepSpareNodes() {
    spareValues_.reserve(kSpareNodes);
    sparePending_.reserve(kSpareNodes);
    while (spareValues_.size() < kSpareNodes) {
        ValueMap one;
        one.emplace(std::string(), Value{StoreType::Int, 0, 0.0f, {}});
        spareValues_.push_back(one.extract(one.begin()));
        spareValues_.back().key().reserve(kSpareKeyBytes);
    }
    while (sparePending_.size() < kSpareNodes) {
        PendingSet one;
        one.emplace();
        sparePending_.push_back(one.extract(one.begin()));
        sparePending_.back().value().reserve(kSpareKeyBytes);
    }
}

// Saved keys give their nodes back to the spares (as many as there is room for).
void Store::ClearPending() {
    while (!pending_.empty()) {
        auto node = pending_.extract(pending_.begin());
        if (sparePending_.size() < sparePending_.capacity()) sparePending_.push_back(std::move(node));
    }
}

void Store::MarkPending(std::string_view key) {
    if (pending_.find(key) != pending_.end()) return;
    if (sparePending_.empty()) {
        pending_.emplace(key);
        return;
    }
    auto node = std::move(sparePending_.back());
    sparePending_.pop_back();
    node.value().assign(key);
    pending_.insert(std::move(node));
}

Store::Value& Store::Slot(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end() && !spareValues_.empty()) {
        auto node = std::move(spareValues_.back());
        spareValues_.pop_back();
        node.key().assign(key);
        node.mapped() = Value{StoreType::Int, 0, 0.0f, {}};
        it = values_.insert(std::move(node)).position;
    } else if (it == values_.end()) {
        it = values_.emplace(std::string(key), Value{StoreType::Int, 0, 0.0f, {}}).first;
    }
    MarkPending(key);
    return it->second;
}

void Store::SetInt(std::string_view key, int32_t v) {
    const auto it = values_.find(key);
    if (it != values_.end() && it->second.type == StoreType::Int && it->second.i == v) return;
    Value& slot = Slot(key);
    slot = Value{StoreType::Int, v, 0.0f, {}};
}

void Store::SetFloat(std::string_view key, float v) {
    // Compared bit for bit, so -0.0 replaces 0.0.
    const auto it = values_.find(key);
    if (it != values_.end() && it->second.type == StoreType::Float &&
        std::bit_cast<uint32_t>(it->second.f) == std::bit_cast<uint32_t>(v))
        return;
    Value& slot = Slot(key);
    slot = Value{StoreType::Float, 0, v, {}};
}

void Store::SetString(std::string_view key, std::string_view v) {
    const auto it = values_.find(key);
    if (it != values_.end() && it->second.type == StoreType::String && it->second.s == v) return;
    Value& slot = Slot(key);
    slot.type = StoreType::String;
    slot.i = 0;
    slot.f = 0.0f;
    slot.s.assign(v);
}

void Store::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it != values_.end()) {
        auto node = values_.extract(it);
        if (spareValues_.size() < spareValues_.capacity()) spareValues_.push_back(std::move(node));
    }
    MarkPending(key);
}

void Store::DeleteAll() {
    values_.clear();
    pending_.clear();
    pendingDeleteAll_ = true;
}

int32_t Store::GetInt(std::string_view key, int32_t def) const {
    const auto it = values_.find(key);
    return it != values_.end() && it->second.type == StoreType::Int ? it->second.i : def;
}

float Store::GetFloat(std::string_view key, float def) const {
    const auto it = values_.find(key);
    return it != values_.end() && it->second.type == StoreType::Float ? it->second.f : def;
}

std::string Store::GetString(std::string_view key, std::string_view def) const {
    const auto it = values_.find(key);
    return it != values_.end() && it->second.type == StoreType::String ? it->second.s : std::string(def);
}

bool Store::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

std::vector<StoreEntry> Store::Entries() const {
    std::vector<StoreEntry> out;
    out.reserve(values_.size());
    for (const auto& [key, v] : values_) out.push_back({key, v.type, v.i, v.f, v.s});
    return out;
}

} // namespace tw
