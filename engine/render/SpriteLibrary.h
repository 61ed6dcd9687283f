#pragma once
// SpriteLibrary: the UI's pictures by name. The UI kit's sprites (UISprites.h) are painted on first
// use; the game may register more: a picture as it is (one the host sent), or a picture with the
// painter that made it. A returned pointer stays valid for the life of the process; `version` changes
// when the picture under a name is replaced, so the GPU copy is refreshed.
//
// Once the GPU holds a copy, a renderer may let go of the pixels of a sprite that can be painted
// again (the kit's, a painter's); `Pixels` paints them again when they are needed once more. A
// picture registered as it is keeps its pixels. The size and border always stay.
//
//   const tw::Sprite* s = tw::SpriteLibrary::Find(tw::sprites::Panel);   // null for unknown names
//   tw::SpriteLibrary::Register("avatar", std::move(picture));
//   tw::SpriteLibrary::RegisterPainter("backdrop", PaintBackdrop);
//   tw::SpriteLibrary::RegisterPainter("backdrop", PaintBackdrop, 960, 600);   // painted when first drawn
#include "engine/render/PixelImage.h"

#include <functional>
#include <glm/vec4.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

struct Sprite {
    PixelImage image;       // width and height always; rgba empty while let go (see SpriteLibrary::Pixels)
    glm::vec4 border{0.0f}; // nine-slice insets in pixels: left, bottom, right, top
    uint64_t version = 0;
    std::function<PixelImage()> paint; // paints the picture again; empty for one registered as it is
};

class SpriteLibrary {
public:
    static const Sprite* Find(std::string_view name);
    // True when NAME is registered or is the kit's (without painting it).
    static bool Has(std::string_view name);
    static void Register(const std::string& name, PixelImage image, glm::vec4 border = glm::vec4(0.0f));
    // Registers what PAINT paints now; its pixels can be let go and painted again.
    static void RegisterPainter(const std::string& name, std::function<PixelImage()> paint,
                                glm::vec4 border = glm::vec4(0.0f));
    // The same for a painter of a WIDTH x HEIGHT picture, which paints only once its pixels are
    // first needed (a start screen's picture: not before the first frame is on the screen).
    static void RegisterPainter(const std::string& name, std::function<PixelImage()> paint, int width, int height,
                                glm::vec4 border = glm::vec4(0.0f));
    // The sprite's pixels, painted again if they were let go; null for an unknown name.
    static const PixelImage* Pixels(std::string_view name);
    // Frees the pixels of a sprite that can be painted again; keeps any other sprite's.
    static void LetGoPixels(std::string_view name);
    // Every name of the generated kit.
    static const std::vector<std::string>& KitNames();
};

} // namespace tw
