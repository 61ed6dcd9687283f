/*
 * Keeps a set of files and folders in memory and serves them twice: to the store through the
 * StoreFileSystem methods, and to SQLite through a VFS that each instance registers under its own
 * name. Both sides turn a path into a key with Key and look it up in files_, whose nodes hold the
 * bytes and the locks. An open file has a Handle with a shared pointer to its node, so a node
 * outlives its name when the file is removed or replaced. No mutex guards any of this, so the
 * users of one instance must take turns.
 */
#include "engine/store/StoreMemoryFileSystem.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <system_error>
#include <vector>

#include <sqlite3.h>

namespace tw {
namespace fs = std::filesystem;

// One file's contents and locks, shared by files_ and the handles open on it. The lock fields sum
// up what all handles hold, while each Handle records its own part; Lock, Unlock and ShmLock must
// change both together, or a lock is never given back.
struct StoreMemoryFileSystem::Node {
    std::string data;
    fs::file_time_type written{};
    // The database lock, as SQLite's levels: how many hold SHARED, and whether one holds more.
    int shared = 0;
    // A handle above SHARED still counts in shared, so a count of 1 under PENDING means its holder
    // is the only one left.
    bool reserved = false, pending = false, exclusive = false;
    // When this is a -shm: the mapped regions (fixed in place while mapped), how many connections
    // map them, and each lock slot's holders (a count of SHARED, or -1 for EXCLUSIVE).
    std::vector<std::unique_ptr<char[]>> regions;
    int shmUsers = 0;
    std::array<int, SQLITE_SHM_NLOCK> shmLocks{};
};

namespace {

std::string ErrorText(std::errc code) { return std::make_error_code(code).message(); }

// One open file of a connection.
struct Handle {
    StoreMemoryFileSystem* owner = nullptr;
    std::string key; // empty for a nameless temporary file
    std::shared_ptr<StoreMemoryFileSystem::Node> node;
    bool deleteOnClose = false;
    bool immutable = false;
    int lock = SQLITE_LOCK_NONE;
    std::shared_ptr<StoreMemoryFileSystem::Node> shm;
    unsigned sharedMask = 0, exclusiveMask = 0; // the shm slots this connection holds
};

// SQLite allocates this struct itself as szOsFile raw bytes and runs no constructor, so it holds
// just a pointer; the Handle with its C++ members lives on the heap from Open to Close.
struct MemoryFile {
    sqlite3_file base; // first: SQLite sees a sqlite3_file
    Handle* handle;
};

Handle& HandleOf(sqlite3_file* file) { return *reinterpret_cast<MemoryFile*>(file)->handle; }

} // namespace

// The VFS callbacks, with access to the file system they serve.
struct StoreMemoryVfs {
    static StoreMemoryFileSystem& Owner(sqlite3_vfs* vfs) {
        return *static_cast<StoreMemoryFileSystem*>(vfs->pAppData);
    }
    // The default VFS, lent for time, sleep and randomness. It is not this one, because the
    // constructor registers without becoming the default; otherwise the forwarding calls would
    // call themselves.
    static sqlite3_vfs* Default() { return sqlite3_vfs_find(nullptr); }

    static int Close(sqlite3_file* file) {
        Handle* h = &HandleOf(file);
        if (h->shm) ShmUnmap(file, 0);
        Unlock(file, SQLITE_LOCK_NONE);
        if (h->deleteOnClose && !h->key.empty()) {
            auto& files = h->owner->files_;
            const auto it = files.find(h->key);
            // The name may have gone to another file since the open; that one stays.
            if (it != files.end() && it->second == h->node) files.erase(it);
        }
        delete h;
        reinterpret_cast<MemoryFile*>(file)->handle = nullptr;
        return SQLITE_OK;
    }

    static int Read(sqlite3_file* file, void* out, int amount, sqlite3_int64 offset) {
        const std::string& data = HandleOf(file).node->data;
        const size_t at = size_t(offset), n = size_t(amount);
        const size_t got = at < data.size() ? std::min(n, data.size() - at) : 0;
        if (got > 0) std::memcpy(out, data.data() + at, got);
        if (got == n) return SQLITE_OK;
        // SQLite requires the missing tail of a short read to be zeroed: 100 bytes asked of a
        // 40-byte file give 40 copied, 60 zeros and SHORT_READ.
        std::memset(static_cast<char*>(out) + got, 0, n - got);
        return SQLITE_IOERR_SHORT_READ;
    }

