/*
 * Compares each sample of a pointer with the PointerState left by the one before and sends the
 * events that the difference calls for. Process tells press, hold, release and hover apart;
 * HandlerObject finds who hears a press, and UpdateHover works out enters and exits from the
 * ancestor chains of the old and new target. State is written before the handlers it concerns are
 * called, because a handler may dispatch again.
 */
#include "engine/ui/PointerDispatcher.h"

#include <algorithm>

namespace tw {
namespace {

bool Listening(const Component& c, const GameObject& go) {
    return c.enabled() && go.activeInHierarchy() && !go.IsDestroying();
}

bool HasHandler(const GameObject& go) {
    for (auto& c : go.components())
        if (dynamic_cast<PointerHandler*>(c.get()) && Listening(*c, go)) return true;
    return false;
}

// Calls fn on every listening handler of go. Handlers are gathered first: one may add components.
template <class F>
void Send(GameObject& go, F fn) {
    std::vector<Ref<Component>> targets;
    for (auto& c : go.components())
        if (dynamic_cast<PointerHandler*>(c.get()) && Listening(*c, go)) targets.emplace_back(c.get());
    for (auto& r : targets)
        if (Component* c = r.get(); c && Listening(*c, go)) fn(*dynamic_cast<PointerHandler*>(c));
}

void Chain(GameObject* go, std::vector<GameObject*>& out) {
    out.clear();
    for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent()) out.push_back(&t->gameObject());
}

bool Contains(const std::vector<GameObject*>& v, GameObject* go) {
    return std::find(v.begin(), v.end(), go) != v.end();
}

} // namespace

GameObject* PointerDispatcher::HandlerObject(GameObject* hit) {
    // An object whose handlers are all disabled is passed over, and the event bubbles on to its
    // parent.
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        if (HasHandler(t->gameObject())) return &t->gameObject();
    return nullptr;
}

void PointerDispatcher::UpdateHover(PointerState& s, GameObject* target, const PointerEvent& e) {
    GameObject* old = s.hover.get();
    if (old == target) return;
    s.hover = target;
    Chain(old, oldChain_);
    Chain(target, newChain_);
    // Copies: a handler may move the pointer again through a nested dispatch.
    std::vector<Ref<GameObject>> exits, enters;
    // Shared ancestors hear nothing: going from A to B inside one panel, A gets Exit and B gets
    // Enter. Both lists run from the child upwards.
    for (GameObject* go : oldChain_)
        if (!Contains(newChain_, go)) exits.emplace_back(go);
    for (GameObject* go : newChain_)
        if (!Contains(oldChain_, go)) enters.emplace_back(go);
    for (auto& r : exits)
        if (GameObject* go = r.get()) Send(*go, [&](PointerHandler& h) { h.OnPointerExit(e); });
    for (auto& r : enters)
        if (GameObject* go = r.get()) Send(*go, [&](PointerHandler& h) { h.OnPointerEnter(e); });
}

void PointerDispatcher::Process(PointerState& s, const PointerInput& in, GameObject* hit) {
    // The first sample has no earlier position, so its delta is zero and it can't count as a drag.
    PointerEvent e{in.position, s.known ? in.position - s.position : glm::vec2(0.0f), s.id};
    bool moved = s.known && in.position != s.position;
    s.position = in.position;
    s.known = true;
    bool over = in.down || in.present;

    if (in.down && !s.down) {
        UpdateHover(s, hit, e);
        GameObject* h = HandlerObject(hit);
        s.down = true;
        // The handler's object is kept, not the hit one, so a release over another child of the
        // same button still clicks. When it is null, the drags and the release of this press go to
        // no one.
        s.press = h;
        if (h) Send(*h, [&](PointerHandler& p) { p.OnPointerDown(e); });
    } else if (in.down) {
        UpdateHover(s, hit, e);
        // Drags stay with the pressed object even after the pointer has left it.
        if (GameObject* p = s.press.get(); p && moved) Send(*p, [&](PointerHandler& h) { h.OnDrag(e); });
    } else if (s.down) {
        GameObject* p = s.press.get();
        s.down = false;
        s.press.reset();
        if (p) {
            // Decided before Up is sent, as an Up handler may hide or disable the object and
            // change the answer.
            bool click = HandlerObject(hit) == p;
            Send(*p, [&](PointerHandler& h) { h.OnPointerUp(e); });
            if (click) Send(*p, [&](PointerHandler& h) { h.OnPointerClick(e); });
        }
        // Comes last, so a lifted touch, which is not present, gets its Exit after the Click.
        UpdateHover(s, in.present ? hit : nullptr, e);
    } else {
        UpdateHover(s, over ? hit : nullptr, e);
    }
}

} // namespace tw
