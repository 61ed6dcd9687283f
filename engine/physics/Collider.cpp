/*
 * Registers a collider with its world's Physics while enabled, and works out its box and body from
 * the live transforms, not the cached proxy.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeTests.h"

namespace tw {

Bounds Collider::bounds() const {
    WorldShape s;
    BuildShape(transform().localToWorldMatrix(), s);
    return ShapeBounds(s);
}

Ref<Rigidbody> Collider::attachedRigidbody() const {
    // Starts at the collider's own object and passes over disabled bodies, so an enabled one
    // higher up can still be found.
    for (const Transform* t = &transform(); t; t = t->parent())
        for (auto& c : t->gameObject().components())
            if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

void Collider::OnEnable() {
    if (Physics* p = gameObject().world().GetSystem<Physics>()) p->Register(*this);
}

void Collider::OnDisable() {
    if (physics_) physics_->Unregister(*this);
}

} // namespace tw
