#pragma once
// Object: the base of everything a Ref can point at (game objects and components).
// Each live object owns one slot of a process-wide table; the slot's generation changes when the
// object dies, so a stale handle resolves to null instead of to a reused slot.
#include "engine/core/SmallPool.h"

#include <cstddef>
#include <cstdint>

namespace tw {

struct ObjectId {
    uint32_t index = 0; // 0 is never a live slot
    uint32_t generation = 0;
    bool operator==(const ObjectId&) const = default;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Game objects and components come from the small-object pool (they are made and destroyed
    // all through a run); the virtual destructor hands delete the real size.
    static void* operator new(std::size_t bytes) { return PoolAllocate(bytes); }
    static void operator delete(void* p, std::size_t bytes) noexcept { PoolFree(p, bytes); }

    ObjectId Id() const { return id_; }
    // Resolves a handle; null when the object is gone. Inline: every Ref read comes here.
    static Object* Resolve(ObjectId id) {
        if (id.index == 0 || id.index >= slotCount_) return nullptr;
        const Slot& s = slots_[id.index];
        return s.generation == id.generation ? s.object : nullptr;
    }
    // Objects alive in the process (tests check that nothing leaks).
    static uint32_t LiveCount();

    // One entry of the process-wide table (Object.cpp keeps the table).
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };

private:
    // The table's slots as Resolve reads them, kept in step by the constructor when the table grows.
    static inline const Slot* slots_ = nullptr;
    static inline uint32_t slotCount_ = 0;

    ObjectId id_;
};

} // namespace tw
