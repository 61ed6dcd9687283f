#pragma once
// SphereCollider: a sphere of `radius` around `center` (local space). The radius scales with the
// largest axis of the transform's scale.
//
//   auto& coin = go.AddComponent<tw::SphereCollider>();
//   coin.radius = 0.5f;
//   coin.isTrigger = true;
#include "engine/physics/Collider.h"

namespace tw {

class SphereCollider : public Collider {
public:
    // Declared together: the broad phase reads the four floats as one run.
    glm::vec3 center{0.0f};
    float radius = 0.5f;

    SphereCollider() : Collider(ShapeKind::Sphere) {}
    void BuildShape(const glm::mat4& m, WorldShape& out) const override;
    int ShapeParams(float* out) const final {
        out[0] = center.x, out[1] = center.y, out[2] = center.z;
        out[3] = radius;
        return 4;
    }
};

} // namespace tw
