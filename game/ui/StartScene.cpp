/*
 * Sets the run speed to 1, then shows the start panel through the panel manager.
 */
#include "game/ui/StartScene.h"

#include "game/ui/RunHolds.h"
#include "game/ui/StartPanel.h"
#include "game/ui/UIManager.h"

namespace tw {

void StartScene::Start() {
    RunHolds::SetRunSpeed(1.0f);
    UIManager::Instance().ShowPanel<StartPanel>();
}

} // namespace tw
