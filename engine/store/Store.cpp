#include "engine/store/Store.h"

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
constexpr const char* kAsideTag = ".damaged-";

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
StoreCheck RestoreInto(const fs::path& dir, const fs::path& from, std::string& problem) {
    const fs::path temp = dir / kRestoreTemp;
    StoreFiles::RemoveTemporary(temp);
    std::string why;
    if (!StoreFiles::CopyDurably(from, temp, why)) {
        problem = "cannot be copied (" + why + ")";
        StoreFiles::RemoveTemporary(temp);
        return StoreCheck::Unavailable;
    }
    StoreCheck check = StoreDatabase::Check(temp, problem);
    std::error_code ec;
    fs::remove(StoreFiles::Wal(temp), ec);
    fs::remove(StoreFiles::Shm(temp), ec);
    if (check == StoreCheck::Ok && !StoreFiles::RenameDurably(temp, dir / kFile, why)) {
        problem = "cannot be put in place (" + why + ")";
        check = StoreCheck::Unavailable;
    }
    if (check != StoreCheck::Ok) StoreFiles::RemoveTemporary(temp);
    return check;
}
} // namespace

Store& Store::Instance() {
    static Store store;
    return store;
}

// The log must outlive the process-wide store, which may still log while it closes at exit.
Store::Store() { (void)Log::Pending(); }

Store::~Store() { Close(); }

fs::path Store::File(const char* name) const { return dir_ / name; }

bool Store::IsOpen() const { return db_ != nullptr; }

bool Store::Open(const fs::path& dir) {
    Close();
    dir_ = dir;
    std::string error;
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) error = ec.message();
    else db_ = OpenFile(error);
    if (!db_) {
        Log::Warning("store: cannot open a store in " + dir.string() + " (" + error + "); keeping values in memory only");
        return false;
    }
    Load();
    KeepBackup();
    return true;
}

std::unique_ptr<StoreDatabase> Store::OpenFile(std::string& error) {
    const fs::path db = File(kFile);
    StoreFiles::RemoveTemporary(File(kBackupTemp));
    StoreFiles::RemoveTemporary(File(kRestoreTemp));

    const bool hadWal = StoreFiles::IsNonEmptyFile(StoreFiles::Wal(db));
    std::string problem = StoreFiles::WalProblem(db);
    // Our own file is never left empty or missing once a backup exists, so that means it was lost.
    if (problem.empty() && !StoreFiles::IsNonEmptyFile(db) && StoreFiles::IsNonEmptyFile(File(kBackup))) {
        std::error_code ec;
        problem = fs::exists(db, ec) ? "is empty" : "is missing";
    }
    StoreCheck check = StoreCheck::Ok;
    if (problem.empty()) {
        std::error_code ec;
        const bool walWasThere = fs::exists(StoreFiles::Wal(db), ec);
        const bool shmWasThere = fs::exists(StoreFiles::Shm(db), ec);
        if (auto opened = StoreDatabase::Open(db, check, problem)) return opened;
        if (check == StoreCheck::Unavailable) {
            error = std::string(kFile) + " " + problem;
            return nullptr;
        }
        // The companions that SQLite made while checking hold nothing: only what was there moves.
        if (!walWasThere && !StoreFiles::IsNonEmptyFile(StoreFiles::Wal(db))) fs::remove(StoreFiles::Wal(db), ec);
        if (!shmWasThere) fs::remove(StoreFiles::Shm(db), ec);
    }
    std::string why;
    if (!Recover(problem, hadWal, why)) {
        error = std::string(kFile) + " " + problem + " and cannot be moved aside (" + why + ")";
        return nullptr;
    }
    auto opened = StoreDatabase::Open(db, check, problem);
    if (!opened) error = std::string(kFile) + " " + problem;
    return opened;
}

