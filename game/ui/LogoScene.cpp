/*
 * Start only sets the frame rate target and schedules the fade, which later loads the run scene by
 * name.
 */
#include "game/ui/LogoScene.h"

#include "engine/core/Time.h"
#include "game/ui/Initiate.h"
#include "game/ui/SceneNames.h"

namespace tw {

void LogoScene::Start() {
    Time::SetTargetFrameRate(60);
    Invoke(&LogoScene::FadeToGame, timeToLoad); // game time
}

void LogoScene::FadeToGame() { Initiate::Fade(Scenes::Run, {0.0f, 0.0f, 0.0f, 1.0f}, kFadeSpeed); }

} // namespace tw
