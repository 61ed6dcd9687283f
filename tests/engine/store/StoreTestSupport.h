#pragma once
// Helpers for the store tests: a private temporary folder, file bytes, the store's log lines and a
// canonical text form of the store's entries (floats by bit pattern, so NaN and -0.0 compare).
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/Store.h"

namespace tw::test {

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tw-store-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const char* name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

// The store's log lines since the last Log::Clear, as "info: ..." / "warning: ...".
inline std::vector<std::string> StoreLog() {
    std::vector<std::string> lines;
    for (const auto& line : Log::Pending())
        if (line.text.rfind("store: ", 0) == 0)
            lines.push_back((line.level == LogLevel::Warning ? "warning: " : "info: ") + line.text);
    return lines;
}

inline std::string Describe(const StoreEntry& e) {
    char bits[16];
    switch (e.type) {
    case StoreType::Int: return e.key + "=int:" + std::to_string(e.i);
    case StoreType::Float:
        std::snprintf(bits, sizeof bits, "%08x", std::bit_cast<uint32_t>(e.f));
        return e.key + "=float:" + bits;
    case StoreType::String: return e.key + "=string:" + e.s;
    }
    return e.key + "=?";
}

inline std::vector<std::string> Describe(const std::vector<StoreEntry>& entries) {
    std::vector<std::string> out;
    for (const auto& e : entries) out.push_back(Describe(e));
    return out;
}

} // namespace tw::test
