#include "engine/store/StoreFiles.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <limits>

namespace tw {
namespace fs = std::filesystem;

namespace {

constexpr size_t kWalHeaderSize = 32;
// The low bit is left clear here: 0x377f0682 and 0x377f0683 are both accepted, and that bit
// selects the word order of the checksum.
constexpr uint32_t kWalMagic = 0x377f0682;
constexpr uint32_t kWalFormat = 3007000;

uint32_t BigEndian32(const unsigned char* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

uint32_t LittleEndian32(const unsigned char* p) {
    return uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | uint32_t(p[0]);
}

// The -wal header checksum: pairs of 32-bit words over the first 24 bytes, words read big-endian
// when the magic's low bit is set and little-endian otherwise.
bool WalChecksumMatches(const unsigned char* header, bool bigEndianWords) {
    // Both sums wrap modulo 2^32, and each depends on the other, so the two updates cannot be
    // swapped. With words 1, 2, 3, 4 the first pass gives s1 = 1, s2 = 3 and the second s1 = 7, s2
    // = 14.
    uint32_t s1 = 0, s2 = 0;
    for (size_t i = 0; i < 24; i += 8) {
        const uint32_t a = bigEndianWords ? BigEndian32(header + i) : LittleEndian32(header + i);
        const uint32_t b = bigEndianWords ? BigEndian32(header + i + 4) : LittleEndian32(header + i + 4);
        s1 += a + s2;
        s2 += b + s1;
    }
    // The stored sums are big-endian whichever order the summed words use.
    return s1 == BigEndian32(header + 24) && s2 == BigEndian32(header + 28);
}

template <size_t N>
bool ReadPrefix(const StoreFileSystem& files, const fs::path& path, std::array<unsigned char, N>& out) {
    std::string bytes;
    if (!files.Read(path, N, bytes) || bytes.size() != N) return false;
    std::memcpy(out.data(), bytes.data(), N);
    return true;
}

// Page size from a database header, or 0 when the file has no readable SQLite header.
uint32_t DatabasePageSize(const StoreFileSystem& files, const fs::path& db) {
    std::array<unsigned char, 100> header{};
    if (!ReadPrefix(files, db, header) || std::memcmp(header.data(), "SQLite format 3", 16) != 0) return 0;
    const uint32_t size = uint32_t(header[16]) << 8 | header[17];
    return size == 1 ? 65536 : size;
}

fs::path WithSuffix(const fs::path& path, const char* suffix) {
    fs::path out = path;
    // Appends to the file name itself; operator/= would add a path separator.
    out += suffix;
    return out;
}

} // namespace

fs::path StoreFiles::Wal(const fs::path& db) { return WithSuffix(db, "-wal"); }
fs::path StoreFiles::Shm(const fs::path& db) { return WithSuffix(db, "-shm"); }
fs::path StoreFiles::Journal(const fs::path& db) { return WithSuffix(db, "-journal"); }

bool StoreFiles::IsNonEmptyFile(const fs::path& path) const {
    const auto size = fs_->Size(path);
    return size && *size > 0;
}

bool StoreFiles::Exists(const fs::path& path) const { return fs_->KindOf(path) != StoreFileSystem::Kind::None; }

bool StoreFiles::IsNonFile(const fs::path& path) const { return fs_->KindOf(path) == StoreFileSystem::Kind::Other; }

std::string StoreFiles::CompanionProblem(const fs::path& db) const {
    const fs::path wal = Wal(db);
    if (IsNonFile(wal)) return "has a -wal that is not a file";
    if (IsNonFile(Shm(db))) return "has a -shm that is not a file";
    if (!IsNonEmptyFile(wal)) return {};
    if (!IsNonEmptyFile(db)) return "is missing or empty but has a -wal file";

    std::array<unsigned char, kWalHeaderSize> header{};
    if (!ReadPrefix(*fs_, wal, header)) return "has a damaged -wal file";
    const uint32_t magic = BigEndian32(header.data());
    if ((magic & ~1u) != kWalMagic || BigEndian32(header.data() + 4) != kWalFormat ||
        !WalChecksumMatches(header.data(), (magic & 1u) != 0))
        return "has a damaged -wal file";
    const uint32_t walPageSize = BigEndian32(header.data() + 8);
    const uint32_t dbPageSize = DatabasePageSize(*fs_, db);
    if (dbPageSize != 0 && walPageSize != dbPageSize) return "has a -wal file of another database";
    return {};
}

std::string StoreFiles::HeaderProblem(const fs::path& db) const {
    std::array<unsigned char, 100> h{};
    if (!ReadPrefix(*fs_, db, h) || std::memcmp(h.data(), "SQLite format 3", 16) != 0) return {};
    // The file format versions (1 rollback journal, 2 WAL), the schema format (1 to 4) and the text
    // encoding (1 UTF-8: the store never writes another).
    const auto field = [&h](size_t at) { return std::to_string(BigEndian32(h.data() + at)); };
    if (h[18] != 1 && h[18] != 2) return "has a damaged header (write version " + std::to_string(h[18]) + ")";
    if (h[19] != 1 && h[19] != 2) return "has a damaged header (read version " + std::to_string(h[19]) + ")";
    const uint32_t schemaFormat = BigEndian32(h.data() + 44);
    // Schema format 0 is a database that never had a table: a store killed while it was first made
    // (before it made its table in its first transaction). One page of nothing is simply new.
    const uint32_t pageSize = DatabasePageSize(*fs_, db);
    const auto size = fs_->Size(db);
    if (schemaFormat == 0 && BigEndian32(h.data() + 28) <= 1 && size && *size <= pageSize) return {};
    if (schemaFormat < 1 || schemaFormat > 4) return "has a damaged header (schema format " + field(44) + ")";
    if (BigEndian32(h.data() + 56) != 1) return "has a damaged header (text encoding " + field(56) + ")";
    return {};
}

bool StoreFiles::TakesWrites(const fs::path& probe, size_t bytes, std::string& why) const {
    return fs_->TakesWrites(probe, bytes, why);
}

bool StoreFiles::MoveAside(const fs::path& db, const std::string& tag, fs::path& target, std::vector<fs::path>& moved,
                           std::string& error) const {
    for (int n = 1;; ++n) {
        target = WithSuffix(db, (tag + std::to_string(n)).c_str());
        if (!Exists(target) && !Exists(Wal(target)) && !Exists(Shm(target))) break;
        if (n >= 100000) {
            error = "no free name to move it to";
            return false;
        }
    }
    // The database first: should the move stop half-way, a -wal left behind without its database
    // is itself recognised and moved aside at the next open.
    const std::pair<fs::path, fs::path> moves[] = {{db, target}, {Wal(db), Wal(target)}, {Shm(db), Shm(target)}};
    for (const auto& [from, to] : moves) {
        if (!Exists(from)) continue;
        if (!fs_->Rename(from, to, error)) return false;
        moved.push_back(to);
    }
    fs_->SyncFolderOf(db);
    return true;
}

bool StoreFiles::CopyDurably(const fs::path& from, const fs::path& to, std::string& error) const {
    if (!fs_->Copy(from, to, error)) return false;
    if (!SyncFile(to)) {
        error = "cannot flush the copy to the disk";
        return false;
    }
    return true;
}

bool StoreFiles::RenameDurably(const fs::path& from, const fs::path& to, std::string& error) const {
    if (!fs_->Rename(from, to, error)) return false;
    fs_->SyncFolderOf(to);
    return true;
}

bool StoreFiles::SyncFile(const fs::path& path) const { return fs_->SyncFile(path); }

void StoreFiles::Remove(const fs::path& path) const { fs_->Remove(path); }

void StoreFiles::RemoveTemporary(const fs::path& path) const {
    fs_->Remove(path);
    fs_->Remove(Wal(path));
    fs_->Remove(Shm(path));
    fs_->Remove(Journal(path)); // a file killed before it switched to WAL has a rollback journal
}

bool StoreFiles::SameBytes(const fs::path& a, const fs::path& b) const {
    constexpr size_t kAll = std::numeric_limits<size_t>::max();
    std::string x, y;
    return fs_->Read(a, kAll, x) && fs_->Read(b, kAll, y) && x == y;
}

bool StoreFiles::IsReadable(const fs::path& path) const { return fs_->IsReadable(path); }

} // namespace tw
