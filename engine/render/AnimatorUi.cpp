/*
 * Looks the UI component up on each write and caches nothing; only the alpha path adds a component
 * when the object has none.
 */
#include "engine/render/AnimatorUi.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace tw {

void AnimatorUi::SetAlpha(GameObject& go, float alpha) {
    auto* group = go.GetComponent<CanvasGroup>();
    if (!group) group = &go.AddComponent<CanvasGroup>();
    group->alpha = alpha;
}

void AnimatorUi::SetAnchoredPosition(GameObject& go, glm::vec2 position) {
    if (auto* rt = go.GetComponent<RectTransform>()) rt->SetAnchoredPosition(position);
}

} // namespace tw
