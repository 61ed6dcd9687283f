#include "game/run/EffectPool.h"

#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"

#include <algorithm>

namespace tw {
namespace {
Ref<EffectPool> g_pool;
} // namespace

EffectPool& EffectPool::Current() {
    EffectPool* pool = g_pool.get();
    if (!pool || pool->IsDestroying() || &pool->gameObject().world() != &World::Current()) {
        pool = &CreateGameObject(kObjectName).AddComponent<EffectPool>();
        g_pool = pool;
    }
    return *pool;
}

EffectPool::Room& EffectPool::Prepared() {
    static Room room;
    return room;
}

// Room for every kind of effect and a busy moment's copies, so the run never grows these lists.
void EffectPool::MakeRoom(Room& room) {
    if (room.kinds.size() < kRoomedKinds) room.kinds.resize(kRoomedKinds);
    for (Kind& k : room.kinds) {
        k.path.reserve(64);
        k.idle.reserve(32);
    }
    room.busy.reserve(96);
    room.systems.reserve(8);
}

void EffectPool::Prepare(size_t copies) {
    size_t made = 0; // copies that already have their buffers
    if (EffectPool* pool = g_pool.get();
        pool && !pool->IsDestroying() && World::HasCurrent() && &pool->gameObject().world() == &World::Current())
        made = pool->busy_.size() + pool->idleCount();
    else
        MakeRoom(Prepared());
    copies = std::min(copies, kMostAtOnce);
    ParticleSystem::ReserveBuffers(copies > made ? copies - made : 0, kParticlesPerCopy);
}

// Takes the room Prepare made, or makes it now.
void EffectPool::Awake() {
    Room& room = Prepared();
    MakeRoom(room);
    kinds_.swap(room.kinds);
    busy_.swap(room.busy);
    systems_.swap(room.systems);
}

size_t EffectPool::KindOf(const std::string& path) {
    for (size_t i = 0; i < kindCount_; ++i)
        if (kinds_[i].path == path) return i;
    if (kindCount_ == kinds_.size()) kinds_.emplace_back();
    kinds_[kindCount_].path = path;
    return kindCount_++;
}

GameObject* EffectPool::Spawn(const std::string& path, const glm::vec3& position, const glm::quat& rotation,
                              Transform* parent) {
    EffectPool& pool = Current();
    size_t k = pool.KindOf(path);
    GameObject* go = pool.Reuse(pool.kinds_[k], position, rotation, parent);
    if (!go) go = World::Current().Instantiate(path, position, rotation, parent);
    if (go) pool.busy_.push_back({go, k});
    return go;
}

// The last finished copy that is still there, set up as Instantiate sets up a new one: placed
// first, then woken, its particle systems seeded as new ones.
GameObject* EffectPool::Reuse(Kind& kind, const glm::vec3& position, const glm::quat& rotation, Transform* parent) {
    while (!kind.idle.empty()) {
        GameObject* go = kind.idle.back().get();
        kind.idle.pop_back();
        if (!go || go->IsDestroying()) continue;
        Transform& t = go->transform();
        t.SetParent(parent, false);
        t.SetPosition(position);
        t.SetRotation(rotation);
        systems_.clear();
        go->GetComponentsInChildren(systems_, true);
        for (ParticleSystem* ps : systems_) ps->Renew();
        go->SetActive(true);
        return go;
    }
    return nullptr;
}

void EffectPool::Finish(GameObject& effect) {
    if (EffectPool* pool = g_pool.get(); pool && &pool->gameObject().world() == &effect.world())
        for (size_t i = 0; i < pool->busy_.size(); ++i)
            if (pool->busy_[i].effect.get() == &effect) {
                pool->Return(i);
                return;
            }
    Destroy(&effect);
}

void EffectPool::Return(size_t busyIndex) {
    Busy b = busy_[busyIndex];
    busy_[busyIndex] = busy_.back();
    busy_.pop_back();
    GameObject* go = b.effect.get();
    if (IsDestroying() || go->IsDestroying()) {
        Destroy(go);
        return;
    }
    go->SetActive(false);
    go->transform().SetParent(&transform(), false);
    kinds_[b.kind].idle.push_back(go);
    // Copies taken down with their parents leave stale entries behind; drop them now and then.
    if (busy_.size() > 64) std::erase_if(busy_, [](const Busy& e) { return !e.effect; });
}

size_t EffectPool::idleCount() const {
    size_t n = 0;
    for (size_t i = 0; i < kindCount_; ++i)
        for (const Ref<GameObject>& r : kinds_[i].idle) n += r ? 1 : 0;
    return n;
}

} // namespace tw
