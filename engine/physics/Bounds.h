#pragma once
// Bounds: an axis-aligned box in world space, as a centre and half-size (extents).
//
//   tw::Bounds b = collider.bounds();
//   if (b.Intersects(other.bounds())) ...
//   glm::vec3 lo = b.min(), hi = b.max();
#include <glm/glm.hpp>

namespace tw {

struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};

    static Bounds FromMinMax(const glm::vec3& lo, const glm::vec3& hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
    glm::vec3 size() const { return extents * 2.0f; }
    // Touching faces count as intersecting.
    bool Intersects(const Bounds& o) const {
        glm::vec3 d = glm::abs(center - o.center);
        glm::vec3 r = extents + o.extents;
        return d.x <= r.x && d.y <= r.y && d.z <= r.z;
    }
    bool Contains(const glm::vec3& p) const {
        glm::vec3 d = glm::abs(p - center);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }
};

} // namespace tw
