#include "game/menus/MainPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/WallClock.h"
#include "engine/core/World.h"
#include "engine/store/Store.h"
#include "engine/ui/Text.h"
#include "game/profile/BrawnManager.h"
#include "game/run/GameController.h"

#include <algorithm>

namespace tw {

namespace {
constexpr const char* kGameControllerName = "GameController";
} // namespace

void MainPanel::Init() {
    GameObject* go = World::Current().Find(kGameControllerName);
    gameController = go ? go->GetComponent<GameController>() : nullptr;
    FirstLaunch();
    ChangeCoins();
    ChangeBrawn();
}

void MainPanel::FirstLaunch() {
    if (Keys::FirstLaunch.Get() != 0) return;
    BrawnManager& profile = BrawnManager::Instance();
    profile.SetBrawns(profile.BrawnsMax);
    profile.RestartBrawnsClock(WallClock::Now());
    profile.SetLevels(1);
    Keys::FirstLaunch.Set(1);
    Store::Instance().Save();
}

void MainPanel::ChangeCoins() {
    if (Text* t = coins.get()) t->text = std::to_string(BrawnManager::Instance().Coins());
}

void MainPanel::ChangeBrawn() {
    BrawnManager& profile = BrawnManager::Instance();
    const int32_t stamina = profile.Brawns();
    if (Text* t = brawns.get())
        t->text = std::to_string(std::max(stamina, 0)) + "/" + std::to_string(profile.BrawnsMax);
    if (Text* t = brawnsTime.get()) t->gameObject().SetActive(stamina < profile.BrawnsMax);
}

} // namespace tw
