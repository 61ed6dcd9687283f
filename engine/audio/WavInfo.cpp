/*
 * Finds a WAV file's format and sample byte count by stepping from chunk header to chunk header,
 * without loading the samples. Read checks the 12-byte RIFF/WAVE header, takes the fields it needs
 * from the format chunk and returns at the first data chunk, skipping other chunks by their stored
 * size. The format has to come before the data. Failures go through Fail, which returns an empty
 * result and stores the reason if the caller passed a string.
 */
#include "engine/audio/WavInfo.h"

#include <algorithm>
#include <cstring>
#include <fstream>

namespace tw {
namespace {
// Builds the value lowest byte first, whatever the host's byte order: 44 AC 00 00 (hex) gives
// 0xAC44, which is 44100.
uint32_t U32(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t U16(const unsigned char* p) { return uint16_t(p[0] | p[1] << 8); }

std::optional<WavInfo> Fail(std::string* error, const char* why) {
    if (error) *error = why;
    return std::nullopt;
}
} // namespace

std::optional<WavInfo> WavInfo::Read(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Fail(error, "cannot be opened");
    in.seekg(0, std::ios::end);
    const uint64_t fileSize = uint64_t(in.tellg());
    in.seekg(0);

    unsigned char riff[12];
    if (!in.read(reinterpret_cast<char*>(riff), 12) || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0)
        return Fail(error, "is not a RIFF/WAVE file");

    WavInfo info;
    bool haveFormat = false;
    uint64_t pos = 12;
    unsigned char header[8];
    while (pos + 8 <= fileSize && in.seekg(std::streamoff(pos)) && in.read(reinterpret_cast<char*>(header), 8)) {
        const uint64_t size = U32(header + 4);
        const uint64_t body = pos + 8;
        if (std::memcmp(header, "fmt ", 4) == 0) {
            unsigned char fmt[16];
            if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) return Fail(error, "has a short format chunk");
            const uint16_t tag = U16(fmt);
            if (tag != 1 && tag != 3 && tag != 0xFFFE) return Fail(error, "is compressed (not PCM or float)");
            info.channels = U16(fmt + 2);
            info.sampleRate = int(U32(fmt + 4));
            info.blockAlign = U16(fmt + 12);
            info.bitsPerSample = U16(fmt + 14);
            if (info.channels <= 0 || info.sampleRate <= 0 || info.blockAlign <= 0)
                return Fail(error, "has an invalid format chunk");
            haveFormat = true;
        } else if (std::memcmp(header, "data", 4) == 0) {
            if (!haveFormat) return Fail(error, "has its data before its format");
            // The loop condition ensures body <= fileSize, so the subtraction cannot wrap.
            info.dataBytes = std::min(size, fileSize - body); // a truncated file plays what it has
            return info;
        }
        // Chunks are padded to an even length: a 5-byte chunk at 12 has its body at 20 and the
        // next header at 26.
        pos = body + size + (size & 1);
    }
    return Fail(error, haveFormat ? "has no data chunk" : "has no format chunk");
}

} // namespace tw
