#include "game/ui/LoadScene.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/profile/BrawnManager.h"
#include "game/ui/LoadPanel.h"
#include "game/ui/PanelNames.h"
#include "game/ui/RunHolds.h"
#include "game/ui/SceneNames.h"
#include "game/ui/UIManager.h"

namespace tw {

void LoadScene::ClearRunPanels() {
    RunHolds::SetRunSpeed(1.0f); // the run is left: a boost ends with it
    // Each hide gives back the panel's hold on the run; a lucky-bag game open over the run
    // closes with it, without a prize.
    UIManager& ui = UIManager::Instance();
    for (const char* name : {Panels::Lost, Panels::Pause, Panels::Setting, Panels::Sidebar, Panels::FD, Panels::FDY,
                             Panels::Main, Panels::Game})
        ui.HidePanel(name);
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