    static int Write(sqlite3_file* file, const void* in, int amount, sqlite3_int64 offset) {
        Handle& h = HandleOf(file);
        std::string& data = h.node->data;
        const size_t end = size_t(offset) + size_t(amount);
        // A write past the end fills the gap with zeros: 10 bytes at offset 50 of a 20-byte file
        // make it 60 long.
        if (data.size() < end) data.resize(end, '\0');
        std::memcpy(data.data() + offset, in, size_t(amount));
        h.owner->Touch(*h.node);
        return SQLITE_OK;
    }

    static int Truncate(sqlite3_file* file, sqlite3_int64 size) {
        Handle& h = HandleOf(file);
        h.node->data.resize(size_t(size), '\0');
        h.owner->Touch(*h.node);
        return SQLITE_OK;
    }

    static int Sync(sqlite3_file*, int) { return SQLITE_OK; }

    static int FileSize(sqlite3_file* file, sqlite3_int64* size) {
        *size = sqlite3_int64(HandleOf(file).node->data.size());
        return SQLITE_OK;
    }

    // Climbs SQLite's rollback-journal levels: several SHARED, one RESERVED beside them, and
    // EXCLUSIVE alone. With three readers, one that asks for EXCLUSIVE finds shared at 3, stays at
    // PENDING and gets BUSY; new readers are now refused, and once the other two leave, shared is
    // 1 and its next try succeeds.
    static int Lock(sqlite3_file* file, int level) {
        Handle& h = HandleOf(file);
        StoreMemoryFileSystem::Node& n = *h.node;
        if (h.lock >= level) return SQLITE_OK;
        if (level == SQLITE_LOCK_SHARED) {
            if (n.pending || n.exclusive) return SQLITE_BUSY;
            ++n.shared;
        } else if (level == SQLITE_LOCK_RESERVED) {
            if (n.reserved) return SQLITE_BUSY;
            n.reserved = true;
        } else {
            // SQLite goes straight from SHARED to EXCLUSIVE when it rolls back a hot journal. The
            // reserved flag is taken on the way, so two such connections cannot both wait at
            // PENDING.
            if (h.lock == SQLITE_LOCK_SHARED) {
                if (n.reserved) return SQLITE_BUSY;
                n.reserved = true;
            }
            n.pending = true; // no new reader from here on
            // Recorded before the test below, so that an Unlock after BUSY knows to clear pending
            // and reserved.
            h.lock = SQLITE_LOCK_PENDING;
            if (n.shared > 1) return SQLITE_BUSY;
            n.exclusive = true;
        }
        h.lock = level;
        return SQLITE_OK;
    }

    static int Unlock(sqlite3_file* file, int level) {
        Handle& h = HandleOf(file);
        StoreMemoryFileSystem::Node& n = *h.node;
        if (h.lock <= level) return SQLITE_OK;
        // Each level includes the ones beneath it, so the tests run one after another: going from
        // EXCLUSIVE to SHARED clears all three flags and leaves the shared count as it was.
        if (h.lock >= SQLITE_LOCK_EXCLUSIVE) n.exclusive = false;
        if (h.lock >= SQLITE_LOCK_PENDING) n.pending = false;
        if (h.lock >= SQLITE_LOCK_RESERVED) n.reserved = false;
        if (level == SQLITE_LOCK_NONE && h.lock >= SQLITE_LOCK_SHARED) --n.shared;
        h.lock = level;
        return SQLITE_OK;
    }

    static int CheckReservedLock(sqlite3_file* file, int* out) {
        const StoreMemoryFileSystem::Node& n = *HandleOf(file).node;
        *out = n.reserved || n.pending || n.exclusive;
        return SQLITE_OK;
    }

    static int FileControl(sqlite3_file*, int, void*) { return SQLITE_NOTFOUND; }
    static int SectorSize(sqlite3_file*) { return 4096; }
    static int DeviceCharacteristics(sqlite3_file* file) {
        return SQLITE_IOCAP_POWERSAFE_OVERWRITE | (HandleOf(file).immutable ? SQLITE_IOCAP_IMMUTABLE : 0);
    }

