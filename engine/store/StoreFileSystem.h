#pragma once
// StoreFileSystem: the file operations the store makes outside SQLite, and the SQLite VFS that
// reaches the same files. Disk() is the real one; StoreMemoryFileSystem keeps every file in memory
// (the store fuzzer), so that the store's own checks and SQLite see one set of files.
//
//   tw::Store store;                          // on the disk
//   tw::StoreMemoryFileSystem memory;
//   tw::Store inMemory(memory);               // the same store, every file in MEMORY
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tw {

class StoreFileSystem {
public:
    enum class Kind {
        None,  // nothing there (or it cannot be looked at)
        File,  // a plain file, or a link to one
        Other, // something else: a folder, a device, a dangling link
    };

    static StoreFileSystem& Disk();

    virtual ~StoreFileSystem() = default;

    virtual Kind KindOf(const std::filesystem::path& path) const = 0;
    // The size of a plain file; none for anything else.
    virtual std::optional<uintmax_t> Size(const std::filesystem::path& path) const = 0;
    virtual std::optional<std::filesystem::file_time_type> WriteTime(const std::filesystem::path& path) const = 0;
    // At most MAX bytes from the start of a plain file; false when it cannot be read.
    virtual bool Read(const std::filesystem::path& path, size_t max, std::string& out) const = 0;
    // PATH can be opened for reading.
    virtual bool IsReadable(const std::filesystem::path& path) const = 0;
    // The paths of what is in DIR, in no order.
    virtual std::vector<std::filesystem::path> List(const std::filesystem::path& dir) const = 0;

    virtual bool CreateFolders(const std::filesystem::path& dir, std::string& error) = 0;
    // Copies FROM over TO (replacing its bytes), unflushed.
    virtual bool Copy(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error) = 0;
    // Renames FROM over TO atomically, unflushed.
    virtual bool Rename(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error) = 0;
    // Removes a file (or an empty folder), when it is there.
    virtual void Remove(const std::filesystem::path& path) = 0;
    // Flushes a file's bytes, or the entries of PATH's folder, to the disk.
    virtual bool SyncFile(const std::filesystem::path& path) = 0;
    virtual bool SyncFolderOf(const std::filesystem::path& path) = 0;
    // Whether the folder of PROBE takes a new file PROBE of BYTES bytes, flushed to the disk; WHY
    // says what refused it. The probe is removed again.
    virtual bool TakesWrites(const std::filesystem::path& probe, size_t bytes, std::string& why) = 0;

    // The name of the SQLite VFS that reaches these files, or null for SQLite's default.
    virtual const char* SqliteVfs() const = 0;
};

} // namespace tw
