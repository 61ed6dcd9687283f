/*
 * Places a control relative to one point of its parent; PinCounter first steps from a counter's
 * text up to its capsule.
 */
#include "game/content/menus/MenuLayout.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace tw::menulayout {

GameObject& Pin(GameObject& go, glm::vec2 anchor, glm::vec2 pos) {
    auto* rt = go.GetComponent<RectTransform>();
    // Read before the anchors change and written back afterwards, so moving the anchors cannot
    // alter the control's size. The object must already have a RectTransform.
    const glm::vec2 size = rt->sizeDelta();
    rt->SetAnchors(anchor, anchor);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return go;
}

GameObject& PinCounter(Text& counterText, glm::vec2 anchor, glm::vec2 pos) {
    return Pin(counterText.gameObject().transform().parent()->gameObject(), anchor, pos);
}

} // namespace tw::menulayout
