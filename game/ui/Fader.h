#pragma once
// Fader: a full-screen colour cover drawn in the overlay pass. It darkens towards full opacity,
// loads its scene there (surviving the load), then clears again in the new scene and removes
// itself; a scene that does not exist is logged and the cover clears over the current one. Made by
// Initiate::Fade, never placed in scenes.
#include "engine/core/Component.h"

#include <glm/vec4.hpp>

#include <cstdint>
#include <string>

namespace tw {

class Fader : public Component {
public:
    bool start = false;
    float fadeDamp = 0.0f; // how fast alpha closes in on its goal, per second of game time
    std::string fadeScene;
    float alpha = 0.0f;
    glm::vec4 fadeColor{0.0f, 0.0f, 0.0f, 1.0f};
    bool isFadeIn = false;

    void OnEnable() override;
    void OnDisable() override;
    void OnGUI(Overlay& overlay) override;

private:
    uint64_t listener_ = 0;
    bool loadRequested_ = false; // once: an unknown scene must not be asked for every frame
};

} // namespace tw
