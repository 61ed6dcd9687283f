/*
 * Registers enabled cameras in a shared list and turns world points into screen pixels. OnEnable
 * and OnDisable maintain the list that main searches; WorldToScreenPoint chains the view and
 * projection matrices.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/RenderList.h"

#include <glm/gtc/matrix_transform.hpp>

namespace tw {

Camera* Camera::main() {
    Camera* first = nullptr;
    World* world = World::HasCurrent() ? &World::Current() : nullptr;
    for (Camera* c : RenderList<Camera>::All()) {
        // Without a current world, cameras of any world qualify.
        if (world && &c->gameObject().world() != world) continue;
        if (c->gameObject().CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform& t = transform();
    glm::vec3 eye = t.position();
    return glm::lookAt(eye, eye + t.forward(), t.up());
}

glm::mat4 Camera::ProjectionMatrix(float aspectRatio) const {
    return glm::perspective(glm::radians(fieldOfView), aspectRatio, nearClip, farClip);
}

float Camera::aspect() const { return float(Screen::width()) / float(Screen::height()); }

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
    glm::vec4 clip = ProjectionMatrix(aspect()) * view;
    float w = clip.w != 0.0f ? clip.w : 1e-6f;
    glm::vec2 ndc = glm::vec2(clip) / w;
    // View space looks along -z, hence the sign.
    return {(ndc.x * 0.5f + 0.5f) * float(Screen::width()), (ndc.y * 0.5f + 0.5f) * float(Screen::height()), -view.z};
}

void Camera::OnEnable() {
    RenderList<Camera>::Add(this);
    listed_ = true;
}

void Camera::OnDisable() {
    RenderList<Camera>::Remove(this);
    listed_ = false;
}

// Covers destruction while still listed, which would leave a dangling pointer in the list.
Camera::~Camera() {
    if (listed_) RenderList<Camera>::Remove(this);
}

} // namespace tw
