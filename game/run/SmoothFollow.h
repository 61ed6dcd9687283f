#pragma once
// SmoothFollow: the follow camera. After every per-frame step it trails `distance` behind the
// target and `height` above it, easing into the target's heading and height.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace tw {

class SmoothFollow : public Component {
public:
    Ref<GameObject> target; // none until the run starts
    float distance = 10.0f;
    float height = 5.0f;
    float heightDamping = 2.0f;
    float rotationDamping = 3.0f;

    void LateUpdate() override;
};

} // namespace tw
