#pragma once
// CharacterController: an upright box collider (2·radius wide and deep, `height` tall, around
// `center`) that moves itself with Move, sliding along the non-trigger colliders it meets. It
// counts as a moving body for trigger contacts. It keeps upright whatever its transform's rotation;
// its size scales with the transform's scale.
//
//   auto& cc = player.AddComponent<tw::CharacterController>();
//   tw::CollisionFlags f = cc.Move(dir * speed * tw::Time::deltaTime());   // game time
//   if (cc.isGrounded()) ...
#include "engine/physics/Collider.h"

#include <cstdint>

namespace tw {

enum class CollisionFlags : uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return CollisionFlags(uint8_t(a) | uint8_t(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
    return CollisionFlags(uint8_t(a) & uint8_t(b));
}
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) { return a = a | b; }
constexpr bool Any(CollisionFlags f) { return f != CollisionFlags::None; }

class CharacterController : public Collider {
public:
    float height = 2.0f;
    float radius = 0.5f;
    glm::vec3 center{0.0f};

    CharacterController() : Collider(ShapeKind::Controller) {}
    // Moves by `motion` (world space), stopping at and sliding along non-trigger colliders. Returns
    // which sides were blocked. A disabled controller does not move; without a Physics system in
    // the world it moves freely.
    CollisionFlags Move(glm::vec3 motion);
    // The last Move was blocked from below.
    bool isGrounded() const { return Any(flags_ & CollisionFlags::Below); }
    CollisionFlags collisionFlags() const { return flags_; }

    void BuildShape(const glm::mat4& m, WorldShape& out) const override;
    int ShapeParams(float* out) const final {
        out[0] = center.x, out[1] = center.y, out[2] = center.z;
        out[3] = height, out[4] = radius;
        return 5;
    }
    bool isController() const override { return true; }

private:
    CollisionFlags flags_ = CollisionFlags::None;
};

} // namespace tw
