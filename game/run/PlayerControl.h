#pragma once
// PlayerControl: a free-walking character on a character controller, driven by the input axes
// "Vertical" (forward) and "Horizontal" (sideways). The left shift key quickens the pace for the
// frame it goes down. A ray cast straight down from 2 units ahead keeps the character on the ground
// there; where the ray finds no ground the character keeps its height.
//
//   GameObject& walker = CreateGameObject("Walker");
//   walker.AddComponent<CharacterController>();
//   walker.AddComponent<PlayerControl>().speed = 6.0f;
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/vec3.hpp>

namespace tw {

class CharacterController;

class PlayerControl : public Component {
public:
    struct Ray {
        glm::vec3 origin{0.0f};
        glm::vec3 direction{0.0f, -1.0f, 0.0f};
    };
    static constexpr float kLookAhead = 2.0f; // the ground is probed this far ahead
    static constexpr float kGroundRayLength = 1000.0f;

private:
    float walk = 1.0f;
    float run = 1.5f;

public:
    float speed = 10.0f;

private:
    glm::vec3 dir{0.0f};
    glm::vec3 dirY{0.0f};
    Ref<CharacterController> characterController;
    glm::vec3 rayOrigin{0.0f};
    Ray ray;

public:
    void Awake() override;
    void Update() override;
};

} // namespace tw
