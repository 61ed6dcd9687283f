#pragma once
// Physics: the world's collision system. Keeps the enabled colliders, delivers trigger contacts
// and answers ray casts and sphere overlaps. Add it to the world before the objects:
//
//   tw::StandardSystems systems(world);   // adds it with the other systems
//   tw::RaycastHit hit;
//   if (tw::Physics::Raycast(origin, {0, -1, 0}, 100.0f, &hit)) ground = hit.point;
//   std::vector<tw::Collider*> near;                      // keep it: reused without allocating
//   int n = tw::Physics::OverlapSphere(boatPos, 5.0f, near, 1 << coinLayer);
//
// Trigger contacts run in the frame's physics phase from the positions at the end of the previous
// frame. A pair touches when at least one side is a trigger and at least one side is a moving body
// (a collider under a Rigidbody, or a CharacterController); static colliders never meet each other,
// nor do two colliders of one body or of one object. Contacts do not depend on the frame rate: a
// pair also starts touching when both sides, moving in a straight line from where they were at the
// previous contact pass, met on the way, so a long frame does not carry one through the other (the
// shapes are sampled along their relative move, half their thinnest half-sizes summed apart). A
// collider that was just enabled, or moved farther than `sweepLimit` since the previous pass, was
// placed rather than moved and is only tested where it is. When a pair starts touching, every
// component (enabled or not) of each side's object, and of its body's object when that differs, gets
// OnTriggerEnter(other), the pairs in the order they met, the moving side first; it fires again only
// after the pair has separated, or after either collider was disabled and enabled again. Colliders
// that are disabled or whose object is being destroyed take no part, and a handler that disables or
// destroys one stops the deliveries to come for it.
//
// The static facade uses the current world's system (false / 0 when it has none). Layers: a
// collider's layer is its object's `layer` (0..31); a mask selects layer L with bit (1 << L).
// Queries see triggers when `queriesHitTriggers`; a ray starting inside a shape does not hit it.
#include "engine/core/World.h"
#include "engine/physics/BroadPhase.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/RaycastHit.h"

#include <vector>

namespace tw {

class Collider;
class Rigidbody;

class Physics : public WorldSystem {
public:
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    bool queriesHitTriggers = true;
    float sweepLimit = 20.0f; // a longer move between two contact passes is a placement, not swept

    ~Physics() override;

    static Physics* Get();
    // Nearest hit along dir within maxDistance; fills `hit` when given.
    static bool Raycast(glm::vec3 origin, glm::vec3 dir, float maxDistance, RaycastHit* hit = nullptr,
                        int layerMask = -1);
    // Clears `out` and fills it with every collider whose volume meets the sphere; returns the count.
    // The pointers are valid until the end of the frame.
    static int OverlapSphere(glm::vec3 center, float radius, std::vector<Collider*>& out, int layerMask = -1);

    bool CastRay(glm::vec3 origin, glm::vec3 dir, float maxDistance, RaycastHit* hit = nullptr, int layerMask = -1);
    int QuerySphere(glm::vec3 center, float radius, std::vector<Collider*>& out, int layerMask = -1);
    size_t colliderCount() const { return proxies_.size(); }

    void OnPhysics(World& world) override;

    // Called by colliders, bodies and character controllers.
    void Register(Collider& c);
    void Unregister(Collider& c);
    void AddBody(Rigidbody& b);
    void RemoveBody(Rigidbody& b);
    bool Owns(const Collider& c) const;
    CollisionFlags MoveCharacter(CharacterController& cc, glm::vec3 motion);
    // Takes in the colliders and bodies that were enabled before the system was added (once).
    void Adopt(World& world);

private:
    struct Contact {
        Ref<Collider> moving;
        Ref<Collider> other;
        float when; // share of the move since the previous pass at which the pair met (1: at its end)
    };
    void SyncAll();
    bool Meet(const ColliderProxy& m, glm::vec3 mMoved, const ColliderProxy& o, bool wasTouching, float& when,
              bool& touchingNow) const;
    void ResolveBody(ColliderProxy& p) const;
    bool Live(const Collider* c) const;
    bool Candidate(const ColliderProxy& p, int layerMask) const;
    void Deliver(const Ref<Collider>& self, const Ref<Collider>& other);
    void Integrate(World& world);

    BroadPhase proxies_;
    std::vector<Rigidbody*> bodies_;
    std::vector<uint64_t> touching_; // this frame's pairs, sorted at the end of the pass
    std::vector<uint64_t> previous_; // last frame's, sorted
    std::vector<Contact> fresh_;     // pairs that started touching this frame, in discovery order
    uint32_t nextSerial_ = 1;
    bool bodiesChanged_ = false;
    bool adopted_ = false;
};

} // namespace tw
