/*
 * Starting this component hands control to the UI manager, which shows FDYPanel.
 */
#include "game/rewards/FDYScene.h"

#include "game/rewards/FDYPanel.h"
#include "game/ui/UIManager.h"

namespace tw {

void FDYScene::Start() { UIManager::Instance().ShowPanel<FDYPanel>(); }

} // namespace tw
