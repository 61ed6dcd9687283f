#pragma once
// Initiate: changes scene behind a colour fade.
//
//   tw::Initiate::Fade("Game", {0, 0, 0, 1}, 2.0f);   // black, fade speed 2
#include <glm/vec4.hpp>

#include <string>

namespace tw {

class Initiate {
public:
    // Makes an object "Fader" whose Fader covers the screen in `col`, loads `scene` at full
    // opacity and clears again; `damp` is the fade speed.
    static void Fade(const std::string& scene, glm::vec4 col, float damp);
};

} // namespace tw
