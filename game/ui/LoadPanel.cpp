/*
 * Holds GoMain's action until the bar is full, with AdLoad and AdLoadEnd called around the wait.
 */
#include "game/ui/LoadPanel.h"

#include "engine/core/GameObject.h"
#include "game/host/AdShow.h"
#include "game/ui/UIManager.h"

namespace tw {

void LoadPanel::ShowPanel() {
    ShowAtOnce();
    ResetBar();
}

void LoadPanel::GoMain(std::function<void()> action) {
    action_ = std::move(action);
    AdShow::AdLoad();
    RequestBackground(kPictureSlot, true);
}

void LoadPanel::OnBarFull() {
    // The action runs before the hide, so a scene load is requested while the panel still covers
    // the screen.
    if (auto action = std::move(action_)) action();
    UIManager::Instance().HidePanel<LoadPanel>();
    AdShow::AdLoadEnd();
}

} // namespace tw
