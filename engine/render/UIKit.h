#pragma once
// UIKit: paints the generated UI kit sprites (names in UISprites.h): rounded panels with a border
// and a soft shadow, glossy buttons with a lip, currency icons, slider and loading-bar parts, and
// white symbols. SpriteLibrary calls it on first use of a name.
#include "engine/render/SpriteLibrary.h"

#include <string_view>
#include <vector>

namespace tw {

class UIKit {
public:
    // Paints the named sprite; false for a name that is not in the kit.
    static bool Paint(std::string_view name, Sprite& out);
    static const std::vector<std::string>& Names();
};

} // namespace tw
