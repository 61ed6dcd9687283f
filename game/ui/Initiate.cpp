/*
 * Creates the Fader and fills in its fields; `start` is what lets its OnGUI draw and move alpha.
 */
#include "game/ui/Initiate.h"

#include "engine/core/World.h"
#include "game/ui/Fader.h"

namespace tw {

void Initiate::Fade(const std::string& scene, glm::vec4 col, float damp) {
    BuildScope build;
    auto& fader = CreateGameObject("Fader").AddComponent<Fader>();
    fader.fadeDamp = damp;
    fader.fadeScene = scene;
    fader.fadeColor = col;
    fader.start = true;
}

} // namespace tw
