#pragma once
// Rigidbody: marks a moving body. Only colliders under a Rigidbody (on its object or its children)
// or a CharacterController are tested against the other colliders for trigger contacts; two
// colliders of the same body never touch each other.
//
// A kinematic body (the default) moves only when code moves its transform. A non-kinematic body
// also moves by `velocity` each frame, plus the Physics system's gravity when `useGravity`; it has
// no collision response.
//
//   boat.AddComponent<tw::Rigidbody>();          // kinematic: the boat's own code moves it
//   auto& rock = go.AddComponent<tw::Rigidbody>();
//   rock.isKinematic = false; rock.useGravity = true;
#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace tw {

class Physics;

class Rigidbody : public Component {
public:
    bool isKinematic = true;
    bool useGravity = false;
    glm::vec3 velocity{0.0f}; // world units per second of game time

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics;
    Physics* physics_ = nullptr;
};

} // namespace tw
