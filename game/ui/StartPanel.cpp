/*
 * Init resets the bar and requests the picture; the base class then runs the loading sequence, and
 * its full bar comes back through OnBarFull to GoMain.
 */
#include "game/ui/StartPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/host/AdShow.h"
#include "game/ui/SceneNames.h"
#include "game/ui/UIManager.h"

namespace tw {

void StartPanel::ShowPanel() {
    ShowAtOnce();
    AdShow::AdHome();
}

void StartPanel::Init() {
    AdShow::AdLoad();
    ResetBar();
    RequestBackground(kPictureSlot, false);
}

void StartPanel::GoMain() {
    World::Current().LoadScene(Scenes::Run);
    UIManager::Instance().HidePanel<StartPanel>();
    AdShow::AdLoadEnd();
}

} // namespace tw
