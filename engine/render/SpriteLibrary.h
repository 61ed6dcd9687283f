#pragma once
// SpriteLibrary: the UI's pictures by name. The UI kit's sprites (UISprites.h) are painted on first
// use; the game may register more (a picture the host sent). A returned pointer stays valid for
// the life of the process; `version` changes when the picture under a name is replaced, so the GPU
// copy is refreshed.
//
//   const tw::Sprite* s = tw::SpriteLibrary::Find(tw::sprites::Panel);   // null for unknown names
//   tw::SpriteLibrary::Register("avatar", std::move(picture));
#include "engine/render/PixelImage.h"

#include <glm/vec4.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

struct Sprite {
    PixelImage image;
    glm::vec4 border{0.0f}; // nine-slice insets in pixels: left, bottom, right, top
    uint64_t version = 0;
};

class SpriteLibrary {
public:
    static const Sprite* Find(std::string_view name);
    static void Register(const std::string& name, PixelImage image, glm::vec4 border = glm::vec4(0.0f));
    // Every name of the generated kit.
    static const std::vector<std::string>& KitNames();
};

} // namespace tw
