/*
 * Clears away the old run, then leaves the scene load to the loading panel as a deferred action.
 */
#include "game/ui/LoadScene.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/profile/BrawnManager.h"
#include "game/ui/LoadPanel.h"
#include "game/ui/PanelNames.h"
#include "game/ui/SceneNames.h"
#include "game/ui/UIManager.h"

namespace tw {

void LoadScene::ClearRunPanels() {
    Time::SetTimeScale(1.0f); // first, so a paused run's panels can finish fading out
    UIManager& ui = UIManager::Instance();
    // The loading panel is not in this list, so callers can show it right after this returns.
    for (const char* name : {Panels::Lost, Panels::Pause, Panels::Main, Panels::Game}) ui.HidePanel(name);
}

void LoadScene::Start() {
    ClearRunPanels();
    if (LoadPanel* load = UIManager::Instance().ShowPanel<LoadPanel>())
        load->GoMain([] {
            // The level is read when the bar is full, so a change made during loading still shows
            // in the log.
            Log::Info("关卡:" + std::to_string(BrawnManager::Instance().tempLevelId));
            World::Current().LoadScene(Scenes::Run);
        });
}

} // namespace tw
