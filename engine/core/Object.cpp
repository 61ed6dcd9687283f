/*
 * Construction takes a slot, a freed one first, and destruction returns it, while the static
 * copies in Object let Resolve read the table inline.
 */
#include "engine/core/Object.h"

#include <vector>

namespace tw {
namespace {
struct Table {
    Table() {
        slots.reserve(4096);
        free.reserve(4096);
    }
    std::vector<Object::Slot> slots{1}; // slot 0 unused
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
        // push_back may have moved the array, so the copies are renewed.
        slots_ = t.slots.data();
        slotCount_ = uint32_t(t.slots.size());
    }
    t.slots[index].object = this;
    id_ = {index, t.slots[index].generation};
    ++t.live;
}

Object::~Object() {
    Table& t = table();
    Slot& s = t.slots[id_.index];
    s.object = nullptr;
    // A handle {5, 1} stops matching once slot 5 moves to generation 2, even after reuse.
    ++s.generation;
    t.free.push_back(id_.index);
    --t.live;
}

uint32_t Object::LiveCount() { return table().live; }

} // namespace tw
