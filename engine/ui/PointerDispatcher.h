#pragma once
// PointerDispatcher: turns samples of one pointer (pressed or not, where, what it hits) into
// pointer events on PointerHandler components. UISystem owns one for the player's pointer and
// reuses it for the driver's clicks, so both take the same path.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/PointerInput.h"

#include <vector>

namespace tw {

struct PointerState {
    int id = 0;
    bool down = false;
    bool known = false; // a sample has been seen (delta is meaningful)
    glm::vec2 position{0.0f};
    Ref<GameObject> hover; // the object last under the pointer
    Ref<GameObject> press; // the object that got the press

    static PointerState WithId(int id) {
        PointerState s;
        s.id = id;
        return s;
    }
};

class PointerDispatcher {
public:
    // One sample: `hit` is the object of the topmost raycast target under in.position (or null).
    void Process(PointerState& state, const PointerInput& in, GameObject* hit);
    // The object (hit or an ancestor) whose handlers hear events aimed at `hit`.
    static GameObject* HandlerObject(GameObject* hit);

private:
    void UpdateHover(PointerState& state, GameObject* target, const PointerEvent& e);
    std::vector<GameObject*> oldChain_, newChain_;
};

} // namespace tw
