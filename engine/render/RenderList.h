#pragma once
// RenderList<T>: the process-wide list of enabled components of one kind (renderers, cameras,
// lights, particle systems) that the backend walks each frame instead of searching every object.
// Components add themselves in OnEnable and leave in OnDisable; order is that of enabling.
// Components of several worlds can be listed at once: a backend keeps those of its own world.
#include <algorithm>
#include <vector>

namespace tw {

template <class T>
class RenderList {
public:
    static const std::vector<T*>& All() { return Items(); }
    static void Add(T* item) {
        auto& v = Items();
        if (std::find(v.begin(), v.end(), item) == v.end()) v.push_back(item);
    }
    static void Remove(T* item) { std::erase(Items(), item); }

private:
    static std::vector<T*>& Items() {
        static std::vector<T*> items = [] { // room for a busy scene, so enabling one rarely grows it
            std::vector<T*> v;
            v.reserve(256);
            return v;
        }();
        return items;
    }
};

} // namespace tw
