#pragma once
// BroadPhase: the registered colliders' proxies in one contiguous array, each with its world shape
// and box, refreshed only when its transform's version, trigger flag or shape fields changed (and
// only moved, not rebuilt, when the transform's rotation and scale stayed the same; a collider at an
// offset in a parent is placed from the parent's world matrix, its own left to be built when read);
// plus an index sorted by the boxes' low end on one axis (sort and sweep) with those low ends in an
// array beside it, kept sorted by insertion sort from frame to frame; and each proxy's move since the
// last contact pass, for swept contacts. Internal to engine/physics.
#include "engine/core/Object.h"
#include "engine/physics/ShapeTests.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <vector>

namespace tw {

// Four floats worked on at once (one SSE register where there is one; plain floats elsewhere).
using Lanes = float __attribute__((vector_size(16)));

class Collider;
class Transform;

// Laid out in the order a frame's refresh reads it, the fields it reads every frame in the first
// three cache lines; the box axes, the body and the serial after them.
struct ColliderProxy {
    Collider* collider = nullptr;
    const Transform* transform = nullptr;
    uint64_t version = 0;
    uint32_t movedIn = 0;   // the interval between contact passes in which it last started moving
    uint32_t addedIn = 0;   // the interval in which it was registered
    uint32_t orderSlot = 0; // where its index sits in the sorted index
    uint8_t kind = 0;       // Collider::ShapeKind
    bool trigger = false;
    bool moving = false;          // under a Rigidbody, or a character controller
    float params[8] = {};         // the collider's shape fields, local centre first
    glm::vec4 linear[3] = {};     // rotation and scale columns of the matrix the shape was built from
    glm::vec3 extents{0.0f};      // half-size of the AABB; read as four floats with the next one
    glm::vec4 passCenter{0.0f};   // shape centre at the last contact pass, when movedIn is this interval (w: 0)
    glm::vec3 lo{0.0f}, hi{0.0f}; // world AABB
    uint32_t axesVersion = 0;     // the transform's axes version that `linear` was seen with
    WorldShape shape;
    ObjectId body;       // attached Rigidbody (index 0: none)
    uint32_t serial = 0; // new on every registration: pair keys never outlive an enable
    uint8_t paramCount = 0;
    bool controller = false;
};

class BroadPhase {
public:
    uint32_t Add(Collider& c, uint32_t serial);
    // Swap-removes; the collider that took the slot learns its new index. Its place in the sorted
    // index is left empty until the next Sync, so removing is O(1) however many colliders there are.
    void Remove(uint32_t index);
    // Rebuilds the proxy from its collider and transform.
    void Refresh(uint32_t index);
    // Refreshes every stale proxy, re-sorts, and lists the moving ones.
    void Sync();

    // Contact passes divide time into intervals. A proxy's move is its centre's move since the last
    // contact pass: zero for one registered since, or one that moved farther than the sweep limit
    // (it was placed, not moved). Valid after Sync.
    glm::vec3 Moved(const ColliderProxy& p) const;
    // The largest move of any proxy along any axis since the last contact pass.
    float reach() const { return reach_; }
    // Ends the current interval: a contact pass has looked at every move.
    void EndContactPass() {
        ++interval_;
        reach_ = 0.0f;
    }
    void SetSweepLimit(float limit) { limit2_ = limit * limit; }

    // Calls f(index) for every proxy whose box meets [lo, hi] (touching included). Valid after Sync
    // for proxies that have not changed size since (a proxy that moved since may be missed itself),
    // and with none removed since.
    template <class F>
    void Query(const glm::vec3& lo, const glm::vec3& hi, F&& f) const {
        assert(removed_ == 0 && "BroadPhase::Query: Sync first after a Remove");
        if (order_.empty()) return;
        const int a = axis_;
        const float from = lo[a] - maxWidth_, to = hi[a];
        const size_t n = keys_.size();
        size_t s = size_t(std::lower_bound(keys_.begin(), keys_.end(), from) - keys_.begin());
        for (; s < n && !(keys_[s] > to); ++s) {
            const uint32_t i = order_[s];
            const ColliderProxy& p = proxies_[i];
            if (p.hi.x < lo.x || p.lo.x > hi.x || p.hi.y < lo.y || p.lo.y > hi.y || p.hi.z < lo.z || p.lo.z > hi.z)
                continue;
            f(i);
        }
    }

    ColliderProxy& operator[](uint32_t i) { return proxies_[i]; }
    const ColliderProxy& operator[](uint32_t i) const { return proxies_[i]; }
    uint32_t size() const { return uint32_t(proxies_.size()); }
    const std::vector<uint32_t>& moving() const { return moving_; }
    int axis() const { return axis_; }

private:
    void Update(uint32_t index, bool fieldsSame, float& reach);
    [[gnu::noinline]] void Rebuild(ColliderProxy& p, const glm::mat4& m, bool fieldsSame); // all but a plain move
    void BeginMove(ColliderProxy& p) const;
    void NoteMove(const ColliderProxy& p, float& reach) const;
    void MoveTo(ColliderProxy& p, Lanes c, float& reach);
    bool ChooseAxis(); // true when the axis changed (and the order was rebuilt)
    void DropRemoved();
    void Renumber(); // every proxy's orderSlot and every key from order_

    static constexpr uint32_t kRemoved = UINT32_MAX; // an emptied place in order_

    std::vector<ColliderProxy> proxies_;
    std::vector<uint32_t> order_;
    std::vector<float> keys_; // keys_[s] is proxies_[order_[s]].lo[axis_]: the sweep reads no proxy it skips
    std::vector<uint32_t> moving_;
    int axis_ = 2;
    float maxWidth_ = 0.0f;
    uint32_t countAtAxisChoice_ = 0;
    uint32_t appended_ = 0; // proxies added since the last Sync (a full sort beats insertion past a few dozen)
    uint32_t removed_ = 0;  // emptied places in order_
    uint32_t interval_ = 1; // counts contact passes
    float reach_ = 0.0f;
    float limit2_ = 400.0f; // the sweep limit, squared
    static constexpr uint32_t kInsertionLimit = 32;
};

} // namespace tw
