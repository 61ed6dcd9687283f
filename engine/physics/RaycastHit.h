#pragma once
// RaycastHit: what Physics::Raycast found. The collider pointer is valid until the end of the frame.
#include <glm/glm.hpp>

namespace tw {

class Collider;

struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f}; // unit, pointing out of the surface that was hit
    float distance = 0.0f;  // from the ray's origin, along its (normalised) direction
};

} // namespace tw
