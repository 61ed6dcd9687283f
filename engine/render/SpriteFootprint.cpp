#include "engine/render/SpriteFootprint.h"

#include <algorithm>
#include <cmath>

namespace tw {
namespace {

struct AlphaLevel {
    int width = 0, height = 0;
    std::vector<uint8_t> alpha;
    uint8_t at(int x, int y) const { return alpha[size_t(y) * size_t(width) + size_t(x)]; }
};

// The next mip level down, each texel the most of the texels it covers (an odd last row or column
// folds into the texel before it, as a filter of odd sizes reads it).
AlphaLevel Halve(const AlphaLevel& a) {
    AlphaLevel h;
    h.width = std::max(1, a.width / 2);
    h.height = std::max(1, a.height / 2);
    h.alpha.resize(size_t(h.width) * size_t(h.height));
    auto span = [](int i, int half, int full) {
        int lo = std::min(2 * i, full - 1), hi = std::min(2 * i + 1, full - 1);
        if (i == half - 1) hi = full - 1;
        return std::pair{lo, hi};
    };
    for (int y = 0; y < h.height; ++y) {
        auto [y0, y1] = span(y, h.height, a.height);
        for (int x = 0; x < h.width; ++x) {
            auto [x0, x1] = span(x, h.width, a.width);
            uint8_t m = 0;
            for (int yy = y0; yy <= y1; ++yy)
                for (int xx = x0; xx <= x1; ++xx) m = std::max(m, a.at(xx, yy));
            h.alpha[size_t(y) * size_t(h.width) + size_t(x)] = m;
        }
    }
    return h;
}

} // namespace

SpriteFootprint::SpriteFootprint(const PixelImage& image) {
    AlphaLevel level;
    level.width = std::max(image.width, 0);
    level.height = std::max(image.height, 0);
    if (level.width == 0 || level.height == 0 || image.rgba.size() < size_t(level.width) * size_t(level.height) * 4) {
        // Nothing to read: an empty picture shows nowhere.
        radius_.assign(kAlphas, -1.0f);
        maxAlpha_.assign(1, 0);
        return;
    }
    level.alpha.resize(size_t(level.width) * size_t(level.height));
    for (size_t i = 0; i < level.alpha.size(); ++i) level.alpha[i] = image.rgba[i * 4 + 3];
    texels_ = std::max(level.width, level.height);
    levels_ = 1;
    for (int w = level.width, h = level.height; w > 1 || h > 1; w = std::max(1, w / 2), h = std::max(1, h / 2))
        ++levels_;

    radius_.assign(size_t(levels_) * kAlphas, -1.0f);
    maxAlpha_.assign(size_t(levels_), 0);
    for (int n = 0; n < levels_; ++n) {
        float* r = &radius_[size_t(n) * kAlphas];
        if (n > 0) {
            level = Halve(level);
            std::copy_n(r - kAlphas, kAlphas, r);
            maxAlpha_[size_t(n)] = maxAlpha_[size_t(n) - 1];
        }
        const float du = 1.0f / float(level.width), dv = 1.0f / float(level.height);
        const float reach = std::sqrt(du * du + dv * dv); // a bilinear sample reads one texel round it
        for (int y = 0; y < level.height; ++y)
            for (int x = 0; x < level.width; ++x) {
                const int a = level.at(x, y);
                const float d = std::hypot((float(x) + 0.5f) * du - 0.5f, (float(y) + 0.5f) * dv - 0.5f) + reach;
                r[a] = std::max(r[a], d);
                maxAlpha_[size_t(n)] = std::max(maxAlpha_[size_t(n)], a);
            }
        for (int a = kAlphas - 2; a >= 0; --a) r[a] = std::max(r[a], r[a + 1]); // alpha a or more
    }
}

int SpriteFootprint::Level(int maxLevel) const { return std::clamp(maxLevel, 0, levels_ - 1); }

int SpriteFootprint::MaxAlpha(int maxLevel) const { return maxAlpha_[size_t(Level(maxLevel))]; }

float SpriteFootprint::Radius(int alpha, int maxLevel) const {
    if (alpha >= kAlphas) return -1.0f;
    if (alpha <= 0) return 1.0f; // past every corner of the unit square
    return radius_[size_t(Level(maxLevel)) * kAlphas + size_t(alpha)];
}

} // namespace tw
