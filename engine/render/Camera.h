#pragma once
// Camera: a perspective view from its object's transform, looking along the transform's forward
// (+z). Cameras draw in order of `depth`; the first clears to its colour, a later one with
// clearFlags DepthOnly draws over it. Fog fades linearly from fogStart to fogEnd (view distance)
// towards fogColor — set it to the sky colour so the far course melts into it.
//
//   auto& cam = camObj.AddComponent<tw::Camera>();
//   cam.fieldOfView = 55.0f;
//   camObj.SetTag("MainCamera");
//   tw::Camera* main = tw::Camera::main();
#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace tw {

class Camera : public Component {
public:
    enum class ClearFlags { SolidColor, DepthOnly, Nothing };

    float fieldOfView = 60.0f; // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 200.0f;
    int depth = 0;
    ClearFlags clearFlags = ClearFlags::SolidColor;
    glm::vec4 clearColor{0.56f, 0.82f, 0.96f, 1.0f};
    bool fog = true;
    float fogStart = 30.0f;
    float fogEnd = 140.0f;
    glm::vec4 fogColor{0.56f, 0.82f, 0.96f, 1.0f};

    // The enabled camera tagged "MainCamera", else the first enabled camera; null when none.
    static Camera* main();

    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix(float aspect) const; // GL clip space
    // Aspect of the Screen (width / height).
    float aspect() const;
    // World point to screen pixels: x right, y up from the bottom left (as touches), z the distance
    // in front of the camera (negative behind it).
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;

    void OnEnable() override;
    void OnDisable() override;
    ~Camera() override;

private:
    bool listed_ = false;
};

} // namespace tw
