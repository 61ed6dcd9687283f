#pragma once
// Test support for the reward panels: the menu world with a profile past its first launch, and
// probes for the balances, the host's notices and the tip panel.
#include "../menus/MenuFixture.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menus/TipsPanel.h"

namespace tw::test {

class RewardWorld : public MenuWorld {
protected:
    void SetUp() override {
        MenuWorld::SetUp();
        Keys::FirstLaunch.Set(1); // the main menu does not seed the profile
        BrawnManager::Instance().SetBrawns(5);
        Random::Seed(7);
    }

    static int32_t Coins() { return BrawnManager::Instance().Coins(); }
    static int32_t Stamina() { return BrawnManager::Instance().Brawns(); }

    template <class T>
    T* Show() {
        UIManager::Instance().ShowPanel<T>();
        T* panel = UIManager::Instance().GetPanel<T>();
        Frames(1); // its Init
        return panel;
    }
    template <class T>
    void Hide() {
        UIManager::Instance().HidePanel<T>();
        Seconds(0.6);
    }

    // The host's notices since the last call (other commands are dropped).
    Strings Alerts() {
        Strings out;
        for (const std::string& c : Commands())
            if (c.rfind("ADShowAlert ", 0) == 0) out.push_back(c.substr(12));
        return out;
    }
    // The tip panel's count, or "" when it is not shown.
    std::string TipCount() {
        TipsPanel* tips = Live<TipsPanel>();
        return tips && tips->gameObject().activeSelf() && tips->countText ? tips->countText->text : std::string();
    }
    std::string TipIcon() {
        TipsPanel* tips = Live<TipsPanel>();
        return tips && tips->image ? tips->image->sprite : std::string();
    }
    // The tip's get button, once the tip has had its first frame.
    void Collect() {
        Frames(1);
        Click("TipsPanel/getBtn");
        Seconds(0.6);
    }
};

} // namespace tw::test
