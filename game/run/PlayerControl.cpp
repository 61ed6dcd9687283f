#include "game/run/PlayerControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"

namespace tw {

void PlayerControl::Awake() {
    walk = speed;
    characterController = GetComponent<CharacterController>();
}

void PlayerControl::Update() {
    CharacterController* cc = characterController.get();
    if (!cc) return;
    const float v = Input::GetAxis("Vertical");
    const float h = Input::GetAxis("Horizontal");
    // The faster pace lasts only for the frame in which the key goes down.
    speed = Input::GetKeyDown(Key::LeftShift) ? speed * run : walk;

    Transform& t = transform();
    dir = t.forward() * v + t.right() * h;
    cc->Move(dir * speed * Time::deltaTime());

    rayOrigin = t.position() + t.forward() * kLookAhead;
    ray = Ray{rayOrigin, {0.0f, -1.0f, 0.0f}};
    RaycastHit hit;
    // No ground ahead (a gap, the edge of the world): keep the height rather than drop to 0.
    if (!Physics::Raycast(ray.origin, ray.direction, kGroundRayLength, &hit)) return;
    dirY = {0.0f, hit.point.y - t.position().y, 0.0f};
    cc->Move(dirY);
}

} // namespace tw
