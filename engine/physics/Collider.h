#pragma once
// Collider: the shape of a game object for trigger contacts, ray casts and overlap queries.
// Abstract: add a BoxCollider, SphereCollider or CharacterController. While enabled on an active
// object it takes part in its world's Physics system (a world without one ignores it).
//
//   auto& box = go.AddComponent<tw::BoxCollider>();
//   box.size = {1, 1, 2};
//   box.isTrigger = true;      // a moving body touching it gets OnTriggerEnter, and so does it
//   box.SetEnabled(false);     // takes no part until enabled again
//
// A subclass that overrides OnEnable or OnDisable must call the Collider versions.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Bounds.h"

#include <cstdint>
#include <glm/glm.hpp>

namespace tw {

class Physics;
class BroadPhase;
class Rigidbody;
struct WorldShape;

class Collider : public Component {
public:
    // The built-in shapes, whose fields the broad phase reads without a virtual call.
    enum class ShapeKind : uint8_t { Other, Box, Sphere, Controller };

    Collider() = default;
    bool isTrigger = false;

    // World-space box around the shape, from the current transform.
    Bounds bounds() const;
    // The enabled Rigidbody on this object or the nearest ancestor that has one; null when none.
    // The Physics system binds a collider to its body when either is enabled.
    Ref<Rigidbody> attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;

    // The shape in world space under the local-to-world matrix m.
    virtual void BuildShape(const glm::mat4& m, WorldShape& out) const = 0;
    // Copies the shape's tuning fields (at most 8 floats, the local centre first) so that edits can
    // be noticed; returns the count.
    virtual int ShapeParams(float* out) const = 0;
    ShapeKind shapeKind() const { return kind_; }
    // A character controller moves itself and counts as a moving body without a Rigidbody.
    virtual bool isController() const { return false; }

protected:
    explicit Collider(ShapeKind kind) : kind_(kind) {}

private:
    friend class Physics;
    friend class BroadPhase;
    Physics* physics_ = nullptr;
    uint32_t proxy_ = UINT32_MAX;
    ShapeKind kind_ = ShapeKind::Other;
};

} // namespace tw
