#include "engine/physics/Physics.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tw {
namespace {

uint64_t PairKey(uint32_t a, uint32_t b) { return a < b ? (uint64_t(a) << 32) | b : (uint64_t(b) << 32) | a; }

bool InMask(int layer, int mask) { return (uint32_t(mask) >> (uint32_t(layer) & 31u)) & 1u; }

// How far a controller is pushed clear of what it hits, so that it rests just outside.
constexpr float kControllerSkin = 1e-4f;
// A push whose normal is within about 45 degrees of straight up means standing on something.
constexpr float kGroundNormalY = 0.7f;
// A swept pair is sampled at steps of this share of the two shapes' thinnest half-sizes summed, and
// at most kMaxSweepSamples times.
constexpr float kSweepStepShare = 0.5f;
constexpr int kMaxSweepSamples = 64;

float ThinnestHalf(const WorldShape& s) {
    return s.kind == WorldShape::Kind::Sphere ? s.radius() : std::min({s.half.x, s.half.y, s.half.z});
}

} // namespace

// Room for a busy frame's contacts from the start, so a new most-at-once does not allocate mid-run.
Physics::Physics() {
    touching_.reserve(256);
    previous_.reserve(256);
    fresh_.reserve(64);
}

Physics::~Physics() {
    for (uint32_t i = 0; i < proxies_.size(); ++i) {
        proxies_[i].collider->physics_ = nullptr;
        proxies_[i].collider->proxy_ = UINT32_MAX;
    }
    for (Rigidbody* b : bodies_) b->physics_ = nullptr;
}

Physics* Physics::Get() {
    if (!World::HasCurrent()) return nullptr;
    World& w = World::Current();
    Physics* p = w.GetSystem<Physics>();
    if (p) p->Adopt(w);
    return p;
}

bool Physics::Raycast(glm::vec3 origin, glm::vec3 dir, float maxDistance, RaycastHit* hit, int layerMask) {
    Physics* p = Get();
    return p && p->CastRay(origin, dir, maxDistance, hit, layerMask);
}

int Physics::OverlapSphere(glm::vec3 center, float radius, std::vector<Collider*>& out, int layerMask) {
    if (Physics* p = Get()) return p->QuerySphere(center, radius, out, layerMask);
    out.clear();
    return 0;
}

void Physics::Adopt(World& world) {
    if (adopted_) return;
    adopted_ = true;
    world.ForEachActiveComponent([&](Component& c) {
        if (auto* col = dynamic_cast<Collider*>(&c))
            Register(*col);
        else if (auto* rb = dynamic_cast<Rigidbody*>(&c))
            AddBody(*rb);
    });
}

void Physics::Register(Collider& c) {
    if (c.physics_) return;
    c.physics_ = this;
    uint32_t serial = nextSerial_++;
    if (nextSerial_ == 0) nextSerial_ = 1;
    uint32_t i = proxies_.Add(c, serial);
    ResolveBody(proxies_[i]);
}

void Physics::Unregister(Collider& c) {
    if (c.physics_ != this) return;
    proxies_.Remove(c.proxy_);
    c.physics_ = nullptr;
    c.proxy_ = UINT32_MAX;
}

bool Physics::Owns(const Collider& c) const { return c.physics_ == this; }

void Physics::AddBody(Rigidbody& b) {
    if (b.physics_) return;
    b.physics_ = this;
    bodies_.push_back(&b);
    bodiesChanged_ = true;
}

void Physics::RemoveBody(Rigidbody& b) {
    if (b.physics_ != this) return;
    b.physics_ = nullptr;
    std::erase(bodies_, &b);
    bodiesChanged_ = true;
}

// The nearest enabled body at or above the collider's object.
void Physics::ResolveBody(ColliderProxy& p) const {
    p.body = {};
    for (const Transform* t = p.transform; t && p.body.index == 0; t = t->parent())
        for (Rigidbody* b : bodies_)
            if (&b->transform() == t) {
                p.body = b->Id();
                break;
            }
    p.moving = p.controller || p.body.index != 0;
}

void Physics::SyncAll() {
    if (bodiesChanged_) {
        bodiesChanged_ = false;
        for (uint32_t i = 0; i < proxies_.size(); ++i) ResolveBody(proxies_[i]);
    }
    proxies_.SetSweepLimit(sweepLimit);
    proxies_.Sync();
}

bool Physics::Live(const Collider* c) const { return c && c->physics_ == this && !c->gameObject().IsDestroying(); }

