#pragma once
// ViewState: what every pass of one camera's drawing shares.
#include <glm/glm.hpp>

namespace tw {

struct ViewState {
    glm::mat4 view{1.0f};
    glm::mat4 viewProj{1.0f};
    glm::vec3 cameraPos{0.0f};
    glm::vec4 fogColor{1.0f};
    glm::vec3 fog{0.0f}; // start, end, on (0/1)
};

} // namespace tw
