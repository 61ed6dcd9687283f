/*
 * Answers whether some enabled group at or above an object refuses input or lets the pointer
 * through, by walking from the object up to the root on each call.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace tw {

namespace {
// The predicate is part of the search: a nearer group that permits input does not end the walk, so
// it cannot override a refusing ancestor.
template <class Pred>
CanvasGroup* FirstGroup(const GameObject& go, Pred pred) {
    for (const Transform* t = &go.transform(); t; t = t->parent())
        for (auto& c : t->gameObject().components())
            if (auto* g = dynamic_cast<CanvasGroup*>(c.get()); g && g->enabled() && pred(*g)) return g;
    return nullptr;
}
} // namespace

CanvasGroup* CanvasGroup::FirstNotInteractable(const GameObject& go) {
    return FirstGroup(go, [](const CanvasGroup& g) { return !g.interactable; });
}

CanvasGroup* CanvasGroup::FirstNotBlocking(const GameObject& go) {
    return FirstGroup(go, [](const CanvasGroup& g) { return !g.blocksRaycasts; });
}

void CanvasGroup::Awake() { RectTransform::MarkPartsDirty(gameObject()); }
void CanvasGroup::OnDestroy() { RectTransform::MarkPartsDirty(gameObject()); }

} // namespace tw
