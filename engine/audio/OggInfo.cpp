#include "engine/audio/OggInfo.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace tw {
namespace {
constexpr size_t kPageHeader = 27; // "OggS", version, type, granule (8), serial, sequence, CRC, segments

uint32_t U32(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint64_t U64(const unsigned char* p) { return uint64_t(U32(p)) | uint64_t(U32(p + 4)) << 32; }

std::optional<OggInfo> Fail(std::string* error, const char* why) {
    if (error) *error = why;
    return std::nullopt;
}
} // namespace

std::optional<OggInfo> OggInfo::Read(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Fail(error, "cannot be opened");
    const std::vector<unsigned char> b{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (b.size() < kPageHeader || std::memcmp(b.data(), "OggS", 4) != 0) return Fail(error, "is not an Ogg file");

    // The first page holds the identification header alone: type 1, "vorbis", version, channels, rate.
    const size_t segments = b[26];
    const size_t packet = kPageHeader + segments;
    if (b.size() < packet + 16 || b[packet] != 1 || std::memcmp(&b[packet + 1], "vorbis", 6) != 0)
        return Fail(error, "is not Ogg Vorbis");
    OggInfo info;
    info.channels = b[packet + 11];
    info.sampleRate = int(U32(&b[packet + 12]));
    if (info.channels <= 0 || info.sampleRate <= 0) return Fail(error, "has a bad Vorbis header");

    // The last page's granule position is the number of frames in the stream.
    for (size_t at = b.size() - kPageHeader + 1; at-- > 0;) {
        if (std::memcmp(&b[at], "OggS", 4) != 0) continue;
        const uint64_t granule = U64(&b[at + 6]);
        if (granule == ~uint64_t(0)) continue; // a page that ends no packet
        info.frames = granule;
        return info;
    }
    return Fail(error, "has no page with a position");
}

} // namespace tw
