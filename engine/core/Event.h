#pragma once
// Event<Args...>: a list of listeners. A listener added with an owner is skipped and dropped once
// the owner is destroyed, so a dead component never hears an event.
//
//   Event<const std::string&> sceneLoaded;
//   sceneLoaded.Add(this, [self = Ref<LanguageManager>(this)](const std::string&) { ... });
//   auto id = sceneLoaded.Add([](const std::string& name) { ... });  sceneLoaded.Remove(id);
#include "engine/core/Object.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace tw {

template <class... Args>
class Event {
public:
    using Fn = std::function<void(Args...)>;
    uint64_t Add(Fn fn) { return AddEntry(ObjectId{}, false, std::move(fn)); }
    uint64_t Add(const Object* owner, Fn fn) { return AddEntry(owner->Id(), true, std::move(fn)); }
    void Remove(uint64_t id) {
        for (auto& l : listeners_)
            if (l.id == id) l.fn = nullptr;
    }
    void Clear() { listeners_.clear(); }
    size_t size() const { return listeners_.size(); }

    // Listeners added while invoking hear the next invocation, not this one.
    void Invoke(Args... args) {
        size_t n = listeners_.size();
        for (size_t i = 0; i < n && i < listeners_.size(); ++i) {
            if (!listeners_[i].fn) continue;
            if (listeners_[i].owned && !Object::Resolve(listeners_[i].owner)) {
                listeners_[i].fn = nullptr;
                continue;
            }
            Fn fn = listeners_[i].fn; // a listener may remove itself while running
            fn(args...);
        }
        std::erase_if(listeners_, [](const Listener& l) { return !l.fn; });
    }

private:
    struct Listener {
        uint64_t id;
        ObjectId owner;
        bool owned;
        Fn fn;
    };
    uint64_t AddEntry(ObjectId owner, bool owned, Fn fn) {
        listeners_.push_back({++nextId_, owner, owned, std::move(fn)});
        return nextId_;
    }
    std::vector<Listener> listeners_;
    uint64_t nextId_ = 0;
};

} // namespace tw
