/*
 * Turns the canvas object trees into one flat list of nodes, then answers hit tests, drawing,
 * listing and driver clicks from it. Layout places the root canvases in sorting order and Walk
 * appends their objects parent first, so later nodes lie on top. Pointer samples go through
 * Handle, which lays out afresh, hit tests and passes the result to the dispatcher. The nodes hold
 * raw pointers, so whoever reads them calls Layout first, or checks nodesValid_ as DrawList does.
 */
#include "engine/ui/UISystem.h"

#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace tw {
namespace {

glm::vec2 ScreenSize() { return {float(Screen::width()), float(Screen::height())}; }

// The first component of a kind wins: with both an Image and a Text on one object, the earlier one
// becomes its graphic.
UIParts PartsOf(const GameObject& go) {
    UIParts p;
    for (auto& c : go.components()) {
        if (!p.graphic) p.graphic = dynamic_cast<Graphic*>(c.get());
        if (!p.group) p.group = dynamic_cast<CanvasGroup*>(c.get());
        if (!p.button) p.button = dynamic_cast<Button*>(c.get());
        if (!p.slider) p.slider = dynamic_cast<Slider*>(c.get());
        if (!p.canvas) p.canvas = dynamic_cast<Canvas*>(c.get());
    }
    return p;
}

// The search starts at the parent, so a canvas does not find itself.
bool NestedCanvas(const Canvas& c) {
    const Transform* p = c.transform().parent();
    return p && p->gameObject().GetComponentInParent<Canvas>();
}

// Does the object's path end with `path` at a segment boundary? ("Panel/btn" matches Canvas/Panel/btn)
bool PathEndsWith(const GameObject& go, std::string_view path) {
    const Transform* t = &go.transform();
    while (true) {
        size_t slash = path.rfind('/');
        std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
        if (!t || t->gameObject().name() != name) return false;
        if (slash == std::string_view::npos) return true;
        path = path.substr(0, slash);
        t = t->parent();
    }
}

std::string Quote(std::string_view s) { return "'" + std::string(s) + "'"; }

} // namespace

UISystem* UISystem::Current() { return World::HasCurrent() ? World::Current().GetSystem<UISystem>() : nullptr; }

// world_ is set by the first pointer or UI phase; calls made before that use the current world.
World& UISystem::world() const { return world_ ? *world_ : World::Current(); }

// A repeat is ignored because discovery may meet a canvas that has already registered. The
// position in canvases_ also matters: it decides the order of canvases with equal sortingOrder.
void UISystem::RegisterCanvas(Canvas& c) {
    for (auto& r : canvases_)
        if (r.get() == &c) return;
    canvases_.emplace_back(&c);
}

void UISystem::UnregisterCanvas(Canvas& c) {
    std::erase_if(canvases_, [&](const Ref<Canvas>& r) { return !r || r.get() == &c; });
}

// Canvases enabled before this system was added.
void UISystem::DiscoverCanvases() {
    if (discovered_) return;
    // One scan is enough, as canvases enabled later register themselves.
    discovered_ = true;
    world().ForEachActiveComponent([&](Component& c) {
        if (auto* canvas = dynamic_cast<Canvas*>(&c)) RegisterCanvas(*canvas);
    });
}

void UISystem::PushPointer(const PointerInput& sample) { queued_.push_back(sample); }
void UISystem::SetPointerSource(std::function<PointerInput()> source) { source_ = std::move(source); }

