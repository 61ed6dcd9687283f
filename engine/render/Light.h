#pragma once
// Light: the scene's directional light (the sun), shining along its transform's forward, with the
// ambient colour that lights the faces turned away from it. The first enabled light is used.
//
//   auto& sun = sunObj.AddComponent<tw::Light>();
//   sunObj.transform().SetLocalEulerAngles({50, -30, 0});   // from above, a little from the side
#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace tw {

class Light : public Component {
public:
    glm::vec3 color{1.0f, 0.96f, 0.88f};
    float intensity = 1.0f;
    glm::vec3 ambient{0.46f, 0.52f, 0.62f};

    // The first enabled light of the current world; null when none.
    static Light* main();
    glm::vec3 direction() const; // world direction the light travels

    void OnEnable() override;
    void OnDisable() override;
    ~Light() override;

private:
    bool listed_ = false;
};

} // namespace tw