bool Physics::Candidate(const ColliderProxy& p, int layerMask) const {
    if (p.trigger && !queriesHitTriggers) return false;
    const GameObject& go = p.collider->gameObject();
    return InMask(go.layer, layerMask) && !go.IsDestroying();
}

// Follows m and o along their straight moves since the previous pass (seen from o, m came along
// their relative move). Returns whether they started touching on the way: they meet while apart,
// either because they were apart at the previous pass or because they separated since. `when` is
// the share of the move at which they met; `touchingNow` whether they overlap at the move's end.
bool Physics::Meet(const ColliderProxy& m, glm::vec3 mMoved, const ColliderProxy& o, bool wasTouching, float& when,
                   bool& touchingNow) const {
    const glm::vec3 rel = mMoved - proxies_.Moved(o);
    const float len = glm::length(rel);
    const float step = std::max(kSweepStepShare * (ThinnestHalf(m.shape) + ThinnestHalf(o.shape)), 1e-4f);
    when = 1.0f;
    if (!(len > step)) {
        touchingNow = ShapesOverlap(m.shape, o.shape);
        return touchingNow && !wasTouching;
    }
    const int samples = std::min(int(std::ceil(len / step)), kMaxSweepSamples);
    WorldShape at = m.shape;
    bool apart = !wasTouching, met = false;
    for (int k = 1; k <= samples; ++k) {
        const float share = float(k) / float(samples);
        at.center = m.shape.center - rel * (1.0f - share);
        touchingNow = ShapesOverlap(at, o.shape);
        if (touchingNow && apart && !met) {
            met = true;
            when = share;
        }
        apart = apart || !touchingNow;
    }
    return met;
}

void Physics::OnPhysics(World& world) {
    Adopt(world);
    SyncAll();
    // A moving proxy's box grows by its own move and by the largest move of any other.
    const glm::vec3 reach(proxies_.reach());
    touching_.clear();
    fresh_.clear();
    for (uint32_t mi : proxies_.moving()) {
        const ColliderProxy& m = proxies_[mi];
        if (m.collider->gameObject().IsDestroying()) continue;
        const glm::vec3 moved = proxies_.Moved(m);
        const glm::vec3 lo = glm::min(m.lo, m.lo - moved) - reach, hi = glm::max(m.hi, m.hi - moved) + reach;
        proxies_.Query(lo, hi, [&](uint32_t oi) {
            const ColliderProxy& o = proxies_[oi];
            if (oi == mi || (!m.trigger && !o.trigger)) return;
            if (o.moving && o.serial < m.serial) return; // the other moving side reports the pair
            if (o.transform == m.transform || (m.body.index != 0 && m.body == o.body)) return;
            if (o.collider->gameObject().IsDestroying()) return;
            const uint64_t key = PairKey(m.serial, o.serial);
            const bool wasTouching = std::binary_search(previous_.begin(), previous_.end(), key);
            float when;
            bool touchingNow;
            if (Meet(m, moved, o, wasTouching, when, touchingNow)) fresh_.push_back({m.collider, o.collider, when});
            if (touchingNow) touching_.push_back(key);
        });
    }
    proxies_.EndContactPass();
    std::sort(touching_.begin(), touching_.end());
    touching_.swap(previous_);
    // The order they met in; few, mostly in order already, and sorted without allocating.
    for (size_t i = 1; i < fresh_.size(); ++i)
        for (size_t j = i; j > 0 && fresh_[j].when < fresh_[j - 1].when; --j) std::swap(fresh_[j], fresh_[j - 1]);

    // Handlers may destroy, disable or move anything: every delivery re-checks both colliders.
    for (size_t i = 0; i < fresh_.size(); ++i) {
        Deliver(fresh_[i].moving, fresh_[i].other);
        Deliver(fresh_[i].other, fresh_[i].moving);
    }
    fresh_.clear();
    Integrate(world);
}

void Physics::Deliver(const Ref<Collider>& self, const Ref<Collider>& other) {
    Collider* s = self.get();
    if (!Live(s) || !Live(other.get())) return;
    Ref<GameObject> receivers[2] = {&s->gameObject(), nullptr};
    if (auto* rb = static_cast<Rigidbody*>(Object::Resolve(proxies_[s->proxy_].body));
        rb && rb->physics_ == this && &rb->gameObject() != &s->gameObject())
        receivers[1] = &rb->gameObject();
    for (const Ref<GameObject>& r : receivers) {
        GameObject* go = r.get();
        if (!go) continue;
        size_t n = go->components().size(); // components added by a handler wait for the next contact
        for (size_t k = 0; k < n && k < go->components().size(); ++k) {
            Collider* o = other.get();
            if (!Live(self.get()) || !Live(o) || go->IsDestroying()) return;
            go->components()[k]->OnTriggerEnter(*o);
        }
    }
}

