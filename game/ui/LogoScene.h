#pragma once
// LogoScene: the logo scene's start-up; shows the logo for timeToLoad seconds of game time, then
// fades to the run scene in black.
#include "engine/core/Component.h"

namespace tw {

class LogoScene : public Component {
public:
    float timeToLoad = 1.5f;

    static constexpr float kFadeSpeed = 2.0f;

    void Start() override;

private:
    void FadeToGame();
};

} // namespace tw
