/*
 * Clears the run's panels, then gives GoMain the scene load as its action; without a loading panel
 * no load is requested.
 */
#include "game/ui/LoadHomeScene.h"

#include "engine/core/World.h"
#include "game/ui/LoadPanel.h"
#include "game/ui/LoadScene.h"
#include "game/ui/SceneNames.h"
#include "game/ui/UIManager.h"

namespace tw {

void LoadHomeScene::Start() {
    LoadScene::ClearRunPanels();
    if (LoadPanel* load = UIManager::Instance().ShowPanel<LoadPanel>())
        load->GoMain([] { World::Current().LoadScene(Scenes::Run); });
}

} // namespace tw
