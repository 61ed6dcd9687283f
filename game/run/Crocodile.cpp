/*
 * Awake puts graphic and collider at one random spot on the patrol line and starts Move, which
 * calls Step once a frame and flips currentPoint when Step reports the goal within reach.
 */
#include "game/run/Crocodile.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/run/RunMath.h"

namespace tw {

// Measured from this component's own position at each call, so the patrol line follows it. At x 0
// with travelArea 8 and reachArea 2, the turns come near +6 and -6.
glm::vec3 Crocodile::PointA() const { return transform().position() + glm::vec3(travelArea, 0.0f, 0.0f); }
glm::vec3 Crocodile::PointB() const { return transform().position() - glm::vec3(travelArea, 0.0f, 0.0f); }

void Crocodile::Awake() {
    glm::vec3 start = runmath::Lerp(PointA(), PointB(), Random::Range(0.0f, 1.0f));
    if (GameObject* g = crocodileGraphic.get()) g->transform().SetPosition(start);
    if (Collider* c = crocodileCollider.get()) c->transform().SetPosition(start);
    StartRoutine(kMove, Move());
}

Routine Crocodile::Move() {
    if (!crocodileGraphic && crocodileCollider) co_await NextFrame();
    while (true) {
        if (currentPoint == 1) {
            if (Step(PointA())) currentPoint = 0;
            if (GameObject* g = crocodileGraphic.get()) g->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
        } else if (currentPoint == 0) {
            if (Step(PointB())) currentPoint = 1;
            if (GameObject* g = crocodileGraphic.get()) g->transform().SetLocalScale({-1.0f, 1.0f, 1.0f});
        }
        // Without this wait the endless loop would never give the frame back.
        co_await NextFrame();
    }
}

// One frame's swim towards `goal`; true when the graphic is within reach of it.
bool Crocodile::Step(const glm::vec3& goal) {
    GameObject* g = crocodileGraphic.get();
    // With no graphic the goal is never reached, so the heading stays.
    if (!g) return false;
    Transform& gt = g->transform();
    glm::vec3 pos = runmath::MoveTowards(gt.position(), goal, speed * Time::deltaTime());
    gt.SetPosition(pos);
    if (Collider* c = crocodileCollider.get()) c->transform().SetPosition(pos);
    return glm::distance(pos, goal) <= reachArea;
}

} // namespace tw
