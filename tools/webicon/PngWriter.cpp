/*
 * Assembles a PNG in memory and writes it out. Write lays the pixels out as rows, Stored wraps
 * them in a zlib stream without compressing, and Chunk frames each part with its length and
 * checksum. PNG and zlib both want big-endian numbers, hence Be32, while deflate's own block
 * lengths are little-endian.
 */
#include "tools/webicon/PngWriter.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <vector>

namespace tw::webicon {
namespace {

// Returns the running value without the final inversion, which Chunk applies. The table is built
// once, on the first call.
uint32_t Crc(const uint8_t* data, size_t n, uint32_t crc = 0xFFFFFFFFu) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    for (size_t i = 0; i < n; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return crc;
}

void Be32(std::vector<uint8_t>& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(uint8_t(v >> s));
}

void Chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& body) {
    Be32(out, uint32_t(body.size()));
    // Taken after the length, because the checksum covers the type and body but not the length.
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    Be32(out, Crc(&out[start], out.size() - start) ^ 0xFFFFFFFFu);
}

// A zlib stream of stored deflate blocks (at most 65535 bytes each) with its Adler-32.
std::vector<uint8_t> Stored(const std::vector<uint8_t>& raw) {
    std::vector<uint8_t> z{0x78, 0x01};
    size_t at = 0;
    // The body runs at least once, so empty input still gets its final block. A 512 x 512 icon has
    // 1049088 raw bytes: 16 full blocks and a last one of 528.
    do {
        const size_t n = std::min<size_t>(65535, raw.size() - at);
        // 1 marks the last block; the type bits stay 0, meaning stored.
        z.push_back(at + n == raw.size() ? 1 : 0);
        z.push_back(uint8_t(n));
        z.push_back(uint8_t(n >> 8));
        // The length is repeated inverted, as the format demands.
        z.push_back(uint8_t(~n));
        z.push_back(uint8_t(~n >> 8));
        z.insert(z.end(), raw.begin() + long(at), raw.begin() + long(at + n));
        at += n;
    } while (at < raw.size());
    uint32_t a = 1, b = 0;
    for (uint8_t c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    // Both sums stay below 65521, so each fits its 16-bit half.
    Be32(z, (b << 16) | a);
    return z;
}

} // namespace

bool PngWriter::Write(const std::string& path, const PixelImage& image, std::string& error) {
    std::vector<uint8_t> raw;
    raw.reserve(size_t(image.height) * (size_t(image.width) * 4 + 1));
    for (int y = 0; y < image.height; ++y) {
        raw.push_back(0); // no filter
        raw.insert(raw.end(), image.at(0, y), image.at(0, y) + size_t(image.width) * 4);
    }
    std::vector<uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    Be32(header, uint32_t(image.width));
    Be32(header, uint32_t(image.height));
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8 bits, RGBA, deflate, no filter, no interlace
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", Stored(raw));
    Chunk(png, "IEND", {});
    std::ofstream out(path, std::ios::binary);
    // Flushing here brings out errors in buffered bytes before success is reported.
    if (!out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size())) || !out.flush()) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

} // namespace tw::webicon