// Moves the bad set aside and puts the newest good copy in its place: the file without its -wal
// when the -wal may be what is wrong (it is at least as new as the backup, which is taken right
// after a checkpoint), else the backup. With neither, the store starts empty.
bool Store::Recover(const std::string& problem, bool hadWal, std::string& error) {
    const fs::path db = File(kFile);
    const fs::path backup = File(kBackup);
    std::vector<std::pair<fs::path, std::string>> sources; // file, the name the log gives it
    std::error_code ec;
    const bool hadDb = StoreFiles::IsNonEmptyFile(db);
    if (fs::exists(db, ec) || fs::exists(StoreFiles::Wal(db), ec) || fs::exists(StoreFiles::Shm(db), ec)) {
        fs::path aside;
        std::vector<fs::path> moved;
        if (!StoreFiles::MoveAside(db, kAsideTag, aside, moved, error)) return false;
        Log::Warning("store: " + std::string(kFile) + " " + problem + "; moved aside as " + FileNames(moved));
        if (hadWal && hadDb) sources.emplace_back(aside, aside.filename().string() + " without its -wal");
    } else {
        Log::Warning("store: " + std::string(kFile) + " " + problem);
    }
    if (StoreFiles::IsNonEmptyFile(backup)) sources.emplace_back(backup, kBackup);

    for (const auto& [from, name] : sources) {
        std::string why;
        const StoreCheck check = RestoreInto(dir_, from, why);
        if (check == StoreCheck::Ok) {
            Log::Info("store: restored " + std::string(kFile) + " from " + name);
            return true;
        }
        if (from == backup && check == StoreCheck::Damaged) {
            fs::path aside;
            std::vector<fs::path> moved;
            std::string moveError;
            if (StoreFiles::MoveAside(backup, kAsideTag, aside, moved, moveError))
                Log::Warning("store: the backup " + name + " " + why + "; moved aside as " + FileNames(moved));
            else
                Log::Warning("store: the backup " + name + " " + why + "; not used");
        } else {
            Log::Warning("store: " + name + " " + why + "; not used");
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
        if (it == values_.end()) loaded.erase(key);
        else loaded.insert_or_assign(key, it->second);
    }
    values_ = std::move(loaded);
}

// A copy taken at every clean open, written under a temporary name and renamed, so a kill half-way
// leaves the previous backup whole. The checkpoint first makes the file itself as new as the backup.
void Store::KeepBackup() {
    const fs::path temp = File(kBackupTemp);
    std::string why;
    db_->Checkpoint();
    if (!db_->BackupTo(temp)) why = db_->LastError();
    else if (!StoreFiles::SyncFile(temp)) why = "cannot flush it to the disk";
    else StoreFiles::RenameDurably(temp, File(kBackup), why);
    if (!why.empty()) {
        Log::Warning(std::string("store: cannot write the backup ") + kBackup + " (" + why + ")");
        StoreFiles::RemoveTemporary(temp);
    }
}

void Store::Close() {
    if (!db_) return;
    Save();
    if (!db_->Checkpoint()) Log::Warning("store: checkpoint failed (" + db_->LastError() + ")");
    db_.reset();
    if (flushHook_) flushHook_();
}

void Store::Checkpoint() {
    if (db_ && !db_->Checkpoint()) Log::Warning("store: checkpoint failed (" + db_->LastError() + ")");
    if (db_ && flushHook_) flushHook_();
}

bool Store::Save() {
    if (pending_.empty() && !pendingDeleteAll_) return true;
    if (!db_) return false;
    bool ok = db_->Begin();
    if (ok && pendingDeleteAll_) ok = db_->RemoveAll();
    for (auto key = pending_.begin(); ok && key != pending_.end(); ++key) {
        const auto it = values_.find(*key);
        if (it == values_.end()) ok = db_->Remove(*key);
        else ok = db_->Put(*key, it->second.type, it->second.i, it->second.f, it->second.s);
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
    pending_.clear();
    pendingDeleteAll_ = false;
    if (saveFailing_) Log::Info("store: saving works again");
    saveFailing_ = false;
    if (flushHook_) flushHook_();
    return true;
}

void Store::MarkPending(std::string_view key) {
    if (pending_.find(key) == pending_.end()) pending_.emplace(key);
}

Store::Value& Store::Slot(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) it = values_.emplace(std::string(key), Value{StoreType::Int, 0, 0.0f, {}}).first;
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
    if (it != values_.end()) values_.erase(it);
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
