#pragma once
// BoxCollider: a box of `size` around `center` (local space), oriented and scaled by its transform.
//
//   auto& box = go.AddComponent<tw::BoxCollider>();
//   box.center = {0, 0.5f, 0};
//   box.size = {0.6f, 1, 0.8f};
#include "engine/physics/Collider.h"

namespace tw {

class BoxCollider : public Collider {
public:
    // Declared together: the broad phase reads the six floats as one run.
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};

    BoxCollider() : Collider(ShapeKind::Box) {}
    void BuildShape(const glm::mat4& m, WorldShape& out) const override;
    int ShapeParams(float* out) const final {
        out[0] = center.x, out[1] = center.y, out[2] = center.z;
        out[3] = size.x, out[4] = size.y, out[5] = size.z;
        return 6;
    }
};

} // namespace tw
