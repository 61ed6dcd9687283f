#pragma once
// PixelImage: an RGBA8 picture in memory, rows from the top, straight (not premultiplied) alpha.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tw {

struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba; // width × height × 4

    uint8_t* at(int x, int y) { return &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4]; }
    const uint8_t* at(int x, int y) const { return &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4]; }
};

} // namespace tw