// The root canvas covers the screen: its Transform sits at the screen centre (world units are
// pixels, y up) scaled by the canvas scale factor.
void UISystem::PlaceCanvas(Canvas& canvas, Rect* rect) {
    glm::vec2 screen = ScreenSize();
    float s = canvas.scaleFactor();
    Transform& t = canvas.transform();
    glm::vec3 centre{screen.x * 0.5f, screen.y * 0.5f, 0.0f};
    if (glm::any(glm::greaterThan(glm::abs(t.position() - centre), glm::vec3(1e-3f)))) t.SetPosition(centre);
    if (t.rotation() != glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) t.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    glm::vec3 parentScale = t.parent() ? t.parent()->lossyScale() : glm::vec3(1.0f);
    // Divides out the parent's scale so the canvas ends up at s overall: s = 2 under a parent
    // scaled 0.5 gives a local scale of 4. The lower bound avoids dividing by zero under a parent
    // scaled to nothing.
    glm::vec3 local = glm::vec3(s) / glm::max(glm::abs(parentScale), glm::vec3(1e-6f));
    if (glm::any(glm::greaterThan(glm::abs(t.localScale() - local), glm::vec3(1e-6f)))) t.SetLocalScale(local);
    // The size in canvas units: a 1920x1080 screen at s = 2 gives 960x540, with the rectangle
    // starting at (-480, -270) so that its centre is the origin.
    glm::vec2 size = screen / s;
    *rect = {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
}

// A null parentRect marks the canvas object itself. The object's own rectangle must be settled
// before the recursion, since the children are laid out in it. `in` is passed by value, so what a
// group changes reaches its descendants but not its siblings.
void UISystem::Walk(GameObject& go, const Rect* parentRect, const Rect& canvasRect, Inherited in, Canvas& canvas) {
    if (!go.activeInHierarchy() || go.IsDestroying()) return;
    RectTransform* rt = go.GetComponent<RectTransform>();
    UIParts parts = rt ? rt->parts() : PartsOf(go);
    Rect own;
    if (rt) {
        if (parentRect)
            rt->LayoutIn(*parentRect);
        else
            rt->SetCanvasRect(canvasRect);
        own = rt->rect();
    } else if (!parentRect) {
        own = canvasRect;
    }
    if (CanvasGroup* g = parts.group; g && g->enabled()) {
        // Alphas multiply down the tree: a 0.5 group inside a 0.5 group gives 0.25. deny and pass
        // are set only while empty, so the outermost such group is the one kept.
        in.alpha *= g->alpha;
        if (!g->interactable && !in.deny) in.deny = g;
        if (!g->blocksRaycasts && !in.pass) in.pass = g;
    }
    // Runs before the children are visited, so changes it makes to them are laid out in this same
    // pass.
    if (Slider* s = parts.slider; s && s->enabled()) s->UpdateVisuals();
    nodes_.push_back({&go, rt, parts, in.alpha, in.deny, in.pass, &canvas.gameObject(), canvas.sortingOrder});
    for (Transform* child : go.transform().children()) Walk(child->gameObject(), &own, canvasRect, in, canvas);
}

void UISystem::Layout() {
    DiscoverCanvases();
    std::erase_if(canvases_, [](const Ref<Canvas>& r) { return !r; });
    order_.clear();
    for (auto& r : canvases_) {
        Canvas* c = r.get();
        // A nested canvas is left out because the walk of its outer canvas already reaches it; its
        // nodes carry the outer canvas's sortingOrder.
        if (c->enabled() && c->gameObject().activeInHierarchy() && !c->gameObject().IsDestroying() && !NestedCanvas(*c))
            order_.push_back(c);
    }
    // Insertion sort: stable, and no scratch buffer each frame.
    for (size_t i = 1; i < order_.size(); ++i)
        for (size_t j = i; j > 0 && order_[j - 1]->sortingOrder > order_[j]->sortingOrder; --j)
            std::swap(order_[j - 1], order_[j]);
    nodes_.clear();
    for (Canvas* c : order_) {
        Rect canvasRect;
        PlaceCanvas(*c, &canvasRect);
        Walk(c->gameObject(), nullptr, canvasRect, {}, *c);
    }
    nodesValid_ = true;
    // A new serial tells DrawList that its cached items are out of date.
    ++layoutSerial_;
}

GameObject* UISystem::HitTest(glm::vec2 p) const {
    // Goes backwards through the drawing order, so the topmost match is found first. A node under
    // a group that does not block raycasts is skipped and the point falls through to what lies
    // below. Alpha is not looked at: a fully transparent raycast target still takes the hit.
    for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
        const Graphic* g = it->parts.graphic;
        if (!g || !g->enabled() || !g->raycastTarget || it->pass || !it->rt) continue;
        glm::vec2 local;
        if (it->rt->ScreenToLocal(p, &local) && it->rt->rect().Contains(local)) return it->go;
    }
    return nullptr;
}

