/*
 * Gives each live object an id made of a slot index and a generation, so a stale id resolves to
 * null instead of a dead pointer.
 */
#include "engine/core/Object.h"

#include <vector>

namespace tw {
namespace {
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};
struct Table {
    Table() {
        slots.reserve(4096);
        free.reserve(4096);
    }
    // Index 0 is never handed out, so a zero index can mean no object.
    std::vector<Slot> slots{1}; // slot 0 unused
    std::vector<uint32_t> free;
    uint32_t live = 0;
};
Table& table() {
    static Table t;
    return t;
}
} // namespace

Object::Object() {
    Table& t = table();
    uint32_t index;
    if (!t.free.empty()) {
        index = t.free.back();
        t.free.pop_back();
    } else {
        index = uint32_t(t.slots.size());
        t.slots.push_back({});
    }
    t.slots[index].object = this;
    id_ = {index, t.slots[index].generation};
    ++t.live;
}

Object::~Object() {
    Table& t = table();
    Slot& s = t.slots[id_.index];
    s.object = nullptr;
    // Outdates existing ids before the slot is reused: after {5, 1} dies, the next object there is
    // {5, 2}, and {5, 1} no longer resolves.
    ++s.generation;
    t.free.push_back(id_.index);
    --t.live;
}

Object* Object::Resolve(ObjectId id) {
    const Table& t = table();
    if (id.index == 0 || id.index >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[id.index];
    return s.generation == id.generation ? s.object : nullptr;
}

uint32_t Object::LiveCount() { return table().live; }

} // namespace tw
