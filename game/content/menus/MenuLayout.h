#pragma once
// Layout helpers shared by the menu templates: controls held at a screen edge, so the home screen
// and the HUD keep their places on a tall phone and on a wide window alike.
#include "game/content/ui/Kit.h"

#include <glm/vec2.hpp>

namespace tw {

class GameObject;
class Text;

namespace menulayout {

inline constexpr glm::vec2 kTop = Kit::kTop;
inline constexpr glm::vec2 kBottom = Kit::kBottom;
inline constexpr glm::vec2 kLeft = Kit::kLeft;
inline constexpr glm::vec2 kRight = Kit::kRight;
inline constexpr glm::vec2 kBottomLeft = Kit::kBottomLeft;
inline constexpr glm::vec2 kBottomRight = Kit::kBottomRight;

// Kit::Pin for the capsule a Kit::Counter text sits in.
GameObject& PinCounter(Text& counterText, glm::vec2 anchor, glm::vec2 pos);

} // namespace menulayout
} // namespace tw