    // The -shm is a file beside the database, as on the disk; the first connection to map it starts
    // it over, and the last one removes it when SQLite asks.
    static int ShmMap(sqlite3_file* file, int region, int regionSize, int extend, void volatile** out) {
        Handle& h = HandleOf(file);
        if (!h.shm) {
            if (h.key.empty()) return SQLITE_IOERR_SHMOPEN;
            StoreMemoryFileSystem& owner = *h.owner;
            const std::string key = h.key + "-shm";
            if (owner.folders_.count(key)) return SQLITE_IOERR_SHMOPEN;
            auto& node = owner.files_[key];
            if (!node) {
                node = std::make_shared<StoreMemoryFileSystem::Node>();
                owner.Touch(*node);
            }
            // With no user left, the regions and locks are leftovers of earlier connections;
            // starting from zeros makes SQLite rebuild the wal-index from the -wal.
            if (node->shmUsers == 0) {
                node->regions.clear();
                node->shmLocks.fill(0);
            }
            ++node->shmUsers;
            h.shm = node;
        }
        auto& regions = h.shm->regions;
        *out = nullptr;
        if (size_t(region) >= regions.size()) {
            if (!extend) return SQLITE_OK;
            while (regions.size() <= size_t(region)) {
                // Each region is its own allocation, so growing the vector moves only the owning
                // pointers and not the memory SQLite already has mapped.
                regions.push_back(std::make_unique<char[]>(size_t(regionSize)));
                std::memset(regions.back().get(), 0, size_t(regionSize));
            }
        }
        *out = regions[size_t(region)].get();
        return SQLITE_OK;
    }

    static int ShmLock(sqlite3_file* file, int offset, int n, int flags) {
        Handle& h = HandleOf(file);
        if (!h.shm) return SQLITE_IOERR_SHMLOCK;
        auto& slots = h.shm->shmLocks;
        // One bit for each slot: offset 3 with n 2 gives 3 << 3 = 24, which is bits 3 and 4.
        const unsigned mask = ((1u << n) - 1) << offset;
        if (flags & SQLITE_SHM_UNLOCK) {
            // Only slots this handle holds are changed, which lets ShmUnmap release the whole
            // range in one call.
            for (int i = offset; i < offset + n; ++i) {
                if (h.exclusiveMask & (1u << i)) slots[size_t(i)] = 0;
                if (h.sharedMask & (1u << i)) --slots[size_t(i)];
            }
            h.sharedMask &= ~mask;
            h.exclusiveMask &= ~mask;
            return SQLITE_OK;
        }
        if (flags & SQLITE_SHM_SHARED) {
            if ((h.sharedMask | h.exclusiveMask) & mask) return SQLITE_OK;
            if (slots[size_t(offset)] < 0) return SQLITE_BUSY;
            ++slots[size_t(offset)];
            h.sharedMask |= mask;
            return SQLITE_OK;
        }
        // All slots are tested before one is taken, so a refusal changes nothing. The handle's own
        // SHARED does not stand in its way: a count of 1 that is its own gives 0 and passes, a
        // count of 2 leaves 1 and is BUSY, and another handle's -1 is BUSY too.
        for (int i = offset; i < offset + n; ++i) {
            const int mine = (h.sharedMask & (1u << i)) ? 1 : 0;
            if (!(h.exclusiveMask & (1u << i)) && slots[size_t(i)] - mine != 0) return SQLITE_BUSY;
        }
        for (int i = offset; i < offset + n; ++i) slots[size_t(i)] = -1;
        h.sharedMask &= ~mask;
        h.exclusiveMask |= mask;
        return SQLITE_OK;
    }

    static void ShmBarrier(sqlite3_file*) { std::atomic_thread_fence(std::memory_order_seq_cst); }

