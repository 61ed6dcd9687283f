/*
 * Works out a graphic's final opacity from its own colour and the groups over it, walking up to
 * the root on each call with nothing cached.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace tw {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

float Graphic::EffectiveAlpha() const {
    float a = color.a;
    for (const Transform* t = &transform(); t; t = t->parent())
        for (auto& c : t->gameObject().components())
            if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->enabled()) a *= g->alpha;
    return a;
}

void Graphic::Awake() { RectTransform::MarkPartsDirty(gameObject()); }
void Graphic::OnDestroy() { RectTransform::MarkPartsDirty(gameObject()); }

} // namespace tw
