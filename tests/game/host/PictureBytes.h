/*
 * Paints a small RGBA surface pixel by pixel, encodes it through an SDL_RWops into memory and
 * returns the bytes as a string, which is empty when the surface cannot be made or the encoder
 * fails.
 */
#pragma once
// Encoded pictures for the host tests, made with SDL2_image: the top row opaque red, the other
// rows blue at half alpha.
#include <SDL.h>
#include <SDL_image.h>

#include <string>
#include <vector>

namespace tw::test {

enum class PictureFormat { Png, Jpeg };

inline std::string EncodedPicture(int w, int h, PictureFormat format) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return {};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Rows start pitch bytes apart, and SDL may pad that beyond w * 4.
            auto* px = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
            const Uint8 rgba[4] = {Uint8(y == 0 ? 255 : 0), 0, Uint8(y == 0 ? 0 : 255), Uint8(y == 0 ? 255 : 128)};
            for (int i = 0; i < 4; ++i) px[i] = rgba[i];
        }
    // A memory RWops cannot grow, so the buffer must hold the whole encoding: 2x2 gets 4128 bytes.
    std::vector<char> buf(size_t(w) * size_t(h) * 8 + 4096);
    SDL_RWops* rw = SDL_RWFromMem(buf.data(), int(buf.size()));
    const int rc = format == PictureFormat::Png ? IMG_SavePNG_RW(s, rw, 0) : IMG_SaveJPG_RW(s, rw, 0, 90);
    // The write position is the encoded length, so it is read before the close.
    const Sint64 size = SDL_RWtell(rw);
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return rc == 0 && size > 0 ? std::string(buf.data(), size_t(size)) : std::string();
}

inline std::string PngBytes(int w, int h) { return EncodedPicture(w, h, PictureFormat::Png); }
inline std::string JpegBytes(int w, int h) { return EncodedPicture(w, h, PictureFormat::Jpeg); }

} // namespace tw::test