    static int ShmUnmap(sqlite3_file* file, int deleteFlag) {
        Handle& h = HandleOf(file);
        if (!h.shm) return SQLITE_OK;
        ShmLock(file, 0, SQLITE_SHM_NLOCK, SQLITE_SHM_UNLOCK);
        // Moving the pointer out marks the handle as unmapped, while the local one keeps the node
        // alive past the erase below.
        auto shm = std::move(h.shm);
        if (--shm->shmUsers == 0) {
            shm->regions.clear();
            if (deleteFlag) {
                auto& files = h.owner->files_;
                const auto it = files.find(h.key + "-shm");
                if (it != files.end() && it->second == shm) files.erase(it);
            }
        }
        return SQLITE_OK;
    }

    static const sqlite3_io_methods* Methods() {
        static const sqlite3_io_methods methods = {
            2, // with shared memory, without memory-mapped reads
            &Close,
            &Read,
            &Write,
            &Truncate,
            &Sync,
            &FileSize,
            &Lock,
            &Unlock,
            &CheckReservedLock,
            &FileControl,
            &SectorSize,
            &DeviceCharacteristics,
            &ShmMap,
            &ShmLock,
            &ShmBarrier,
            &ShmUnmap,
            nullptr,
            nullptr,
        };
        return &methods;
    }

    static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        StoreMemoryFileSystem& owner = Owner(vfs);
        auto* h = new Handle();
        h->owner = &owner;
        if (!name) {
            // SQLite gives no name for a temporary file of its own; this node is in no map and
            // goes away with the handle.
            h->node = std::make_shared<StoreMemoryFileSystem::Node>();
        } else {
            h->key = StoreMemoryFileSystem::Key(name);
            h->node = owner.Find(h->key);
            // A file that exists is refused only when EXCLUSIVE asks for a new one; an absent one
            // needs CREATE, a name no folder has and a folder to go in.
            const bool refused = h->node ? (flags & SQLITE_OPEN_EXCLUSIVE) != 0
                                         : !(flags & SQLITE_OPEN_CREATE) || owner.folders_.count(h->key) ||
                                               !owner.FolderOfExists(h->key);
            if (refused) {
                delete h;
                return SQLITE_CANTOPEN;
            }
            if (!h->node) {
                h->node = std::make_shared<StoreMemoryFileSystem::Node>();
                owner.Touch(*h->node);
                owner.files_[h->key] = h->node;
            }
            h->immutable = (flags & SQLITE_OPEN_MAIN_DB) && sqlite3_uri_boolean(name, "immutable", 0);
        }
        h->deleteOnClose = (flags & SQLITE_OPEN_DELETEONCLOSE) != 0;
        auto* memoryFile = reinterpret_cast<MemoryFile*>(file);
        memoryFile->handle = h;
        memoryFile->base.pMethods = Methods();
        if (outFlags) *outFlags = flags;
        return SQLITE_OK;
    }

    static int Delete(sqlite3_vfs* vfs, const char* name, int) {
        auto& files = Owner(vfs).files_;
        // Only the name goes here: handles still open on the file keep its node. NOENT is SQLite's
        // code for a file that was already gone.
        return files.erase(StoreMemoryFileSystem::Key(name)) ? SQLITE_OK : SQLITE_IOERR_DELETE_NOENT;
    }

    // As on the disk, an empty file does not count as there (a journal that holds nothing).
    static int Access(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
        StoreMemoryFileSystem& owner = Owner(vfs);
        const std::string key = StoreMemoryFileSystem::Key(name);
        const auto node = owner.Find(key);
        const bool folder = owner.folders_.count(key) > 0;
        *out = flags == SQLITE_ACCESS_EXISTS ? folder || (node && !node->data.empty()) : folder || node;
        return SQLITE_OK;
    }

    static int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
        // Handing SQLite the key makes the names it derives, such as the -wal's, match what the
        // store looks up.
        const std::string key = StoreMemoryFileSystem::Key(name);
        if (key.size() + 1 > size_t(size)) return SQLITE_CANTOPEN;
        std::memcpy(out, key.c_str(), key.size() + 1);
        return SQLITE_OK;
    }

    static int Randomness(sqlite3_vfs*, int n, char* out) { return Default()->xRandomness(Default(), n, out); }
    static int Sleep(sqlite3_vfs*, int microseconds) { return Default()->xSleep(Default(), microseconds); }
    static int CurrentTime(sqlite3_vfs*, double* out) { return Default()->xCurrentTime(Default(), out); }
    static int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
        return Default()->xCurrentTimeInt64(Default(), out);
    }
    static int GetLastError(sqlite3_vfs*, int, char*) { return 0; }
};

