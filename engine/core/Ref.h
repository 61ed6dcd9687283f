#pragma once
// Ref<T>: a weak handle to a game object or component. It reads as null once its target has been
// destroyed (at the end of the frame in which Destroy was called), never as a dangling pointer.
// `->` and `*` are for a target known to be alive: in debug builds they assert that it is.
//
//   Ref<BoatControllers> boat = &someBoat;
//   if (auto* b = boat.get()) b->Revive();
#include "engine/core/Object.h"

#include <cassert>
#include <type_traits>

namespace tw {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) id_ = static_cast<const Object*>(target)->Id();
    }
    Ref(T& target) : Ref(&target) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : id_(other.Id()) {}

    T* get() const { return static_cast<T*>(Object::Resolve(id_)); }
    T* operator->() const { return Alive(); }
    T& operator*() const { return *Alive(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return id_ == other.id_; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    void reset() { id_ = {}; }
    ObjectId Id() const { return id_; }

private:
    T* Alive() const {
        T* target = get();
        assert(target && "Ref: dereferenced with no live target (never set, or destroyed)");
        return target;
    }

    ObjectId id_;
};

} // namespace tw
