/*
 * Answers the store's file questions from the real disk, through std::filesystem and plain POSIX
 * descriptors. The error_code overloads turn a failure into None, nullopt or false, with a message
 * where the caller passed a string for one. Copy and Rename leave their result unflushed, so a
 * caller that needs it to last goes on to SyncFile or SyncFolderOf, which both end in SyncPath.
 */
#include "engine/store/StoreDiskFileSystem.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include <fcntl.h>
#include <unistd.h>

namespace tw {
namespace fs = std::filesystem;

namespace {

// fsync takes a descriptor opened for reading, so a folder, which cannot be opened for writing, is
// flushed the same way as a file.
bool SyncPath(const fs::path& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

} // namespace

StoreFileSystem& StoreFileSystem::Disk() {
    static StoreDiskFileSystem disk;
    return disk;
}

StoreFileSystem::Kind StoreDiskFileSystem::KindOf(const fs::path& path) const {
    std::error_code ec;
    // symlink_status looks at the link itself, so a dangling link is not taken for nothing; the
    // test below follows it, finds no plain file and gives Other.
    const fs::file_type type = fs::symlink_status(path, ec).type();
    if (ec || type == fs::file_type::not_found) return Kind::None;
    return fs::is_regular_file(path, ec) ? Kind::File : Kind::Other;
}

std::optional<uintmax_t> StoreDiskFileSystem::Size(const fs::path& path) const {
    std::error_code ec;
    const uintmax_t size = fs::file_size(path, ec);
    if (ec) return std::nullopt;
    return size;
}

std::optional<fs::file_time_type> StoreDiskFileSystem::WriteTime(const fs::path& path) const {
    std::error_code ec;
    const fs::file_time_type time = fs::last_write_time(path, ec);
    if (ec) return std::nullopt;
    return time;
}

bool StoreDiskFileSystem::Read(const fs::path& path, size_t max, std::string& out) const {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.clear();
    char block[4096];
    while (out.size() < max) {
        in.read(block, std::streamsize(std::min(sizeof block, max - out.size())));
        out.append(block, size_t(in.gcount()));
        // A short file ends here with eof set and still succeeds: asked for 32 bytes of a 10-byte
        // file, OUT holds 10, so callers compare the size themselves.
        if (!in) return in.eof();
    }
    return true;
}

bool StoreDiskFileSystem::IsReadable(const fs::path& path) const {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

std::vector<fs::path> StoreDiskFileSystem::List(const fs::path& dir) const {
    std::vector<fs::path> out;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) out.push_back(entry.path());
    return out;
}

bool StoreDiskFileSystem::CreateFolders(const fs::path& dir, std::string& error) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) error = ec.message();
    return !ec;
}

bool StoreDiskFileSystem::Copy(const fs::path& from, const fs::path& to, std::string& error) {
    std::error_code ec;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    if (ec) error = ec.message();
    return !ec;
}

bool StoreDiskFileSystem::Rename(const fs::path& from, const fs::path& to, std::string& error) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec) error = ec.message();
    return !ec;
}

void StoreDiskFileSystem::Remove(const fs::path& path) {
    std::error_code ec;
    fs::remove(path, ec);
}

bool StoreDiskFileSystem::SyncFile(const fs::path& path) { return SyncPath(path, O_RDONLY); }

bool StoreDiskFileSystem::SyncFolderOf(const fs::path& path) {
    // A bare file name has an empty parent path, which open would refuse; its folder is the
    // current one.
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    return SyncPath(folder, O_RDONLY | O_DIRECTORY);
}

bool StoreDiskFileSystem::TakesWrites(const fs::path& probe, size_t bytes, std::string& why) {
    // O_TRUNC empties a file already called PROBE and the unlink below removes it, so PROBE must
    // be a name nothing else uses.
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    const std::vector<char> block(64 * 1024, '\0');
    bool ok = true;
    for (size_t left = bytes; ok && left > 0;) {
        const size_t n = std::min(left, block.size());
        // A partial write sets no errno; clearing it first lets the message below tell that case
        // from a reported error.
        errno = 0;
        ok = ::write(fd, block.data(), n) == ssize_t(n);
        left -= n;
    }
    // A full disk may show only when the bytes are flushed, so successful writes are not yet an
    // answer.
    if (ok) ok = ::fsync(fd) == 0;
    if (!ok) why = errno != 0 ? std::strerror(errno) : "the disk took only part of a write";
    ::close(fd);
    ::unlink(probe.c_str());
    return ok;
}

} // namespace tw
