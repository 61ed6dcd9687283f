/*
 * Declares the disk side of StoreFileSystem as a class without fields, so the shared instance
 * carries nothing from one call to the next. The const methods only look; the others change the
 * disk or flush it, and those with an ERROR or WHY argument explain a failure there.
 */
#pragma once
// StoreDiskFileSystem: the store's files on the disk (std::filesystem and POSIX calls), with
// SQLite's default VFS. StoreFileSystem::Disk() is the one instance.
#include "engine/store/StoreFileSystem.h"

namespace tw {

class StoreDiskFileSystem : public StoreFileSystem {
public:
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
    // PATH names the entry, not the folder: what gets flushed is the folder that holds it, as a
    // rename needs to last.
    bool SyncFolderOf(const std::filesystem::path& path) override;
    bool TakesWrites(const std::filesystem::path& probe, size_t bytes, std::string& why) override;

    const char* SqliteVfs() const override { return nullptr; }
};

} // namespace tw