StoreMemoryFileSystem::StoreMemoryFileSystem() : vfs_(std::make_unique<sqlite3_vfs>()) {
    static std::atomic<int> made{0};
    // SQLite finds a VFS by its name, so a counter gives each instance its own: tw-memory-1,
    // tw-memory-2 and so on.
    vfsName_ = "tw-memory-" + std::to_string(++made);
    folders_.insert("/");
    sqlite3_vfs& vfs = *vfs_;
    vfs.iVersion = 2;
    vfs.szOsFile = int(sizeof(MemoryFile));
    vfs.mxPathname = 1024;
    // SQLite keeps this pointer and not a copy, so vfsName_ must not change while the VFS is
    // registered.
    vfs.zName = vfsName_.c_str();
    vfs.pAppData = this;
    vfs.xOpen = &StoreMemoryVfs::Open;
    vfs.xDelete = &StoreMemoryVfs::Delete;
    vfs.xAccess = &StoreMemoryVfs::Access;
    vfs.xFullPathname = &StoreMemoryVfs::FullPathname;
    vfs.xRandomness = &StoreMemoryVfs::Randomness;
    vfs.xSleep = &StoreMemoryVfs::Sleep;
    vfs.xCurrentTime = &StoreMemoryVfs::CurrentTime;
    vfs.xGetLastError = &StoreMemoryVfs::GetLastError;
    vfs.xCurrentTimeInt64 = &StoreMemoryVfs::CurrentTimeInt64;
    // The 0 leaves the default VFS as it is, which Default relies on and which keeps other
    // connections on the disk.
    sqlite3_vfs_register(vfs_.get(), 0);
}

// Connections must be closed first: their handles point back to this object, and Close may still
// reach files_ through them.
StoreMemoryFileSystem::~StoreMemoryFileSystem() { sqlite3_vfs_unregister(vfs_.get()); }

// Paths as the store writes them are already plain; only others pay for normalising.
std::string StoreMemoryFileSystem::Key(const fs::path& path) {
    const std::string& text = path.native();
    const bool plain = !text.empty() && text.find("//") == std::string::npos && text.find("/.") == std::string::npos &&
                       text[0] != '.' && (text.size() == 1 || text.back() != '/');
    if (plain) return text;
    // "/a//b/../c/" becomes "/a/c/" and then, without its trailing slash, "/a/c"; "/" has no
    // relative part and stays. A relative path stays relative, since no current folder is applied.
    fs::path normal = path.lexically_normal();
    if (!normal.has_filename() && normal.has_relative_path()) normal = normal.parent_path();
    return normal.string();
}

std::shared_ptr<StoreMemoryFileSystem::Node> StoreMemoryFileSystem::Find(const std::string& key) const {
    const auto it = files_.find(key);
    return it == files_.end() ? nullptr : it->second;
}

bool StoreMemoryFileSystem::FolderOfExists(const std::string& key) const {
    const std::string folder = fs::path(key).parent_path().string();
    return folder.empty() || folders_.count(folder) > 0;
}

void StoreMemoryFileSystem::Touch(Node& node) {
    // Time is a counter here: each touch is one tick after the last, so a later write has a later
    // time whatever the real clock says.
    node.written = fs::file_time_type(fs::file_time_type::duration(++clock_));
}

void StoreMemoryFileSystem::Write(const fs::path& path, std::string_view bytes) {
    std::string error;
    CreateFolders(path.parent_path(), error);
    auto& node = files_[Key(path)];
    // An existing node is refilled rather than replaced, so open connections see the new bytes.
    if (!node) node = std::make_shared<Node>();
    node->data.assign(bytes);
    Touch(*node);
}

StoreFileSystem::Kind StoreMemoryFileSystem::KindOf(const fs::path& path) const {
    const std::string key = Key(path);
    if (files_.count(key)) return Kind::File;
    return folders_.count(key) ? Kind::Other : Kind::None;
}

std::optional<uintmax_t> StoreMemoryFileSystem::Size(const fs::path& path) const {
    const auto node = Find(Key(path));
    if (!node) return std::nullopt;
    return node->data.size();
}

