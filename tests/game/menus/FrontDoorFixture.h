#pragma once
// Test support for the panels around a run: a small run scene "Game" that opens at the home
// screen (MenuScene), the loading scenes, the real panel manager with the menu and reward
// templates, a scripted host, a sound player, and a fresh profile on a manual wall clock.
#include "../run/RunFixture.h"
#include "PanelProbes.h"

#include "engine/core/AppLifecycle.h"
#include "engine/core/Resources.h"
#include "engine/core/WallClock.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UISystem.h"
#include "game/content/menus/MenuContent.h"
#include "game/content/rewards/RewardContent.h"
#include "game/content/shop/ShopContent.h"
#include "game/content/ui/UiContent.h"
#include "game/host/HostBridge.h"
#include "game/host/HostBridgeSystem.h"
#include "game/host/ScriptedHost.h"
#include "game/menus/MainPanel.h"
#include "game/ui/BKMusic.h"
#include "game/ui/MenuScene.h"
#include "game/ui/UIManager.h"

namespace tw::test {

using Strings = std::vector<std::string>;

class FrontDoorFixture : public RunFixture {
protected:
    static inline const DateTime kStart = DateTime::FromParts(2026, 1, 1, 12, 0, 0);

    void SetUp() override {
        RunFixture::SetUp();
        RunHooks::Get().showLostPanel = nullptr; // the real panel manager
        RunHooks::Get().fade = nullptr;          // the real scene fader (the shop's way home)
        Resources::SetRoot(TW_ASSETS_DIR);
        WallClock::Set(kStart);
        AppLifecycle::SetBackground(false);
        MainPanel::StartRunOnNextShow(false);       // a restart paid for in an earlier test
        BrawnManager& p = BrawnManager::Instance(); // forget the cached values of earlier tests
        p.SetBrawns(-1);
        p.SetLevels(1);
        p.SetGetBrawnsTime("");
        Store::Instance().DeleteAll();
        bridge = std::make_unique<HostBridge>(host);
        RegisterUiTemplates();
        RegisterUiScenes();
        RegisterMenuContent();
        RegisterRewardContent();
        RegisterShopContent();
        World::RegisterScene("Game", [this] {
            run = BuildMiniRun();
            CreateGameObject("MenuScene").AddComponent<MenuScene>();
        });
        CreateGameObject("BKMusic").AddComponent<BKMusic>(); // survives the scene loads
    }
    void TearDown() override {
        AppLifecycle::SetBackground(false);
        Time::SetTimeScale(1.0f);
        RunFixture::TearDown();
        bridge.reset();
    }

    // Stamina and refill time as a returning player has them (the first-launch seeding done).
    void Returning(int32_t stamina, double sinceGrant = 10.0) {
        BrawnManager::Instance().SetBrawns(-1); // forget the cache; the keys below are read again
        BrawnManager::Instance().SetGetBrawnsTime("");
        Keys::FirstLaunch.Set(1);
        Keys::Brawns.Set(stamina);
        Keys::BrawnsTime.Set(kStart.AddSeconds(-sinceGrant).ToText());
    }
    // Loads "Game" and runs until the main menu's first frame (its Init) has run, at kStart on
    // the wall clock when `atStart`; a menu left from before goes first. The load happens at the end of a frame, the scene's start-up
    // shows the menu on the next, and the menu's Init runs on the one after.
    void OpenHome(bool atStart = false) {
        if (UIManager::Instance().IsLive<MainPanel>()) { // as the loading scenes do
            UIManager::Instance().HidePanel<MainPanel>();
            Seconds(0.6);
        }
        world->LoadScene("Game");
        for (int frame = 0; frame < 3; ++frame) {
            if (atStart) WallClock::Set(FrameBefore(kStart)); // each frame runs at kStart
            Frames(1);
        }
    }
    static constexpr double kFrame = 1.0 / 60.0;
    // The clock one frame before `t`, so that the next frame runs at `t` exactly.
    static DateTime FrameBefore(DateTime t) { return DateTime::FromMicros(t.micros() - int64_t(kFrame * 1e6 + 0.5)); }
    // From the home screen into a run by the play button.
    void Play() {
        Click("MainPanel/playOneBtn");
        Frames(1);
    }

    template <class T>
    T* Live() {
        return UIManager::Instance().IsLive<T>() ? UIManager::Instance().GetPanel<T>() : nullptr;
    }
    Strings LivePanels() {
        Strings out;
        for (auto& p : UIManager::Instance().LivePanels()) out.push_back(p.name + (p.active ? "" : "(hidden)"));
        return out;
    }
    Strings Commands() { return HostCommandsSeen(host); }
    Strings Sounds() { return SoundsPlaying(*world); }
    void QuietSounds() { Seconds(1.1); }
    void Click(const std::string& path) {
        std::string error;
        ASSERT_TRUE(world->GetSystem<UISystem>()->Click(path, &error)) << path << ": " << error;
    }
    bool TryClick(const std::string& path) {
        std::string error;
        return world->GetSystem<UISystem>()->Click(path, &error);
    }
    std::string State() {
        BoatStatus s;
        run.boat->FillStatus(s);
        return s.state;
    }
    bool Shown(const std::string& path) {
        GameObject* go = world->Find(path);
        return go && go->activeInHierarchy();
    }

    ScriptedHost host;
    std::unique_ptr<HostBridge> bridge;
    MiniRun run;
};

} // namespace tw::test
