/*
 * AddComponent builds a component and passes it to the private Attach, which stores it before
 * registering it with the world, so the world is told only about a component that already has its
 * owner. Lookups go through the component list in the order of adding and descend the Transform
 * tree depth first, matching by dynamic_cast. The active state is held as the object's own flag
 * and as the result combined with its ancestors; RefreshActive carries a change of the result down
 * the tree.
 */
#pragma once
// GameObject: a named, tagged node of the scene with one Transform and the components it owns.
// Create objects through the world (tw::CreateGameObject); never delete them: tw::Destroy queues
// the destruction for the end of the frame.
//
//   GameObject& boat = tw::CreateGameObject("Boat");
//   auto& ctl = boat.AddComponent<BoatControllers>();
//   boat.SetActive(false);
//   tw::Destroy(&boat);                         // gone at the end of this frame
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SmallPool.h"
#include "engine/core/Transform.h"

#include <memory>
#include <type_traits>
#include <string>
#include <vector>

namespace tw {

class World;

class GameObject : public Object {
public:
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer = 0;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    World& world() const { return *world_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Setting the current value again does nothing. Under an inactive parent only activeSelf_
    // changes: activeInHierarchy_ stays false and no hooks run until the parent is activated.
    void SetActive(bool active);
    bool IsDestroying() const { return destroying_; }
    bool persistent() const { return persistent_; }

    // Path of names from the root, "Canvas/MainPanel/playOneBtn".
    std::string Path() const;

    // &T::Update has the type void (Component::*)() as long as neither T nor a class between it
    // and Component declares its own Update; an override changes the class in that type, which
    // is_same_v detects at compile time.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        // Taken before the move, since c is null once Attach has it.
        T& ref = *c;
        // Only classes that override Update / LateUpdate / OnGUI join the per-frame lists.
        constexpr FrameHooks hooks{!std::is_same_v<decltype(&T::Update), void (Component::*)()>,
                                   !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>,
                                   !std::is_same_v<decltype(&T::OnGUI), void (Component::*)(Overlay&)>};
        Attach(std::move(c), hooks);
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        // An inactive object has no active descendants, so this one test rules out the whole
        // subtree.
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* c : transform_.children())
            if (T* t = c->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    // Appends to `out` without clearing it, which lets the recursion share one vector; parents
    // come before their children.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (Transform* c : transform_.children()) c->gameObject().GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren(out, includeInactive);
        return out;
    }
    // The search begins with this object itself and ignores the active state.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }
    const PooledVector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class World;
    friend class Transform;
    GameObject(World& world, std::string name);
    void Attach(std::unique_ptr<Component> c, FrameHooks hooks);
    void OnParentChanged(bool wasActiveInHierarchy);
    void RefreshActive(bool parentActive);

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    Transform transform_{*this};
    // Declared after transform_ and the names, so it is destroyed before them and they still exist
    // while component destructors run.
    PooledVector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    bool persistent_ = false;
    size_t worldIndex_ = 0;
};

// Defined below the class because the body needs the complete GameObject type.
template <class T>
T* Component::GetComponent() const {
    return go_->GetComponent<T>();
}

} // namespace tw
