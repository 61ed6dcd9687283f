#pragma once
// Narrow-phase geometry on world-space shapes: overlap, penetration and ray tests for oriented
// boxes and spheres. Internal to engine/physics.
//
// Overlap is strict: shapes that only touch (zero depth) do not overlap.
#include "engine/physics/Bounds.h"

#include <cstdint>
#include <glm/glm.hpp>

namespace tw {

struct WorldShape {
    enum class Kind : uint8_t { Box, Sphere };
    Kind kind = Kind::Box;
    glm::vec3 center{0.0f};
    glm::vec3 axis[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}; // unit box axes
    glm::vec3 half{0.0f};                                  // box half-size along the axes; sphere: half.x is the radius

    float radius() const { return half.x; }
    static WorldShape Sphere(const glm::vec3& c, float r);
    static WorldShape AlignedBox(const glm::vec3& c, const glm::vec3& half);
};

// m applied to the point p, the way every collider places its centre.
[[gnu::always_inline]] inline glm::vec3 TransformPoint(const glm::mat4& m, const glm::vec3& p) {
    return glm::vec3((m[0] * p.x + m[1] * p.y) + (m[2] * p.z + m[3]));
}

// The world AABB enclosing a shape, as min and max corners.
void ShapeAabb(const WorldShape& s, glm::vec3& lo, glm::vec3& hi);
Bounds ShapeBounds(const WorldShape& s);

bool ShapesOverlap(const WorldShape& a, const WorldShape& b);

// When a and b overlap: the unit direction to move `a` out of `b` and the distance to move it.
bool ShapePenetration(const WorldShape& a, const WorldShape& b, glm::vec3& normal, float& depth);

// A ray from outside the shape (dir unit) that enters it within maxDistance: the distance and the
// surface normal at the entry. A ray starting inside the shape does not hit it.
bool RayShape(const WorldShape& s, const glm::vec3& origin, const glm::vec3& dir, float maxDistance, float& distance,
              glm::vec3& normal);

} // namespace tw
