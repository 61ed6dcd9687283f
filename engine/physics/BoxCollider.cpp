/*
 * Turns a box's local centre and size into a world-space centre, axes and half-sizes.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/ShapeTests.h"

namespace tw {

void BoxCollider::BuildShape(const glm::mat4& m, WorldShape& out) const {
    out.kind = WorldShape::Kind::Box;
    out.center = TransformPoint(m, center);
    for (int i = 0; i < 3; ++i) {
        glm::vec3 col(m[i]);
        float len = glm::length(col);
        if (len > 1e-12f) {
            out.axis[i] = col / len;
        } else {
            // A column of nearly zero length can't be normalised, so the matching coordinate axis
            // stands in.
            out.axis[i] = glm::vec3(0.0f);
            out.axis[i][i] = 1.0f;
        }
        out.half[i] = 0.5f * std::abs(size[i]) * len;
    }
}

} // namespace tw
