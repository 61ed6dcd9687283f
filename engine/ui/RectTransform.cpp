/*
 * Turns anchors and offsets into a local rectangle and a Transform position, and maps that
 * rectangle to and from the screen. placed_ remembers the position last accounted for, so a
 * difference from the Transform is a move made from outside, which LayoutIn folds into the
 * offsets. The screen methods read the current world matrix but the rect_ of the last layout.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"

#include <cmath>

namespace tw {

glm::vec2 RectTransform::PendingMove() const { return glm::vec2(transform().localPosition()) - placed_; }

glm::vec2 RectTransform::anchoredPosition() const { return offsetMin + pivot * sizeDelta() + PendingMove(); }

void RectTransform::SetAnchoredPosition(glm::vec2 p) {
    glm::vec2 d = p - anchoredPosition();
    if (d == glm::vec2(0.0f)) return;
    offsetMin += d;
    offsetMax += d;
    // The Transform and placed_ advance by the same amount, leaving any pending move as it was.
    // Without the step in placed_, the next layout would take d for an outside move and add it
    // twice.
    glm::vec3 lp = transform().localPosition();
    transform().SetLocalPosition({lp.x + d.x, lp.y + d.y, lp.z});
    placed_ += d;
}

void RectTransform::SetSizeDelta(glm::vec2 size) {
    // PendingMove is left out on purpose: LayoutIn still has to add it, and it would count double
    // here.
    glm::vec2 ap = offsetMin + pivot * sizeDelta();
    offsetMin = ap - size * pivot;
    offsetMax = offsetMin + size;
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    anchorMin = min;
    anchorMax = max;
}

void RectTransform::Stretch() {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    offsetMin = offsetMax = {0.0f, 0.0f};
}

void RectTransform::LayoutIn(const Rect& parent) {
    glm::vec2 d = PendingMove();
    // Must come before the corners are computed, or the position written below would undo the
    // move.
    if (d != glm::vec2(0.0f)) {
        offsetMin += d;
        offsetMax += d;
    }
    // The parent's rectangle is relative to its own pivot, and so is the result. In a centred
    // 800x600 parent, {-400, -300, 800, 600}, a stretch inset by 20 gives lo (-380, -280), hi
    // (380, 280) and a pivot at (0, 0).
    glm::vec2 lo = parent.min() + anchorMin * parent.size() + offsetMin;
    glm::vec2 hi = parent.min() + anchorMax * parent.size() + offsetMax;
    glm::vec2 size = hi - lo;
    glm::vec2 at = lo + pivot * size;
    rect_ = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    glm::vec3 lp = transform().localPosition();
    if (lp.x != at.x || lp.y != at.y) transform().SetLocalPosition({at.x, at.y, lp.z});
    placed_ = at;
}

void RectTransform::SetCanvasRect(const Rect& r) {
    rect_ = r;
    // Adopts the present position as the baseline, so it doesn't read as a pending move.
    placed_ = glm::vec2(transform().localPosition());
}

glm::mat3 RectTransform::LocalToScreen() const {
    const glm::mat4& m = transform().localToWorldMatrix();
    float h = float(Screen::height());
    // glm indexes by column, then row. The y row is negated and the height added to flip the axis:
    // at height 1080, world y 1000 becomes 80.
    return glm::mat3(glm::vec3(m[0][0], -m[0][1], 0.0f), glm::vec3(m[1][0], -m[1][1], 0.0f),
                     glm::vec3(m[3][0], h - m[3][1], 1.0f));
}

Rect RectTransform::ScreenRect() const {
    glm::mat3 m = LocalToScreen();
    glm::vec2 lo{INFINITY}, hi{-INFINITY};
    // All four corners are needed, since a rotation can make any of them the outermost: a 100x100
    // square turned by 45 degrees is about 141 wide.
    for (glm::vec2 c : {rect_.min(), glm::vec2(rect_.x, rect_.y + rect_.height), rect_.max(),
                        glm::vec2(rect_.x + rect_.width, rect_.y)}) {
        glm::vec2 s = glm::vec2(m * glm::vec3(c, 1.0f));
        lo = glm::min(lo, s);
        hi = glm::max(hi, s);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool RectTransform::ScreenToLocal(glm::vec2 screen, glm::vec2* local) const {
    glm::mat3 m = LocalToScreen();
    float det = m[0][0] * m[1][1] - m[1][0] * m[0][1];
    // Tests the matrix, not rect_: a scale of 0 on either axis can't be inverted. *local is then
    // left unwritten.
    if (std::abs(det) < 1e-12f) return false;
    glm::vec2 p = screen - glm::vec2(m[2]);
    *local = {(m[1][1] * p.x - m[1][0] * p.y) / det, (-m[0][1] * p.x + m[0][0] * p.y) / det};
    return true;
}

const UIParts& RectTransform::parts() const {
    const auto& comps = gameObject().components();
    // The count notices a component added or removed without a MarkPartsDirty call; swapping one
    // for another keeps the count and needs that call. The first component of each kind wins.
    if (!partsDirty_ && partsCount_ == comps.size()) return parts_;
    parts_ = {};
    for (auto& c : comps) {
        Component* p = c.get();
        if (!parts_.graphic) parts_.graphic = dynamic_cast<Graphic*>(p);
        if (!parts_.group) parts_.group = dynamic_cast<CanvasGroup*>(p);
        if (!parts_.button) parts_.button = dynamic_cast<Button*>(p);
        if (!parts_.slider) parts_.slider = dynamic_cast<Slider*>(p);
        if (!parts_.canvas) parts_.canvas = dynamic_cast<Canvas*>(p);
    }
    partsDirty_ = false;
    partsCount_ = comps.size();
    return parts_;
}

void RectTransform::MarkPartsDirty(GameObject& go) {
    if (RectTransform* rt = go.GetComponent<RectTransform>()) rt->partsDirty_ = true;
}

void RectTransform::Awake() { partsDirty_ = true; }

} // namespace tw
