/*
 * Eases the camera's heading and height towards the target's, then builds its position from the
 * eased values and turns it to look at the target.
 */
#include "game/run/SmoothFollow.h"

#include "engine/core/Time.h"
#include "game/run/RunMath.h"

namespace tw {

void SmoothFollow::LateUpdate() {
    GameObject* t = target.get();
    if (!t) return;
    Transform& me = transform();
    const Transform& tt = t->transform();
    glm::vec3 targetPos = tt.position();

    float wantedYaw = tt.eulerAngles().y;
    float wantedHeight = targetPos.y + height;
    float dt = Time::deltaTime();
    float yaw = runmath::LerpAngle(me.eulerAngles().y, wantedYaw, rotationDamping * dt);
    float camHeight = runmath::Lerp(me.position().y, wantedHeight, heightDamping * dt);

    glm::vec3 back = EulerToQuat({0.0f, yaw, 0.0f}) * glm::vec3(0, 0, 1);
    // Distance is not eased: with yaw 0 and distance 10 the camera sits 10 units behind along z at
    // once.
    glm::vec3 pos = targetPos - back * distance;
    pos.y = camHeight;
    me.SetPosition(pos);
    me.LookAt(targetPos);
}

} // namespace tw
