/*
 * Puts a finished run's speed and panels away before raising the main menu, then queues one host
 * call.
 */
#include "game/ui/MenuScene.h"

#include "game/host/HostBridge.h"
#include "game/ui/PanelNames.h"
#include "game/ui/RunHolds.h"
#include "game/ui/UIManager.h"

namespace tw {

void MenuScene::Start() {
    // A leftover 1.5 boost would otherwise persist, since the stored speed outlives the scene.
    RunHolds::SetRunSpeed(1.0f);
    UIManager& ui = UIManager::Instance();
    ui.HidePanel(Panels::Game);
    for (const char* name : {Panels::Setting, Panels::Sidebar}) ui.HidePanel(name); // left by the run's end
    ui.ShowPanel(Panels::Main);
    Invoke(&MenuScene::ReqOperate, kOperateDelay);
}

void MenuScene::ReqOperate() {
    if (HostBridge* host = HostBridge::Current()) host->ReqOperate(1);
}

} // namespace tw
