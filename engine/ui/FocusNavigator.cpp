/*
 * Picks buttons by their place on screen and presses them without a pointer. Refresh rebuilds the
 * candidate list through Gather and drops a focus that is no longer in it; Move measures those
 * candidates afresh and lets Nearest choose; PressFocused hands the focused button to Press, which
 * sends pointer events straight to its object's handlers. The list holds raw pointers, so Refresh
 * has to run before Move in a frame. The focus itself is a Ref, read again on each use, and Draw
 * turns it into overlay rectangles.
 */
#include "engine/ui/FocusNavigator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Overlay.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tw {
namespace {

constexpr int kFocusPointerId = 2;

// The gap between [a0, a1] and [b0, b1]; 0 when they overlap.
float Gap(float a0, float a1, float b0, float b1) { return std::max({0.0f, b0 - a1, a0 - b1}); }

// Alpha of the enabled groups on `go` and above, and whether all of them let the pointer in.
bool SeenAndTouchable(const GameObject& go) {
    float alpha = 1.0f;
    // Groups multiply: 0.5 under 0.5 leaves 0.25, still seen, while a single 0 anywhere up the
    // chain hides the button. One enabled group that lets the pointer through settles it at once.
    for (const Transform* t = &go.transform(); t; t = t->parent())
        for (auto& c : t->gameObject().components())
            if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->enabled()) {
                if (!g->blocksRaycasts) return false;
                alpha *= g->alpha;
            }
    return alpha > 0.0f;
}

// Off screen counts: a panel popping in overshoots the screen for a moment, its buttons with it.
bool HasArea(const Rect& r) { return r.width > 0.0f && r.height > 0.0f; }

} // namespace

// Works on plain rectangles, with the answer an index into `candidates`. Going Right from {0, 0,
// 100, 40}, a button at {200, 100, 100, 40} is 200 along with a gap of 60, so it scores 320 and
// beats one level with `from` but 400 along.
int FocusNavigator::Nearest(const Rect& from, std::span<const Rect> candidates, Direction direction) {
    const bool horizontal = direction == Direction::Left || direction == Direction::Right;
    const float sign = (direction == Direction::Right || direction == Direction::Down) ? 1.0f : -1.0f;
    const glm::vec2 c = from.center();
    const float halfExtent = 0.5f * (horizontal ? from.width : from.height);
    // Pass 0: more that way than across. Pass 1, when that finds none: any centre past from's edge.
    for (int pass = 0; pass < 2; ++pass) {
        int best = -1;
        float bestScore = std::numeric_limits<float>::infinity(), bestAcross = bestScore;
        for (size_t i = 0; i < candidates.size(); ++i) {
            const Rect& r = candidates[i];
            const glm::vec2 p = r.center();
            const float along = sign * (horizontal ? p.x - c.x : p.y - c.y);
            const float gap = horizontal ? Gap(from.y, from.y + from.height, r.y, r.y + r.height)
                                         : Gap(from.x, from.x + from.width, r.x, r.x + r.width);
            // Pass 0 also drops centres less than half a pixel along, which keeps `from` itself
            // out when it is among the candidates. A centre 60 along with a gap of 260 fails pass
            // 0; with `from` 100 wide, pass 1 takes it, as 60 is past the half width of 50.
            if (pass == 0 ? (along < 0.5f || along < gap) : along <= halfExtent) continue;
            const float across = std::fabs(horizontal ? p.y - c.y : p.x - c.x);
            const float score = along + 2.0f * gap;
            if (score < bestScore || (score == bestScore && across < bestAcross)) {
                best = int(i);
                bestScore = score;
                bestAcross = across;
            }
        }
        if (best >= 0) return best;
    }
    return -1;
}

Rect FocusNavigator::ScreenRectOf(const Button& button) {
    const RectTransform* rt = button.gameObject().GetComponent<RectTransform>();
    // With no RectTransform the rectangle is empty, so Gather leaves such a button out.
    return rt ? rt->ScreenRect() : Rect{};
}

void FocusNavigator::Gather(const GameObject& root, std::vector<Button*>& out) {
    // Only what this call appends is filtered. Refresh gathers several roots into one vector, and
    // the earlier entries must stay as they are.
    const size_t first = out.size();
    root.GetComponentsInChildren<Button>(out);
    auto unusable = [](Button* b) {
        const GameObject& go = b->gameObject();
        return go.IsDestroying() || !b->IsInteractable() || !HasArea(ScreenRectOf(*b)) || !SeenAndTouchable(go);
    };
    out.erase(std::remove_if(out.begin() + std::ptrdiff_t(first), out.end(), unusable), out.end());
}

