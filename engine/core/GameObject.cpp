#include "engine/core/GameObject.h"

#include "engine/core/World.h"

namespace tw {

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::Attach(std::unique_ptr<Component> c, FrameHooks hooks) {
    c->go_ = this;
    Component& ref = *c;
    components_.push_back(std::move(c));
    world_->Register(ref, hooks);
}

std::string GameObject::Path() const {
    std::string path = name_;
    for (const Transform* t = transform_.parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
    return path;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    const Transform* p = transform_.parent();
    RefreshActive(p ? p->gameObject().activeInHierarchy() : true);
}

void GameObject::OnParentChanged(bool wasActive) {
    const Transform* p = transform_.parent();
    bool parentActive = p ? p->gameObject().activeInHierarchy() : true;
    if ((activeSelf_ && parentActive) != wasActive) RefreshActive(parentActive);
}

// Recomputes activeInHierarchy below this object and runs the hooks of every object whose state
// flipped: Awake/OnEnable on activation, OnDisable (and routines stopped) on deactivation.
void GameObject::RefreshActive(bool parentActive) {
    bool now = activeSelf_ && parentActive;
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Index loops: a hook may add components or children.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (now) {
            world_->Wake(c);
        } else {
            world_->scheduler().StopAll(c);
            if (c.enableCalled_) {
                c.enableCalled_ = false;
                c.OnDisable();
            }
        }
    }
    for (size_t i = 0; i < transform_.childCount(); ++i) transform_.GetChild(i)->gameObject().RefreshActive(now);
}

} // namespace tw
