#pragma once
// GirdItem: one box lid of the prize grid. State 0 shows the lid (the box is closed), 1 hides it.
//
//   item.UpdateState(1);   // hidden at once (a box opened in an earlier showing)
//   item.OpenLid();        // opened before the player's eyes: the lid lifts, grows and fades
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>

namespace tw {

class GameObject;

class GirdItem : public Component {
public:
    static constexpr float kOpenSeconds = 0.35f; // real time
    static constexpr float kLift = 60.0f;        // canvas units the lid rises
    static constexpr float kGrow = 1.3f;

    int32_t id = 0;
    int32_t state = 0;
    Ref<GameObject> box; // the lid

    // Applies `state` as it is.
    void InitItem();
    // Stores `newState`: 0 shows the lid, 1 hides it; other values change nothing else.
    void UpdateState(int32_t newState);
    // State 1, with the lid's opening animation.
    void OpenLid();
};

} // namespace tw