void Physics::Integrate(World& world) {
    float dt = world.time().deltaTime;
    for (Rigidbody* b : bodies_) {
        if (b->isKinematic) continue;
        if (b->useGravity) b->velocity += gravity * dt;
        if (b->velocity != glm::vec3(0.0f)) b->transform().SetPosition(b->transform().position() + b->velocity * dt);
    }
}

bool Physics::CastRay(glm::vec3 origin, glm::vec3 dir, float maxDistance, RaycastHit* hit, int layerMask) {
    float len = glm::length(dir);
    if (!(len > 1e-12f) || !(maxDistance >= 0.0f)) return false;
    dir /= len;
    SyncAll();
    float far = std::isfinite(maxDistance) ? maxDistance : 1e30f;
    glm::vec3 end = origin + dir * far;
    // The ray's box bounds the candidates; an unbounded ray gets a huge one, still exact.
    glm::vec3 lo = glm::min(origin, end), hi = glm::max(origin, end);
    float best = std::numeric_limits<float>::infinity();
    uint32_t bestIndex = UINT32_MAX;
    glm::vec3 bestNormal{0.0f};
    proxies_.Query(lo, hi, [&](uint32_t i) {
        const ColliderProxy& p = proxies_[i];
        float t;
        glm::vec3 n;
        if (!RayShape(p.shape, origin, dir, std::min(far, best), t, n) || !Candidate(p, layerMask)) return;
        if (t < best || (t == best && i < bestIndex)) {
            best = t;
            bestIndex = i;
            bestNormal = n;
        }
    });
    if (bestIndex == UINT32_MAX) return false;
    if (hit) *hit = {proxies_[bestIndex].collider, origin + dir * best, bestNormal, best};
    return true;
}

int Physics::QuerySphere(glm::vec3 center, float radius, std::vector<Collider*>& out, int layerMask) {
    out.clear();
    if (!(radius >= 0.0f)) return 0;
    SyncAll();
    WorldShape probe = WorldShape::Sphere(center, radius);
    proxies_.Query(center - radius, center + radius, [&](uint32_t i) {
        const ColliderProxy& p = proxies_[i];
        if (ShapesOverlap(probe, p.shape) && Candidate(p, layerMask)) out.push_back(p.collider);
    });
    return int(out.size());
}

CollisionFlags Physics::MoveCharacter(CharacterController& cc, glm::vec3 motion) {
    SyncAll();
    const uint32_t self = cc.proxy_;
    const ColliderProxy& me = proxies_[self];
    WorldShape shape = me.shape;
    const glm::vec3 start = shape.center;
    // Steps no longer than half the controller's thinnest half-size, so that nothing is tunnelled.
    float stepLen = std::max(1e-4f, 0.5f * std::min(shape.half.x, shape.half.y));
    float len = glm::length(motion);
    int steps = std::clamp(int(std::ceil(len / stepLen)), 1, 64);
    glm::vec3 step = motion / float(steps);
    CollisionFlags flags = CollisionFlags::None;
    for (int s = 0; s < steps; ++s) {
        shape.center += step;
        for (int iter = 0; iter < 4; ++iter) {
            float deepest = 0.0f;
            glm::vec3 push{0.0f};
            proxies_.Query(shape.center - shape.half, shape.center + shape.half, [&](uint32_t i) {
                const ColliderProxy& o = proxies_[i];
                if (i == self || o.trigger || o.transform == me.transform) return;
                if (me.body.index != 0 && me.body == o.body) return;
                glm::vec3 n;
                float d;
                if (ShapePenetration(shape, o.shape, n, d) && d > deepest && !o.collider->gameObject().IsDestroying()) {
                    deepest = d;
                    push = n;
                }
            });
            if (deepest <= 0.0f) break;
            shape.center += push * (deepest + kControllerSkin);
            if (push.y > kGroundNormalY)
                flags |= CollisionFlags::Below;
            else if (push.y < -kGroundNormalY)
                flags |= CollisionFlags::Above;
            else
                flags |= CollisionFlags::Sides;
        }
    }
    Transform& t = cc.transform();
    t.SetPosition(t.position() + (shape.center - start));
    proxies_.Refresh(self);
    return flags;
}

} // namespace tw
