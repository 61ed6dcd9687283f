#pragma once
// AnimatorUi: how an animator writes the UI properties it can key (kept apart so the animator's
// own code needs no UI headers).
#include <glm/vec2.hpp>

namespace tw {

class GameObject;

class AnimatorUi {
public:
    // The object's CanvasGroup alpha (a group is added when the object has none).
    static void SetAlpha(GameObject& go, float alpha);
    // The object's RectTransform anchored position; nothing when it has none.
    static void SetAnchoredPosition(GameObject& go, glm::vec2 position);
};

} // namespace tw
