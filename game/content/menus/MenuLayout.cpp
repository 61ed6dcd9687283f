/*
 * Moves a counter's whole capsule to a screen anchor by pinning the parent of its text.
 */
#include "game/content/menus/MenuLayout.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace tw::menulayout {

GameObject& PinCounter(Text& counterText, glm::vec2 anchor, glm::vec2 pos) {
    return Kit::Pin(counterText.gameObject().transform().parent()->gameObject(), anchor, pos);
}

} // namespace tw::menulayout
