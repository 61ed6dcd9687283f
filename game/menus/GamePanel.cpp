#include "game/menus/GamePanel.h"

#include "engine/core/AppLifecycle.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/host/HostBridge.h"
#include "game/host/AdShow.h"
#include "game/language/LanguageManager.h"
#include "game/menus/LostPanel.h"
#include "game/menus/PausePanel.h"
#include "game/menus/SettingPanel.h"
#include "game/menus/SidebarPanel.h"
#include "game/run/BoatControllers.h"
#include "game/ui/UIManager.h"

#include <algorithm>
#include <cmath>

namespace tw {

void GamePanel::Init() {
    FindBoat();
    clicks_.Bind(*this, pauseBtn, &GamePanel::Pause);
    clicks_.Bind(*this, settingBtn, &GamePanel::Setting);
    clicks_.Bind(*this, sidebarBrn, &GamePanel::Sidebar);
    if (HostBridge* host = HostBridge::Current()) {
        OnChannel(host->channel());
        host->RequestChannelInfo(
            [self = Ref<GamePanel>(this)](const ChannelObj& info) {
                if (GamePanel* p = self.get()) p->OnChannel(info);
            },
            this);
    }
    AppLifecycle::backgroundChanged().Add(this, [self = Ref<GamePanel>(this)](bool background) {
        if (GamePanel* p = self.get()) p->OnBackground(background);
    });
    WriteTexts();
}

// The sidebar offer shows where the host has a side bar to offer.
void GamePanel::OnChannel(const ChannelObj& info) {
    if (Button* b = sidebarBrn.get()) b->gameObject().SetActive(info.showSideCard);
}

void GamePanel::FindBoat() { boat = World::Current().FindObjectOfType<BoatControllers>(); }

void GamePanel::ShowPanel() {
    ShowAtOnce();
    clicks_.Unlock();
    if (!boat) FindBoat(); // a panel kept through a scene load lost the old scene's boat
}

void GamePanel::HidePanel(std::function<void()> cellBack) {
    clicks_.Lock();
    // The object goes inactive at once, so the display disappears without waiting for a fade.
    gameObject().SetActive(false);
    PanelFadeOut();
    hideCellBack = std::move(cellBack);
}

void GamePanel::Update() { WriteTexts(); }

void GamePanel::WriteTexts() {
    const BoatControllers* b = boat.get();
    const int32_t coins = b ? b->coins : 0;
    const float score = b ? b->score : 0.0f;
    // shownCoins_ starts at INT32_MIN, so the first pass writes the text even when the run has 0
    // coins.
    if (Text* t = CoinsText.get(); t && coins != shownCoins_) {
        shownCoins_ = coins;
        t->text = std::to_string(coins);
    }
    // A score that is not finite counts as 0, and the clamp keeps the cast to int64_t in range. A
    // score going from 12.2 to 12.9 stays 12 and costs no rewrite; 13.0 does.
    const double whole = std::isfinite(score) ? std::floor(double(score)) : 0.0;
    const int64_t shown = int64_t(std::clamp(whole, -9.0e15, 9.0e15));
    const bool chinese = LanguageManager::mLanguage == Language::Chinese;
    // The language is part of the comparison because the label is chosen along with the number.
    if (Text* t = ScoreText.get(); t && (shown != shownScore_ || chinese != shownChinese_)) {
        shownScore_ = shown;
        shownChinese_ = chinese;
        t->text = LostPanel::ScoreLine(AdShow::AdFanYi("当前分数: ", "Score: "), score);
    }
}

void GamePanel::Pause() {
    if (PausePanel* pause =
            UIManager::Instance().IsLive<PausePanel>() ? UIManager::Instance().GetPanel<PausePanel>() : nullptr;
        pause && pause->leaving())
        return;
    UIManager::Instance().ShowPanel<PausePanel>();
}

void GamePanel::Setting() { UIManager::Instance().ShowPanel<SettingPanel>(); }
void GamePanel::Sidebar() { UIManager::Instance().ShowPanel<SidebarPanel>(); }

// A revive's wait before the run goes on counts: the run comes back on its own.
bool GamePanel::UnderWay() const {
    const BoatControllers* b = boat.get();
    return gameObject().activeInHierarchy() && b && b->isStartedRun() && (!b->isOverRun() || b->isReviving());
}

bool GamePanel::RunUnderWay() {
    UIManager& ui = UIManager::Instance();
    const GamePanel* hud = ui.IsLive<GamePanel>() ? ui.GetPanel<GamePanel>() : nullptr;
    return hud && hud->UnderWay();
}

// The run's coins so far are credited: the system may end the app while it is away. Only a run under
// way is paused; an open pause panel stays as it is.
void GamePanel::OnBackground(bool background) {
    if (!background || !gameObject().activeInHierarchy()) return;
    BoatControllers* b = boat.get();
    if (!b || !b->isStartedRun()) return;
    b->CreditCoins();
    if (!UnderWay()) return;
    if (UIManager::Instance().IsLive<PausePanel>()) return;
    Pause();
}

} // namespace tw
