/*
 * Shows the HUD in Awake, so it is already up when Start posts the opening message.
 */
#include "game/menus/GameScene.h"

#include "game/menus/GamePanel.h"
#include "game/ui/MsgPanel.h"
#include "game/ui/UIManager.h"

namespace tw {

void GameScene::Awake() { UIManager::Instance().ShowPanel<GamePanel>(); }

void GameScene::Start() {
    MsgPanel::ShowMessage("寻找逃离地点!尽快逃出这里!", "Find a place to escape! Get out of here!");
}

} // namespace tw
