/*
 * Moves a character through its world's Physics when registered there, otherwise straight by the
 * motion, and builds the upright box used for collision.
 */
#include "engine/physics/CharacterController.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/ShapeTests.h"

#include <algorithm>

namespace tw {

CollisionFlags CharacterController::Move(glm::vec3 motion) {
    if (!isActiveAndEnabled()) return CollisionFlags::None;
    World& world = gameObject().world();
    Physics* physics = world.GetSystem<Physics>();
    // Takes in colliders enabled before the system was added; without this, Owns could fail for
    // such a controller.
    if (physics) physics->Adopt(world);
    if (physics && physics->Owns(*this)) {
        flags_ = physics->MoveCharacter(*this, motion);
    } else {
        transform().SetPosition(transform().position() + motion);
        flags_ = CollisionFlags::None;
    }
    return flags_;
}

void CharacterController::BuildShape(const glm::mat4& m, WorldShape& out) const {
    float sx = glm::length(glm::vec3(m[0]));
    float sy = glm::length(glm::vec3(m[1]));
    float sz = glm::length(glm::vec3(m[2]));
    float r = std::abs(radius) * std::max(sx, sz);
    // Half the height is at least r: at unit scale, height 0.6 and radius 0.5 give max(0.3, 0.5) =
    // 0.5.
    float h = std::max(0.5f * std::abs(height) * sy, r);
    out = WorldShape::AlignedBox(TransformPoint(m, center), {r, h, r});
}

} // namespace tw
