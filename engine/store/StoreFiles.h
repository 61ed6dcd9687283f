#pragma once
// StoreFiles: file-level work on a store database and its companions, below SQLite: checking the
// -wal header before SQLite sees it, moving a damaged set aside, durable copies and renames.
//
//   std::string why = tw::StoreFiles::WalProblem(db);        // "" when the -wal is absent or sound
//   std::filesystem::path target; std::vector<std::filesystem::path> moved;
//   if (tw::StoreFiles::MoveAside(db, ".damaged-", target, moved, error)) ...  // db, -wal, -shm together
#include <filesystem>
#include <string>
#include <vector>

namespace tw {

class StoreFiles {
public:
    // PATH with "-wal" or "-shm" appended.
    static std::filesystem::path Wal(const std::filesystem::path& db);
    static std::filesystem::path Shm(const std::filesystem::path& db);

    // Why the -wal beside DB cannot belong to it (completes "prefs.sqlite ..."), or "" when there is
    // no -wal, an empty one, or one whose header is sound and matches DB's page size.
    static std::string WalProblem(const std::filesystem::path& db);

    // Renames whichever of DB, its -wal and its -shm exist to DB + TAG + n (+ "-wal", "-shm"), with
    // the lowest n for which none of the three names is taken. TARGET receives DB + TAG + n, MOVED
    // the new names of the files that were there.
    static bool MoveAside(const std::filesystem::path& db, const std::string& tag, std::filesystem::path& target,
                          std::vector<std::filesystem::path>& moved, std::string& error);

    // Copies FROM over TO and flushes TO to the disk.
    static bool CopyDurably(const std::filesystem::path& from, const std::filesystem::path& to,
                            std::string& error);
    // Renames FROM over TO atomically and flushes the folder entry.
    static bool RenameDurably(const std::filesystem::path& from, const std::filesystem::path& to,
                              std::string& error);
    static bool SyncFile(const std::filesystem::path& path);

    // Removes PATH with its -wal and -shm; only for the store's own temporary files.
    static void RemoveTemporary(const std::filesystem::path& path);

    static bool IsNonEmptyFile(const std::filesystem::path& path);
};

} // namespace tw
