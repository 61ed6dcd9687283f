#pragma once
// SpriteFootprint: how far from its centre a sprite's picture can still be seen, level by level,
// so a particle can be drawn as a shape fitted round its visible texels instead of its whole quad
// (a soft dot leaves its corners and its faint rim empty: fragments that cost and change nothing).
//
// Radius(alpha, maxLevel) is a radius about the picture's centre, in texture coordinates, outside
// which no sample read from mip levels 0..maxLevel can have an alpha of `alpha` (0..255) or more,
// with bilinear filtering: each level's texels are taken at the most of the texels they cover (so
// any box or tent filter building that level stays under it), and a sample reads texels up to one
// texel away in each direction.
//
//   SpriteFootprint dot(TextureLibrary::Find("Particle")->image);
//   float r = dot.Radius(3, 0); // nothing past r reads an alpha of 3/255 or more at full size
#include "engine/render/PixelImage.h"

#include <vector>

namespace tw {

class SpriteFootprint {
public:
    explicit SpriteFootprint(const PixelImage& image);

    int levels() const { return levels_; }
    int texels() const { return texels_; } // across the picture's longer side
    // The highest alpha any sample from levels 0..maxLevel can read (0: the picture is empty).
    int MaxAlpha(int maxLevel) const;
    // Negative when no sample reaches `alpha`; alpha 0 or less: the whole quad.
    float Radius(int alpha, int maxLevel) const;

private:
    static constexpr int kAlphas = 256;
    int Level(int maxLevel) const;

    int levels_ = 1;
    int texels_ = 0;
    std::vector<float> radius_; // per level, per alpha: the largest over this level and the ones before
    std::vector<int> maxAlpha_; // per level, likewise
};

} // namespace tw
