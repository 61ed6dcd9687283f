#include "game/ui/LoadChangeScene.h"

#include "engine/core/World.h"

namespace tw {

void LoadChangeScene::Start() { World::Current().LoadScene("Logo"); }

} // namespace tw