GameObject* UISystem::Raycast(glm::vec2 p) {
    Layout();
    return HitTest(p);
}

// The returned pointer lasts only until the next Layout, which clears nodes_.
const UISystem::Node* UISystem::FindNode(const GameObject* go) const {
    for (const Node& n : nodes_)
        if (n.go == go) return &n;
    return nullptr;
}

void UISystem::Handle(PointerState& state, const PointerInput& in) {
    // Laid out for each sample, because the handlers of the previous one may have moved or
    // destroyed objects.
    Layout();
    // state.down still holds the previous sample's state here, so a release is hit tested even
    // when the pointer is no longer present.
    dispatcher_.Process(state, in, (in.down || in.present || state.down) ? HitTest(in.position) : nullptr);
}

void UISystem::OnPointer(World& w) {
    world_ = &w;
    // Index loop: a click handler may queue more samples.
    for (size_t i = 0; i < queued_.size(); ++i) Handle(player_, queued_[i]);
    queued_.clear();
    if (!source_) return;
    PointerInput in = source_();
    // An absent pointer is still handled while the last state was down or hovering, so that the
    // dispatcher can end the press or the hover.
    if (in.down || in.present || player_.down || player_.hover) Handle(player_, in);
}

void UISystem::OnUI(World& w) {
    world_ = &w;
    // Layout comes first so that OnGUI code sees this frame's rectangles.
    Layout();
    overlay_.Clear();
    w.ForEachActiveGuiComponent([&](Component& c) { c.OnGUI(overlay_); });
}

void UISystem::OnEndFrame(World&) { nodesValid_ = false; }

// The nodes may point at the destroyed object, so DrawList must not reuse them.
void UISystem::OnObjectDestroyed(GameObject&) { nodesValid_ = false; }

const UIDrawList& UISystem::DrawList() {
    if (!nodesValid_) Layout();
    // Without a new layout the same list is returned, so a colour or text changed since then does
    // not show in it yet.
    if (drawListSerial_ == layoutSerial_) return drawList_;
    drawListSerial_ = layoutSerial_;
    drawList_.Clear();
    for (const Node& n : nodes_) {
        const Graphic* g = n.parts.graphic;
        if (!g || !g->enabled() || !n.rt) continue;
        UIDrawItem item;
        item.image = dynamic_cast<const Image*>(g);
        item.text = item.image ? nullptr : dynamic_cast<const Text*>(g);
        if (!item.image && (!item.text || item.text->text.empty())) continue;
        item.color = g->color;
        item.color.a *= n.groupAlpha;
        if (item.color.a <= 0.0f) continue;
        item.localRect = n.rt->rect();
        item.toScreen = n.rt->LocalToScreen();
        item.screenRect = n.rt->ScreenRect();
        // The first column is where one local unit along x lands on screen. Its length ignores
        // rotation: at a scale of 2 it is 2 at any angle, and a fontSize of 40 becomes 80 pixels.
        item.pixelsPerUnit = glm::length(glm::vec2(item.toScreen[0]));
        item.canvasOrder = n.canvasOrder;
        drawList_.Add(item);
    }
    return drawList_;
}

// Partly on screen is enough, but a rectangle without area does not count.
bool UISystem::OnScreen(const RectTransform& rt) {
    Rect r = rt.ScreenRect();
    glm::vec2 screen = ScreenSize();
    return r.width > 0.0f && r.height > 0.0f && r.Overlaps({0.0f, 0.0f, screen.x, screen.y});
}

std::string UISystem::PathInCanvas(const Node& n) const {
    std::string path;
    for (const Transform* t = &n.go->transform(); t; t = t->parent()) {
        // Stops below the canvas object. When the node is the canvas itself, the walk goes on to
        // the top of the hierarchy, so its path is not empty.
        if (&t->gameObject() == n.canvas && t != &n.go->transform()) break;
        path = path.empty() ? t->gameObject().name() : t->gameObject().name() + "/" + path;
    }
    return path;
}

