/*
 * Start puts the time scale back to 1 before scheduling the host call, because that delay counts
 * game time and would not elapse while time is stopped.
 */
#include "game/ui/MenuScene.h"

#include "engine/core/Time.h"
#include "game/host/HostBridge.h"
#include "game/ui/PanelNames.h"
#include "game/ui/UIManager.h"

namespace tw {

void MenuScene::Start() {
    Time::SetTimeScale(1.0f);
    UIManager& ui = UIManager::Instance();
    ui.HidePanel(Panels::Game);
    ui.ShowPanel(Panels::Main);
    Invoke(&MenuScene::ReqOperate, kOperateDelay);
}

void MenuScene::ReqOperate() {
    if (HostBridge* host = HostBridge::Current()) host->ReqOperate(1);
}

} // namespace tw
