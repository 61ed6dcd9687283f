#include "game/rewards/TurnSeriesOwed.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/menus/MainPanel.h"
#include "game/rewards/TurnPanel.h"
#include "game/ui/PanelNames.h"
#include "game/ui/UIManager.h"

namespace tw {

namespace {
TurnSeriesOwed* Live() {
    TurnSeriesOwed* owed = World::Current().FindObjectOfType<TurnSeriesOwed>();
    return owed && !owed->gameObject().IsDestroying() ? owed : nullptr;
}
} // namespace

void TurnSeriesOwed::Wait() {
    if (!Live()) {
        GameObject& go = CreateGameObject("TurnSeriesOwed");
        DontDestroyOnLoad(go);
        go.AddComponent<TurnSeriesOwed>();
    }
    Log::Info("TurnPanel: the wheel's spins wait for the home screen");
}

bool TurnSeriesOwed::HomeUp() {
    UIManager& ui = UIManager::Instance();
    // The HUD stays from a run's start to the scene load after it, through the crash.
    for (const char* name : {Panels::Game, Panels::Lost, Panels::Pause, Panels::Load})
        if (ui.IsLive(name)) return false;
    if (!ui.IsLive<MainPanel>()) return true; // nothing of a run, and no menu to wait for
    const MainPanel* menu = ui.GetPanel<MainPanel>();
    return menu && menu->MenuUp();
}

void TurnSeriesOwed::Update() {
    if (!HomeUp()) return;
    if (TurnPanel::OwedSpins() > 0) TurnPanel::PlaySeries();
    Destroy(&gameObject());
}

} // namespace tw
