#pragma once
// Test support for the menus and reward panels: the UI world with the menu and reward templates,
// a sound player, a fresh store and profile, and probes for what a player and the host see —
// host commands (without the safe-size requests every new panel makes), one-shot sounds, clicks.
#include "../ui/UiTestWorld.h"
#include "PanelProbes.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/store/Store.h"
#include "game/content/menus/MenuContent.h"
#include "game/content/rewards/RewardContent.h"
#include "game/profile/BrawnManager.h"
#include "game/profile/StoredKeys.h"
#include "game/ui/BKMusic.h"
#include "game/ui/UIManager.h"

namespace tw::test {

using Strings = std::vector<std::string>;

class MenuWorld : public UiWorld {
protected:
    static inline const DateTime kStart = DateTime::FromParts(2026, 1, 1, 12, 0, 0);

    void SetUp() override {
        UiWorld::SetUp();
        Store::Instance().DeleteAll();
        ResetProfile();
        WallClock::Set(kStart);
        Time::SetTimeScale(1.0f);
        RegisterMenuContent();
        RegisterRewardContent();
        CreateGameObject("BKMusic").AddComponent<BKMusic>();
        host.TakeCommands();
        Log::Clear();
    }
    void TearDown() override { Time::SetTimeScale(1.0f); }

    // Forgets the profile's cached values (they would outlive the store's reset).
    static void ResetProfile() {
        BrawnManager& p = BrawnManager::Instance();
        p.SetCoins(0);
        p.SetBrawns(-1);
        p.SetLevels(1);
        p.SetGetBrawnsTime("");
        Store::Instance().DeleteAll();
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
    Strings Sounds() { return SoundsPlaying(world); }
    // Waits until no interface sound plays, so the next Sounds() shows only what follows.
    void QuietSounds() { Seconds(1.1); }
    void Click(const std::string& path) {
        std::string error;
        ASSERT_TRUE(ui.Click(path, &error)) << path << ": " << error;
    }
    bool TryClick(const std::string& path) {
        std::string error;
        return ui.Click(path, &error);
    }
    static Strings Warnings() {
        Strings out;
        for (const LogLine& l : Log::Take())
            if (l.level == LogLevel::Warning) out.push_back(l.text);
        return out;
    }
};

} // namespace tw::test
