#pragma once
// StoreFiles: file-level work on a store database and its companions, below SQLite: checking the
// header and the -wal before SQLite sees them, moving a damaged set aside, durable copies and
// renames, and whether a folder takes writes at all. On the files of a StoreFileSystem (the disk's
// unless told).
//
//   const tw::StoreFiles files;                 // or StoreFiles files(memoryFileSystem)
//   std::string why = files.CompanionProblem(db);  // "" when the -wal is absent or sound
//   std::filesystem::path target; std::vector<std::filesystem::path> moved;
//   if (files.MoveAside(db, ".damaged-", target, moved, error)) ...  // db, -wal, -shm together
#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/StoreFileSystem.h"

namespace tw {

class StoreFiles {
public:
    explicit StoreFiles(StoreFileSystem& files = StoreFileSystem::Disk()) : fs_(&files) {}

    StoreFileSystem& FileSystem() const { return *fs_; }

    // PATH with "-wal" or "-shm" appended.
    static std::filesystem::path Wal(const std::filesystem::path& db);
    static std::filesystem::path Shm(const std::filesystem::path& db);
    static std::filesystem::path Journal(const std::filesystem::path& db);

    // Why the -wal or -shm beside DB cannot belong to it (completes "prefs.sqlite ..."), or "" when
    // each is absent or a plain file, and the -wal is empty or has a sound header that matches DB's
    // page size.
    std::string CompanionProblem(const std::filesystem::path& db) const;
    // Why DB's header does not describe a store this program writes (completes "prefs.sqlite ..."),
    // or "" when it does or when DB is too short or not SQLite at all (SQLite itself says so then).
    std::string HeaderProblem(const std::filesystem::path& db) const;

    // Whether the folder of PROBE takes a new file PROBE of BYTES bytes, flushed to the disk; WHY
    // says what refused it. The probe is removed again.
    bool TakesWrites(const std::filesystem::path& probe, size_t bytes, std::string& why) const;

    // Renames whichever of DB, its -wal and its -shm exist to DB + TAG + n (+ "-wal", "-shm"), with
    // the lowest n for which none of the three names is taken. TARGET receives DB + TAG + n, MOVED
    // the new names of the files that were there.
    bool MoveAside(const std::filesystem::path& db, const std::string& tag, std::filesystem::path& target,
                   std::vector<std::filesystem::path>& moved, std::string& error) const;

    // Copies FROM over TO and flushes TO to the disk.
    bool CopyDurably(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error) const;
    // Renames FROM over TO atomically and flushes the folder entry.
    bool RenameDurably(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error) const;
    bool SyncFile(const std::filesystem::path& path) const;

    // Removes PATH with every companion SQLite may have left beside it (-wal, -shm, -journal); only
    // for the store's own temporary files.
    void RemoveTemporary(const std::filesystem::path& path) const;
    void Remove(const std::filesystem::path& path) const;
    // Both files can be read and hold the same bytes.
    bool SameBytes(const std::filesystem::path& a, const std::filesystem::path& b) const;
    // PATH can be opened for reading.
    bool IsReadable(const std::filesystem::path& path) const;

    bool IsNonEmptyFile(const std::filesystem::path& path) const;
    // Something is there, whatever it is (a dangling link too).
    bool Exists(const std::filesystem::path& path) const;
    // Something is there that is not a plain file (or a link to one).
    bool IsNonFile(const std::filesystem::path& path) const;

private:
    StoreFileSystem* fs_;
};

} // namespace tw