std::vector<UIItem> UISystem::Visible() {
    Layout();
    std::vector<UIItem> out;
    // One node can give several entries, such as a button and the text on the same object. The
    // image of an object with a Button or Slider is not listed separately.
    for (const Node& n : nodes_) {
        if (!n.rt) continue;
        bool shown = n.groupAlpha > 0.0f && OnScreen(*n.rt);
        std::string path = PathInCanvas(n);
        if (Button* b = n.parts.button; b && b->enabled())
            out.push_back({path, "button", "", "", shown, b->IsInteractable(), 0.0f});
        if (Slider* s = n.parts.slider; s && s->enabled())
            out.push_back({path, "slider", "", "", shown, s->IsInteractable(), s->value});
        const Graphic* g = n.parts.graphic;
        if (!g || !g->enabled()) continue;
        bool drawn = shown && g->color.a > 0.0f;
        if (auto* t = dynamic_cast<const Text*>(g))
            out.push_back({path, "text", t->text, "", drawn, false, 0.0f});
        else if (auto* i = dynamic_cast<const Image*>(g); i && !n.parts.button && !n.parts.slider)
            out.push_back({path, "image", "", i->sprite, drawn, false, 0.0f});
    }
    return out;
}

// Inactive objects are kept, so that Click can tell an inactive object from a missing one.
std::vector<GameObject*> UISystem::Resolve(std::string_view path) const {
    std::vector<GameObject*> out;
    for (GameObject* go : world().objects())
        if (!go->IsDestroying() && PathEndsWith(*go, path)) out.push_back(go);
    return out;
}

bool UISystem::Click(std::string_view path, std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    if (path.empty() || path.front() == '/' || path.back() == '/') return fail("no object at " + Quote(path));
    std::vector<GameObject*> found = Resolve(path);
    if (found.empty()) return fail("no object at " + Quote(path));
    std::erase_if(found, [](GameObject* go) { return !go->activeInHierarchy(); });
    if (found.empty()) return fail(Quote(path) + " is inactive");
    // Objects without a Button are dropped only when the path is ambiguous: a label and a button
    // both named "play" resolve to the button, while two such buttons are an error.
    if (found.size() > 1) {
        std::erase_if(found, [](GameObject* go) { return !go->GetComponent<Button>(); });
        if (found.size() > 1)
            return fail(Quote(path) + " names " + std::to_string(found.size()) +
                        " active buttons; give more of the path");
        if (found.empty()) return fail(Quote(path) + " has no Button");
    }
    GameObject* go = found.front();
    Button* button = go->GetComponent<Button>();
    if (!button) return fail(Quote(path) + " has no Button");
    if (!button->enabled()) return fail(Quote(path) + " has its Button disabled");
    if (!button->interactable) return fail(Quote(path) + " is not interactable");
    if (CanvasGroup* g = CanvasGroup::FirstNotInteractable(*go))
        return fail(Quote(path) + " is not interactable (CanvasGroup on " + Quote(g->gameObject().Path()) + ")");

    // Everything needed from the node is read before Handle is called below, as that lays out
    // again and rebuilds the nodes.
    Layout();
    const Node* node = FindNode(go);
    if (!node) return fail(Quote(path) + " is not on an active canvas");
    if (!node->rt) return fail(Quote(path) + " has no RectTransform");
    if (!OnScreen(*node->rt)) return fail(Quote(path) + " is not on screen");
    if (node->pass)
        return fail(Quote(path) + " takes no pointer input (CanvasGroup on " + Quote(node->pass->gameObject().Path()) +
                    " does not block raycasts)");
    glm::vec2 centre = glm::vec2(node->rt->LocalToScreen() * glm::vec3(node->rt->rect().center(), 1.0f));
    GameObject* hit = HitTest(centre);
    // The check is on the object that would handle the hit, not on the one hit, so a graphic whose
    // handler is this button does not count as covering it.
    GameObject* receiver = PointerDispatcher::HandlerObject(hit);
    if (receiver != go) {
        if (!hit) return fail(Quote(path) + " takes no pointer input (no raycast target at its centre)");
        return fail(Quote(path) + " is covered by " + Quote(receiver ? receiver->Path() : hit->Path()));
    }
    // The driver has its own pointer state, so a press the player is holding is not disturbed.
    // Press and release use the same point, and the button was found there just before.
    Handle(driver_, {true, true, centre});
    Handle(driver_, {false, false, centre});
    return true;
}

} // namespace tw