bool FocusNavigator::Press(Button& button) {
    if (!button.IsInteractable()) return false;
    GameObject& go = button.gameObject();
    const PointerEvent e{ScreenRectOf(button).center(), glm::vec2(0.0f), kFocusPointerId};
    // Handlers are gathered first, and each looked up again: one may add or remove components.
    std::vector<Ref<Component>> handlers;
    for (auto& c : go.components())
        if (dynamic_cast<PointerHandler*>(c.get()) && c->enabled()) handlers.emplace_back(c.get());
    // Enabled and active are tested before each single call, so a handler that switches off the
    // object on pointer down stops the up and click that would follow.
    auto send = [&](void (PointerHandler::*event)(const PointerEvent&)) {
        for (const Ref<Component>& r : handlers)
            if (Component* c = r.get(); c && c->enabled() && go.activeInHierarchy())
                (dynamic_cast<PointerHandler*>(c)->*event)(e);
    };
    send(&PointerHandler::OnPointerDown);
    send(&PointerHandler::OnPointerUp);
    send(&PointerHandler::OnPointerClick);
    // True says the press was sent, even if no handler heard it.
    return true;
}

void FocusNavigator::Refresh(std::span<GameObject* const> roots) {
    candidates_.clear();
    for (GameObject* root : roots)
        if (root && root->activeInHierarchy() && !root->IsDestroying()) Gather(*root, candidates_);
    Button* f = focus_.get();
    // Only the focus goes; last_ keeps the old rectangle, from which a caller can pick a new
    // start.
    if (f && std::find(candidates_.begin(), candidates_.end(), f) == candidates_.end()) focus_.reset();
    if (Button* kept = focus_.get()) {
        // Taken again at each Refresh, since the button may have moved or been scaled.
        last_ = ScreenRectOf(*kept);
        hasLast_ = true;
    }
}

Button* FocusNavigator::focused() const { return focus_.get(); }

void FocusNavigator::Focus(Button* button) {
    focus_ = button;
    if (button) {
        last_ = ScreenRectOf(*button);
        hasLast_ = true;
    }
}

bool FocusNavigator::Move(Direction direction) {
    Button* f = focus_.get();
    if (!f) return false;
    rects_.clear();
    // rects_ runs parallel to candidates_, so the index from Nearest serves for both. It is a
    // member to reuse its storage between moves.
    for (Button* b : candidates_) rects_.push_back(ScreenRectOf(*b));
    const int next = Nearest(ScreenRectOf(*f), rects_, direction);
    if (next < 0) return false;
    Focus(candidates_[size_t(next)]);
    return true;
}

bool FocusNavigator::PressFocused() {
    Button* f = focus_.get();
    return f && Press(*f);
}

// A ring around the button: a dark edge outside a light one, so it reads on pale and dark faces
// alike, breathing outwards and back about once a second (real time: it pulses while paused).
void FocusNavigator::Draw(Overlay& overlay, double realSeconds) const {
    const Button* f = focus_.get();
    if (!shown_ || !f) return;
    // Sizes are in 1/540 of the screen's shorter side: 1 pixel at 540, 2 at 1080.
    const float unit = float(std::min(Screen::width(), Screen::height())) / 540.0f;
    const float pulse = 0.5f + 0.5f * float(std::sin(realSeconds * 2.0 * 3.14159265358979 * 1.2));
    const Rect r = ScreenRectOf(*f);
    auto ring = [&](float pad, float width, glm::vec4 colour) {
        // pad is the distance from the button to the ring's outer edge; the bars grow inwards from
        // there.
        const Rect o{r.x - pad, r.y - pad, r.width + 2.0f * pad, r.height + 2.0f * pad};
        overlay.DrawRect({o.x, o.y, o.width, width}, colour);
        overlay.DrawRect({o.x, o.y + o.height - width, o.width, width}, colour);
        // The side bars stop short of the top and bottom ones: the colours are translucent, and an
        // overlap would show as darker corners.
        overlay.DrawRect({o.x, o.y + width, width, o.height - 2.0f * width}, colour);
        overlay.DrawRect({o.x + o.width - width, o.y + width, width, o.height - 2.0f * width}, colour);
    };
    const float pad = (3.0f + 3.0f * pulse) * unit;
    const float light = 4.0f * unit, dark = 2.0f * unit;
    // The two rings touch without overlapping. At 1080 with pulse 0, pad is 6, the light ring
    // covers 6 to 14 pixels out and the dark one 14 to 18.
    ring(pad + light + dark, dark, {0.05f, 0.08f, 0.15f, 0.9f});
    ring(pad + light, light, {1.0f, 0.86f, 0.2f, 0.8f + 0.2f * pulse});
}

} // namespace tw
