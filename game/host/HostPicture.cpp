/*
 * Decodes PNG or JPEG bytes into tightly packed RGBA, checking in order of cost. Decode caps the
 * encoded size, has ReadHeader find the format and declared size without decoding, caps that size,
 * walks a PNG's chunks, and then lets SDL_image do the work. The parsers above it read raw bytes,
 * so each checks the remaining length before it reads. A refusal gives null and, when the caller
 * passed a string, the reason.
 */
#include "game/host/HostPicture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace tw {
namespace {
// Big-endian, as both formats store numbers: 00 00 04 38 is 1080. The casts come before the shifts
// because a byte of 0x80 or more shifted by 24 would overflow a signed int.
uint32_t Be32(const unsigned char* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}
uint32_t Be16(const unsigned char* p) { return uint32_t(p[0]) << 8 | p[1]; }

bool PngHeader(const unsigned char* p, size_t n, int& w, int& h) {
    static const unsigned char kSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 24 bytes reach just past the height: 8 of signature, 4 of chunk length, 4 of "IHDR", then
    // width at 16 and height at 20.
    if (n < 24 || std::memcmp(p, kSig, 8) != 0 || std::memcmp(p + 12, "IHDR", 4) != 0) return false;
    const uint32_t pw = Be32(p + 16), ph = Be32(p + 20);
    // Keeps the conversion to int from turning negative. Zero passes here and is refused by
    // Decode.
    if (pw > 0x7fffffffu || ph > 0x7fffffffu) return false;
    w = int(pw);
    h = int(ph);
    return true;
}

// Every chunk up to IEND lies inside the bytes. SDL_image's reader does not report a short read, so
// a chunk length running past the end has libpng skip through up to 2 GiB of nothing, for minutes.
bool PngChunksFit(const unsigned char* p, size_t n) {
    // Starts after the signature, so the caller must have matched the PNG header first; with n
    // under 8 the subtraction below would wrap.
    size_t i = 8;
    while (n - i >= 12) {
        const uint32_t len = Be32(p + i);
        // A chunk is 12 bytes (length, type, checksum) plus its data. With n = 100, IHDR at 8 has
        // 13 bytes, within the 80 left, and i becomes 33; a next chunk claiming 60 is refused, as
        // 55 remain. Subtracting keeps i at or below n.
        if (len > n - i - 12) return false;
        if (std::memcmp(p + i + 4, "IEND", 4) == 0) return true;
        i += 12 + size_t(len);
    }
    return false;
}

// Between C0 and CF, three markers are not frames: C4 holds Huffman tables, C8 is reserved and CC
// sets arithmetic coding. Reading a size from them would give nonsense.
bool IsStartOfFrame(unsigned char m) { return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC; }

// Walks the marker segments up to the first start-of-frame, which holds the size.
bool JpegHeader(const unsigned char* p, size_t n, int& w, int& h) {
    if (n < 4 || p[0] != 0xFF || p[1] != 0xD8) return false;
    size_t i = 2;
    while (i + 1 < n) {
        if (p[i] != 0xFF) return false;
        const unsigned char m = p[i + 1];
        if (m == 0xFF) { // fill byte
            // One byte only, as the second FF may be the prefix of the real marker: in FF FF C0
            // the marker is C0.
            ++i;
            continue;
        }
        i += 2;
        if (m == 0x01 || (m >= 0xD0 && m <= 0xD7)) continue;   // no length
        if (m == 0xD9 || m == 0xDA || i + 2 > n) return false; // end or scan before any frame
        const size_t len = Be16(p + i);
        // The length counts its own two bytes, so less than 2 is damage, and 0 would leave the
        // walk standing still.
        if (len < 2 || i + len > n) return false;
        if (IsStartOfFrame(m)) {
            // Length (2), precision (1), height (2) and width (2) make 7 bytes, with height before
            // width: after FF C0, the bytes 00 11 08 04 38 07 80 give 1920 wide and 1080 high.
            if (len < 7) return false;
            h = int(Be16(p + i + 3));
            w = int(Be16(p + i + 5));
            return true;
        }
        i += len;
    }
    return false;
}

bool Refuse(std::string* problem, std::string why) {
    if (problem) *problem = std::move(why);
    return false;
}
} // namespace

bool HostPicture::ReadHeader(std::string_view bytes, const char*& format, int& width, int& height) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    // The names set here are the type names SDL_image takes, and as literals they outlive the
    // call.
    if (PngHeader(p, bytes.size(), width, height)) {
        format = "PNG";
        return true;
    }
    if (JpegHeader(p, bytes.size(), width, height)) {
        format = "JPG";
        return true;
    }
    return false;
}

std::shared_ptr<const HostPicture> HostPicture::Decode(std::string_view bytes, std::string* problem) {
    if (bytes.size() > kMaxBytes) {
        Refuse(problem, "picture of " + std::to_string(bytes.size()) + " bytes is over the cap");
        return nullptr;
    }
    const char* format = nullptr;
    int w = 0, h = 0;
    if (!ReadHeader(bytes, format, w, h)) {
        Refuse(problem, "picture is neither PNG nor JPEG, or its header is damaged");
        return nullptr;
    }
    if (w < 1 || h < 1) {
        Refuse(problem, "picture declares " + std::to_string(w) + "x" + std::to_string(h) + ", an empty picture");
        return nullptr;
    }
    if (w > kMaxSide || h > kMaxSide) {
        const std::string cap = std::to_string(kMaxSide);
        Refuse(problem, "picture declares " + std::to_string(w) + "x" + std::to_string(h) + ", over the " + cap + "x" +
                            cap + " the game can show");
        return nullptr;
    }
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    if (std::strcmp(format, "PNG") == 0 && !PngChunksFit(p, bytes.size())) {
        Refuse(problem, "picture is a PNG cut short or with a chunk running past its end");
        return nullptr;
    }
    // The size cap above makes the cast to int fit. The stream reads the caller's bytes in place,
    // and the 1 below has SDL_image close it on success and on failure.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    SDL_Surface* decoded = rw ? IMG_LoadTyped_RW(rw, 1, format) : nullptr;
    if (!decoded) {
        Refuse(problem, std::string("picture cannot be decoded: ") + IMG_GetError());
        return nullptr;
    }
    // RGBA32 means the bytes lie in the order R, G, B, A on either endianness, whatever layout the
    // decoder chose.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    // The side cap was checked against the declared size, and the buffer and row copies below use
    // it too, so the decoded surface has to agree.
    if (!rgba || rgba->w != w || rgba->h != h) {
        if (rgba) SDL_FreeSurface(rgba);
        Refuse(problem, "picture decodes to another size than it declares");
        return nullptr;
    }
    auto pic = std::make_shared<HostPicture>();
    pic->width = w;
    pic->height = h;
    pic->rgba.resize(size_t(w) * size_t(h) * 4);
    const size_t row = size_t(w) * 4;
    // Row by row, because a surface's pitch may be wider than its pixels; one block copy would
    // carry the padding along and slant the picture.
    for (int y = 0; y < h; ++y)
        std::memcpy(pic->rgba.data() + size_t(y) * row,
                    static_cast<const unsigned char*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch), row);
    SDL_FreeSurface(rgba);
    return pic;
}

} // namespace tw
