/*
 * Requests the logo scene as soon as this component starts.
 */
#include "game/ui/LoadChangeScene.h"

#include "engine/core/World.h"
#include "game/ui/SceneNames.h"

namespace tw {

void LoadChangeScene::Start() { World::Current().LoadScene(Scenes::Logo); }

} // namespace tw
