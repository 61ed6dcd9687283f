#include "game/menus/PausePanel.h"

#include "engine/core/World.h"
#include "game/host/AdShow.h"
#include "game/menus/MainPanel.h"
#include "game/profile/BrawnManager.h"
#include "game/profile/Grant.h"
#include "game/run/BoatControllers.h"
#include "game/ui/PanelNames.h"
#include "game/ui/SceneNames.h"
#include "game/ui/UIManager.h"

namespace tw {

void PausePanel::Init() {
    boat = World::Current().FindObjectOfType<BoatControllers>();
    clicks_.Bind(*this, restartBtn, &PausePanel::Restart);
    clicks_.Bind(*this, homeBtn, &PausePanel::GoHome);
    clicks_.Bind(*this, resumeBtn, &PausePanel::Resume);
    if (leaving_) clicks_.Lock();
}

void PausePanel::ShowPanel() {
    if (!leaving_) clicks_.Unlock();
    BasePanel::ShowPanel();
    hold_.Take();
    AdShow::AdPause();
}

void PausePanel::HidePanel(std::function<void()> cellBack) {
    clicks_.Lock();
    hold_.Release(); // first: the fade-out then leaves on real time only if others still hold
    BasePanel::HidePanel(std::move(cellBack));
    AdShow::AdInGame();
}

void PausePanel::Restart() {
    if (leaving_) return;
    BrawnManager& profile = BrawnManager::Instance();
    if (profile.Brawns() < 1) {
        UIManager::Instance().ShowPanel(Panels::Brawn); // the run stays held behind both panels
        return;
    }
    leaving_ = true;
    clicks_.Lock();
    // The run's coins, the unit for the next run and that run owed, in one grant: should the app be
    // killed before the new run starts, the next launch gives the unit back.
    Grant grant;
    if (BoatControllers* b = Boat()) b->CreditCoins(grant);
    grant.Stamina(-1).Set(Keys::PaidRunOwed, 1);
    grant.Commit();
    MainPanel::StartRunOnNextShow();
    World::Current().LoadScene(Scenes::LoadRun);
    AdShow::AdInGame();
}

void PausePanel::GoHome() {
    if (leaving_) return;
    leaving_ = true;
    clicks_.Lock();
    CreditRunCoins();
    World::Current().LoadScene(Scenes::LoadHome);
    AdShow::AdHome();
}

void PausePanel::Resume() { UIManager::Instance().HidePanel<PausePanel>(); }

BoatControllers* PausePanel::Boat() { return boat ? boat.get() : World::Current().FindObjectOfType<BoatControllers>(); }

void PausePanel::CreditRunCoins() {
    if (BoatControllers* b = Boat()) b->CreditCoins();
}

} // namespace tw
