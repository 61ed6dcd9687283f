#include "engine/physics/BroadPhase.h"

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/SphereCollider.h"

#include <cstddef>
#include <cstring>


namespace tw {
namespace {

// Bitwise and branch-free: any change of a field rebuilds the shape (a sign of zero too, harmlessly).
// Compared two floats at a time.
template <int N>
bool SameBits(const float* a, const float* b) {
    uint64_t diff = 0;
    for (int i = 0; i + 1 < N; i += 2) {
        uint64_t x, y;
        std::memcpy(&x, a + i, 8);
        std::memcpy(&y, b + i, 8);
        diff |= x ^ y;
    }
    if constexpr (N % 2 == 1) {
        uint32_t x, y;
        std::memcpy(&x, a + N - 1, 4);
        std::memcpy(&y, b + N - 1, 4);
        diff |= x ^ y;
    }
    return diff == 0;
}

// The floats of fields declared one after another, from the first: a box's centre and size, or a
// sphere's centre and radius, read as one run (Add checks that they lie so).
const float* FieldRun(const glm::vec3& first) { return reinterpret_cast<const float*>(&first); }

[[maybe_unused]] bool Contiguous(const Collider& c) {
    if (auto* b = dynamic_cast<const BoxCollider*>(&c)) return FieldRun(b->center) + 3 == &b->size.x;
    if (auto* s = dynamic_cast<const SphereCollider*>(&c)) return FieldRun(s->center) + 3 == &s->radius;
    return true;
}

// The shape fields of the built-in colliders are compared without a virtual call.
bool FieldsSame(const ColliderProxy& p) {
    const float* f = p.params;
    switch (Collider::ShapeKind(p.kind)) {
    case Collider::ShapeKind::Box: {
        auto* b = static_cast<const BoxCollider*>(p.collider);
        return SameBits<6>(FieldRun(b->center), f); // center and size
    }
    case Collider::ShapeKind::Sphere: {
        auto* s = static_cast<const SphereCollider*>(p.collider);
        return SameBits<4>(FieldRun(s->center), f); // center and radius
    }
    case Collider::ShapeKind::Controller: {
        auto* c = static_cast<const CharacterController*>(p.collider);
        return SameBits<3>(&c->center.x, f) && SameBits<1>(&c->height, f + 3) && SameBits<1>(&c->radius, f + 4);
    }
    default: {
        float now[8];
        int n = p.collider->ShapeParams(now);
        return n == p.paramCount && std::memcmp(now, f, sizeof(float) * size_t(n)) == 0;
    }
    }
}

Lanes Column(const glm::mat4& m, int c) {
    Lanes v;
    std::memcpy(&v, &m[c][0], sizeof v);
    return v;
}

Lanes Splat(float x) { return Lanes{x, x, x, x}; }

// TransformPoint(m, {c[0], c[1], c[2]}) with `origin` standing for m[3]: the same products and sums
// in the same order, a column at a time, one operation a statement so that no compiler fuses them
// differently.
Lanes Place(const Lanes m0, const Lanes m1, const Lanes m2, const float* c, const Lanes origin) {
    const Lanes x = m0 * Splat(c[0]);
    const Lanes y = m1 * Splat(c[1]);
    const Lanes xy = x + y;
    const Lanes z = m2 * Splat(c[2]);
    const Lanes zw = z + origin;
    return xy + zw;
}

// The last column of an offset-only child's world matrix under a parent whose world matrix has the
// columns p0..p3: p0 * at.x + p1 * at.y + p2 * at.z + p3, as Transform computes it, left to right.
Lanes Offset(const Lanes p0, const Lanes p1, const Lanes p2, const Lanes p3, const glm::vec3& at) {
    const Lanes x = p0 * Splat(at.x);
    const Lanes y = p1 * Splat(at.y);
    const Lanes xy = x + y;
    const Lanes z = p2 * Splat(at.z);
    const Lanes xyz = xy + z;
    return xyz + p3;
}

// The rotation and scale columns, w included (0 in every transform matrix).
bool SameLinear(const glm::mat4& m, const glm::vec4* l) { return SameBits<12>(&m[0].x, &l[0].x); }

} // namespace

uint32_t BroadPhase::Add(Collider& c, uint32_t serial) {
    uint32_t index = uint32_t(proxies_.size());
    ColliderProxy& p = proxies_.emplace_back();
    p.collider = &c;
    p.transform = &c.transform();
    p.serial = serial;
    p.kind = uint8_t(c.shapeKind());
    assert(Contiguous(c) && "BroadPhase: a shape's fields are read as one run");
    p.controller = c.isController();
    p.moving = p.controller;
    p.addedIn = interval_;
    c.proxy_ = index;
    p.orderSlot = uint32_t(order_.size());
    order_.push_back(index); // the next Sync sorts it into place
    keys_.push_back(0.0f);
    Refresh(index);
    ++appended_;
    return index;
}

void BroadPhase::Remove(uint32_t index) {
    uint32_t last = uint32_t(proxies_.size() - 1);
    order_[proxies_[index].orderSlot] = kRemoved;
    ++removed_;
    if (index != last) {
        proxies_[index] = proxies_[last];
        proxies_[index].collider->proxy_ = index;
        order_[proxies_[index].orderSlot] = index;
    }
    proxies_.pop_back();
}

void BroadPhase::DropRemoved() {
    if (removed_ == 0) return;
    size_t w = 0;
    for (size_t r = 0; r < order_.size(); ++r) {
        const uint32_t v = order_[r];
        if (v == kRemoved) continue;
        proxies_[v].orderSlot = uint32_t(w);
        keys_[w] = keys_[r];
        order_[w++] = v;
    }
    order_.resize(w);
    keys_.resize(w);
    removed_ = 0;
}

void BroadPhase::Renumber() {
    for (uint32_t i = 0; i < uint32_t(order_.size()); ++i) {
        ColliderProxy& p = proxies_[order_[i]];
        p.orderSlot = i;
        keys_[i] = p.lo[axis_];
    }
}

void BroadPhase::Refresh(uint32_t index) { Update(index, false, reach_); }

// The first change since a contact pass keeps the centre the pass saw (call before the shape changes).
inline void BroadPhase::BeginMove(ColliderProxy& p) const {
    if (p.movedIn != interval_) {
        p.movedIn = interval_;
        p.passCenter = glm::vec4(p.shape.center, 0.0f);
    }
}

// Every change keeps the reach up to date, placements aside.
inline void BroadPhase::NoteMove(const ColliderProxy& p, float& reach) const {
    const glm::vec3 d = p.shape.center - glm::vec3(p.passCenter);
    if (glm::dot(d, d) <= limit2_ && p.addedIn != interval_)
        reach = std::max(reach, std::max(std::abs(d.x), std::max(std::abs(d.y), std::abs(d.z))));
}

// With the same fields and the same rotation and scale, the shape only moves with the matrix.
[[gnu::always_inline]] inline void BroadPhase::Update(uint32_t index, bool fieldsSame, float& reach) {
    ColliderProxy& p = proxies_[index];
    const Transform* t = p.transform;
    p.version = t->version();
    p.trigger = p.collider->isTrigger;
    const bool plain = fieldsSame && p.kind != uint8_t(Collider::ShapeKind::Other);
    // The axes are the same when the transform's axes version is (most frames), or bit for bit.
    const uint32_t axes = t->axesVersion();
    const bool axesKept = axes == p.axesVersion;
    p.axesVersion = axes;
    if (plain && t->offsetOnly() && t->parent()) {
        // Most colliders sit at an offset in a moving parent: their own world matrix (left for
        // whoever reads it) is the parent's axes and a moved last column, built here from the parent's.
        const glm::mat4& pm = t->parent()->localToWorldMatrix();
        if (axesKept || SameLinear(pm, p.linear)) {
            const Lanes p0 = Column(pm, 0), p1 = Column(pm, 1), p2 = Column(pm, 2);
            MoveTo(p, Place(p0, p1, p2, p.params, Offset(p0, p1, p2, Column(pm, 3), t->localPosition())), reach);
            return;
        }
    }
    const glm::mat4& m = t->localToWorldMatrix();
    if (plain && (axesKept || SameLinear(m, p.linear))) {
        MoveTo(p, Place(Column(m, 0), Column(m, 1), Column(m, 2), p.params, Column(m, 3)), reach);
        return;
    }
    BeginMove(p);
    Rebuild(p, m, fieldsSame);
    keys_[p.orderSlot] = p.lo[axis_];
    NoteMove(p, reach);
}

// The shape's centre moves to c (its first three lanes), its size kept: every value from registers,
// none read back from the stores just made.
inline void BroadPhase::MoveTo(ColliderProxy& p, const Lanes c, float& reach) {
    Lanes e, pass; // e's last lane is the pass centre's first float, never used
    static_assert(offsetof(ColliderProxy, passCenter) == offsetof(ColliderProxy, extents) + sizeof p.extents);
    std::memcpy(&e, reinterpret_cast<const char*>(&p) + offsetof(ColliderProxy, extents), sizeof e);
    const Lanes lo = c - e, hi = c + e;
    // The first move in an interval keeps the centre in a register too: reading the four floats
    // back from the narrower stores just made would stall the load.
    if (p.movedIn != interval_) {
        p.movedIn = interval_;
        pass = Lanes{p.shape.center.x, p.shape.center.y, p.shape.center.z, 0.0f};
        std::memcpy(&p.passCenter, &pass, sizeof pass);
    } else {
        std::memcpy(&pass, &p.passCenter, sizeof pass);
    }
    std::memcpy(&p.shape.center, &c, sizeof p.shape.center);
    std::memcpy(&p.lo, &lo, sizeof p.lo);
    std::memcpy(&p.hi, &hi, sizeof p.hi);
    keys_[p.orderSlot] = lo[axis_];
    const Lanes d = c - pass;
    const Lanes dd = d * d;
    if (dd[0] + dd[1] + dd[2] <= limit2_ && p.addedIn != interval_)
        reach = std::max(reach, std::max(std::abs(d[0]), std::max(std::abs(d[1]), std::abs(d[2]))));
}

void BroadPhase::Rebuild(ColliderProxy& p, const glm::mat4& m, bool fieldsSame) {
    if (fieldsSame && SameLinear(m, p.linear)) {
        // A foreign shape may not sit on its transformed centre, but it keeps its size.
        p.collider->BuildShape(m, p.shape);
        p.lo = p.shape.center - p.extents;
        p.hi = p.shape.center + p.extents;
        return;
    }
    p.collider->BuildShape(m, p.shape);
    p.paramCount = uint8_t(p.collider->ShapeParams(p.params));
    for (int c = 0; c < 3; ++c) p.linear[c] = m[c];
    ShapeAabb(p.shape, p.lo, p.hi);
    p.extents = (p.hi - p.lo) * 0.5f;
}

glm::vec3 BroadPhase::Moved(const ColliderProxy& p) const {
    if (p.addedIn == interval_ || p.movedIn != interval_) return glm::vec3(0.0f);
    const glm::vec3 d = p.shape.center - glm::vec3(p.passCenter);
    return glm::dot(d, d) <= limit2_ ? d : glm::vec3(0.0f);
}

// The axis along which the proxies' centres spread the most separates the most pairs.
bool BroadPhase::ChooseAxis() {
    countAtAxisChoice_ = size();
    if (proxies_.size() < 2) return false;
    glm::vec3 lo(proxies_[0].shape.center), hi(lo);
    for (const ColliderProxy& p : proxies_) {
        lo = glm::min(lo, p.shape.center);
        hi = glm::max(hi, p.shape.center);
    }
    glm::vec3 spread = hi - lo;
    int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
    if (axis == axis_) return false;
    axis_ = axis;
    std::sort(order_.begin(), order_.end(),
              [&](uint32_t x, uint32_t y) { return proxies_[x].lo[axis] < proxies_[y].lo[axis]; });
    Renumber();
    return true;
}

void BroadPhase::Sync() {
    DropRemoved();
    moving_.clear();
    const uint32_t n = size();
    // Kept in registers through the loop, stored once.
    float width = 0.0f, reach = reach_;
    const int axis = axis_;
    for (uint32_t i = 0; i < n; ++i) {
        ColliderProxy& p = proxies_[i];
        bool fieldsSame = FieldsSame(p);
        if (!fieldsSame || p.transform->version() != p.version || p.collider->isTrigger != p.trigger)
            Update(i, fieldsSame, reach);
        if (p.moving) moving_.push_back(i);
        width = std::max(width, p.hi[axis] - p.lo[axis]);
    }
    reach_ = reach;
    // The count changed a lot since the axis was chosen: the course may have turned.
    bool turned =
        n >= 2 && (countAtAxisChoice_ == 0 || n > 2 * countAtAxisChoice_ || 2 * n < countAtAxisChoice_) && ChooseAxis();
    const int a = axis_;
    if (appended_ > kInsertionLimit) {
        std::sort(order_.begin(), order_.end(),
                  [&](uint32_t x, uint32_t y) { return proxies_[x].lo[a] < proxies_[y].lo[a]; });
        Renumber();
    } else {
        // Nearly sorted already: the order changes little from one frame to the next.
        float* keys = keys_.data();
        for (uint32_t i = 1; i < n; ++i) {
            const float k = keys[i];
            if (!(keys[i - 1] > k)) continue;
            const uint32_t v = order_[i];
            uint32_t j = i;
            for (; j > 0 && keys[j - 1] > k; --j) {
                keys[j] = keys[j - 1];
                order_[j] = order_[j - 1];
                proxies_[order_[j]].orderSlot = j;
            }
            keys[j] = k;
            order_[j] = v;
            proxies_[v].orderSlot = j;
        }
    }
    appended_ = 0;
    if (turned) {
        width = 0.0f;
        for (const ColliderProxy& p : proxies_) width = std::max(width, p.hi[a] - p.lo[a]);
    }
    maxWidth_ = width;
}

} // namespace tw
