#pragma once
// TextureLibrary: textures for materials and particles by name. The built-in ones are generated
// in code on first use; the game may register its own. Pointers stay valid for the process;
// `version` changes when a name's picture is replaced.
//   "White"    plain white
//   "Water"    tiling blue water with foam streaks along v (flows with the Water shader)
//   "Lava"     tiling molten rock with glowing cracks
//   "Particle" soft round dot (white; particles tint it)
//   "Sparkle"  four-pointed star (white)
#include "engine/render/PixelImage.h"

#include <string>
#include <string_view>

namespace tw {

struct Texture {
    PixelImage image;
    bool repeat = true; // wraps (tiling) rather than clamping at the edges
    uint64_t version = 0;
};

class TextureLibrary {
public:
    static const Texture* Find(std::string_view name); // null for an unknown name
    static void Register(const std::string& name, PixelImage image, bool repeat = true);
};

} // namespace tw
