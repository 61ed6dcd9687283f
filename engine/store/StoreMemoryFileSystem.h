#pragma once
// StoreMemoryFileSystem: a store's files kept in memory, with an SQLite VFS of its own (registered
// under a name of its own for as long as it lives) that reads and writes the same files, with the
// -wal, the -shm and the locks SQLite's own VFS would make. Nothing reaches the disk, which makes
// it fast enough to open a store thousands of times a second (the store fuzzer). Not thread-safe.
//
//   tw::StoreMemoryFileSystem memory;
//   memory.Write("/data/prefs.sqlite", bytes);    // a file as it would be on the disk
//   tw::Store store(memory);
//   store.Open("/data");
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/store/StoreFileSystem.h"

struct sqlite3_vfs;

namespace tw {

class StoreMemoryFileSystem : public StoreFileSystem {
public:
    // A file's bytes and locks, shared by its name and the connections that have it open.
    struct Node;

    StoreMemoryFileSystem();
    ~StoreMemoryFileSystem() override; // no SQLite connection may still use it
    StoreMemoryFileSystem(const StoreMemoryFileSystem&) = delete;
    StoreMemoryFileSystem& operator=(const StoreMemoryFileSystem&) = delete;

    // Puts BYTES at PATH, making its folders.
    void Write(const std::filesystem::path& path, std::string_view bytes);

    Kind KindOf(const std::filesystem::path& path) const override;
    std::optional<uintmax_t> Size(const std::filesystem::path& path) const override;
    std::optional<std::filesystem::file_time_type> WriteTime(const std::filesystem::path& path) const override;
    bool Read(const std::filesystem::path& path, size_t max, std::string& out) const override;
    bool IsReadable(const std::filesystem::path& path) const override;
    std::vector<std::filesystem::path> List(const std::filesystem::path& dir) const override;

    bool CreateFolders(const std::filesystem::path& dir, std::string& error) override;
    bool Copy(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error) override;
    bool Rename(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error) override;
    void Remove(const std::filesystem::path& path) override;
    bool SyncFile(const std::filesystem::path& path) override;
    bool SyncFolderOf(const std::filesystem::path& path) override;
    bool TakesWrites(const std::filesystem::path& probe, size_t bytes, std::string& why) override;

    const char* SqliteVfs() const override { return vfsName_.c_str(); }

private:
    friend struct StoreMemoryVfs;

    static std::string Key(const std::filesystem::path& path);
    std::shared_ptr<Node> Find(const std::string& key) const;
    bool FolderOfExists(const std::string& key) const;
    void Touch(Node& node);

    std::map<std::string, std::shared_ptr<Node>> files_;
    std::set<std::string> folders_;
    int64_t clock_ = 0; // write times: one tick per write
    std::string vfsName_;
    std::unique_ptr<sqlite3_vfs> vfs_;
};

} // namespace tw