std::optional<fs::file_time_type> StoreMemoryFileSystem::WriteTime(const fs::path& path) const {
    const auto node = Find(Key(path));
    if (!node) return std::nullopt;
    return node->written;
}

bool StoreMemoryFileSystem::Read(const fs::path& path, size_t max, std::string& out) const {
    const auto node = Find(Key(path));
    if (!node) return false;
    out.assign(node->data, 0, std::min(max, node->data.size()));
    return true;
}

bool StoreMemoryFileSystem::IsReadable(const fs::path& path) const { return KindOf(path) != Kind::None; }

std::vector<fs::path> StoreMemoryFileSystem::List(const fs::path& dir) const {
    const std::string folder = Key(dir);
    std::vector<fs::path> out;
    const auto inFolder = [&folder](const std::string& key) {
        // Direct children only: "/a/b" is in "/a", "/a/b/c" is not. The first test is for "/",
        // whose parent path is itself.
        return key != folder && fs::path(key).parent_path().string() == folder;
    };
    for (const auto& [key, node] : files_)
        if (inFolder(key)) out.emplace_back(key);
    for (const std::string& key : folders_)
        if (inFolder(key)) out.emplace_back(key);
    return out;
}

bool StoreMemoryFileSystem::CreateFolders(const fs::path& dir, std::string& error) {
    std::vector<std::string> missing;
    // Walks up from the deepest folder and inserts only at the end, so a file in the way leaves
    // the set untouched. For "/a/b/c" with "/a" there, it gathers "/a/b/c" and "/a/b" and stops.
    for (fs::path at = fs::path(Key(dir)); !at.empty(); at = at.parent_path()) {
        const std::string key = at.string();
        if (files_.count(key)) {
            error = ErrorText(std::errc::not_a_directory);
            return false;
        }
        if (folders_.count(key)) break;
        missing.push_back(key);
        // The parent of a root is the root again, so the walk has to stop here.
        if (!at.has_relative_path()) break;
    }
    folders_.insert(missing.begin(), missing.end());
    return true;
}

bool StoreMemoryFileSystem::Copy(const fs::path& from, const fs::path& to, std::string& error) {
    const auto source = Find(Key(from));
    const std::string target = Key(to);
    if (!source || !FolderOfExists(target)) {
        error = ErrorText(std::errc::no_such_file_or_directory);
        return false;
    }
    if (folders_.count(target)) {
        error = ErrorText(std::errc::is_a_directory);
        return false;
    }
    auto& node = files_[target];
    if (node == source) return true;
    if (!node) node = std::make_shared<Node>();
    node->data = source->data; // into the file that is there, as a copy over it on the disk
    Touch(*node);
    return true;
}

bool StoreMemoryFileSystem::Rename(const fs::path& from, const fs::path& to, std::string& error) {
    const std::string source = Key(from), target = Key(to);
    const auto node = Find(source);
    if (!node || !FolderOfExists(target)) {
        error = ErrorText(std::errc::no_such_file_or_directory);
        return false;
    }
    if (folders_.count(target)) {
        error = ErrorText(std::errc::is_a_directory);
        return false;
    }
    // Must come before the erase below, which would otherwise remove the file's only entry.
    if (source == target) return true;
    // The node changes its name, not its bytes or time. A file replaced here lives on for the
    // handles open on it.
    files_[target] = node;
    files_.erase(source);
    return true;
}

void StoreMemoryFileSystem::Remove(const fs::path& path) {
    const std::string key = Key(path);
    if (files_.erase(key)) return;
    if (folders_.count(key) && List(key).empty()) folders_.erase(key);
}

bool StoreMemoryFileSystem::SyncFile(const fs::path& path) { return files_.count(Key(path)) > 0; }

bool StoreMemoryFileSystem::SyncFolderOf(const fs::path& path) { return FolderOfExists(Key(path)); }

bool StoreMemoryFileSystem::TakesWrites(const fs::path& probe, size_t, std::string& why) {
    // The size is ignored, since no limit is set on the bytes kept; only a missing folder refuses.
    if (FolderOfExists(Key(probe))) return true;
    why = ErrorText(std::errc::no_such_file_or_directory);
    return false;
}

} // namespace tw
