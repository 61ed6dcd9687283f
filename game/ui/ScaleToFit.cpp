#include "game/ui/ScaleToFit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace tw {

namespace {
constexpr float kMinScale = 0.05f;
} // namespace

float ScaleToFit::FitScale(glm::vec2 box, glm::vec2 area, float maxScale) {
    if (box.x <= 0.0f || box.y <= 0.0f) return maxScale;
    const float s = std::min({maxScale, area.x / box.x, area.y / box.y});
    return std::max(s, kMinScale);
}

void ScaleToFit::Awake() { Fit(); }
void ScaleToFit::LateUpdate() { Fit(); }

// Measured from the screen's bottom edge (the panel's own rectangle pops and slides).
float ScaleToFit::Clearance() const {
    const RectTransform* other = keepAbove.get();
    if (!other || !other->gameObject().activeInHierarchy()) return 0.0f;
    const CanvasGroup* group = other->gameObject().GetComponentInParent<CanvasGroup>();
    if (group && group->enabled() && group->alpha <= 0.01f) return 0.0f;
    const Rect r = other->ScreenRect(); // pixels, y down
    if (r.height <= 0.0f || r.y >= float(Screen::height())) return 0.0f;
    const Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
    const float pixelsPerUnit = canvas ? canvas->scaleFactor() : 1.0f;
    return std::max(0.0f, (float(Screen::height()) - r.y) / pixelsPerUnit);
}

// The parent's rectangle as last laid out; before the first layout, the whole canvas.
void ScaleToFit::Fit() {
    RectTransform* rt = gameObject().GetComponent<RectTransform>();
    Transform* parent = transform().parent();
    if (!rt || !parent) return;
    glm::vec2 lo{0.0f}, size{0.0f};
    glm::vec4 in = insets;
    if (auto* prt = parent->gameObject().GetComponent<RectTransform>(); prt && prt->rect().width > 0.0f) {
        lo = prt->rect().min();
        size = prt->rect().size();
        in.y += Clearance();
    } else if (Canvas* canvas = parent->gameObject().GetComponentInParent<Canvas>()) {
        size = canvas->size();
        lo = -size * 0.5f;
    } else {
        return;
    }
    const glm::vec2 areaLo = lo + glm::vec2(in.x, in.y);
    const glm::vec2 area = glm::max(size - glm::vec2(in.x + in.z, in.y + in.w), glm::vec2(1.0f));
    const float s = FitScale(rt->sizeDelta(), area, maxScale);
    const glm::vec3 current = transform().localScale();
    if (current.x != s || current.y != s) transform().SetLocalScale({s, s, current.z});
    // The box is centred on its anchors (the parent's centre): place its pivot at the area's centre.
    const glm::vec2 centre = areaLo + area * 0.5f;
    const glm::vec2 parentCentre = lo + size * 0.5f;
    rt->SetAnchoredPosition(centre - parentCentre);
}

} // namespace tw
