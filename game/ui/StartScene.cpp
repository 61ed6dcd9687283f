/*
 * Sets the time scale to 1, then has the manager show the panel.
 */
#include "game/ui/StartScene.h"

#include "engine/core/Time.h"
#include "game/ui/StartPanel.h"
#include "game/ui/UIManager.h"

namespace tw {

void StartScene::Start() {
    Time::SetTimeScale(1.0f);
    UIManager::Instance().ShowPanel<StartPanel>();
}

} // namespace tw
