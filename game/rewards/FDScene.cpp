/*
 * Starting this component hands control to the UI manager, which shows FDPanel.
 */
#include "game/rewards/FDScene.h"

#include "game/rewards/FDPanel.h"
#include "game/ui/UIManager.h"

namespace tw {

void FDScene::Start() { UIManager::Instance().ShowPanel<FDPanel>(); }

} // namespace tw
