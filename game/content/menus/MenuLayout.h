#pragma once
// Layout helpers shared by the menu templates: controls held at a screen edge, so the home screen
// and the HUD keep their places on a tall phone and on a wide window alike.
#include <glm/vec2.hpp>

namespace tw {

class GameObject;
class Text;

namespace menulayout {

inline constexpr glm::vec2 kTop{0.5f, 1.0f};
inline constexpr glm::vec2 kBottom{0.5f, 0.0f};
inline constexpr glm::vec2 kLeft{0.0f, 0.5f};
inline constexpr glm::vec2 kRight{1.0f, 0.5f};
inline constexpr glm::vec2 kBottomLeft{0.0f, 0.0f};
inline constexpr glm::vec2 kBottomRight{1.0f, 0.0f};

// Holds `go` at `pos` from the point `anchor` of its parent (the screen), keeping its size.
GameObject& Pin(GameObject& go, glm::vec2 anchor, glm::vec2 pos);
// The same for the capsule a Kit::Counter text sits in.
GameObject& PinCounter(Text& counterText, glm::vec2 anchor, glm::vec2 pos);

} // namespace menulayout
} // namespace tw
