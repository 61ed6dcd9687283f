/*
 * Turns a sphere collider into its world-space shape.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/physics/ShapeTests.h"

#include <algorithm>

namespace tw {

void SphereCollider::BuildShape(const glm::mat4& m, WorldShape& out) const {
    // Compares squared column lengths so one square root is enough; a scale of (1, 2, 3) triples
    // the radius.
    float s2 = std::max({glm::dot(glm::vec3(m[0]), glm::vec3(m[0])), glm::dot(glm::vec3(m[1]), glm::vec3(m[1])),
                         glm::dot(glm::vec3(m[2]), glm::vec3(m[2]))});
    out = WorldShape::Sphere(TransformPoint(m, center), std::abs(radius) * std::sqrt(s2));
}

} // namespace tw
