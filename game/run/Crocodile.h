#pragma once
// Crocodile: a hazard inside a challenge piece that swims back and forth across the course
// between two points 2 x travelArea apart (world x), turning back reachArea before each, facing
// its way of travel. It hurts only as any other contact does: the boat counts it as a hit.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <glm/glm.hpp>

namespace tw {

class Collider;

class Crocodile : public Component {
public:
    Ref<GameObject> crocodileGraphic;
    Ref<Collider> crocodileCollider; // follows the graphic
    float speed = 5.0f;              // world units per second of game time
    float reachArea = 5.0f;          // distance to a patrol point at which it turns back
    float travelArea = 5.0f;         // half the patrol width

    void Awake() override;
    int heading() const { return currentPoint; } // 1: towards +x, 0: towards -x

private:
    Routine Move();
    static constexpr RoutineKind kMove{"Move"};
    glm::vec3 PointA() const;
    glm::vec3 PointB() const;
    bool Step(const glm::vec3& goal);

    int currentPoint = 1;
};

} // namespace tw
