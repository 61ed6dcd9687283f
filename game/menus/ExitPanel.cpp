/*
 * Puts the question of leaving to the host before the player sees anything: of the two callbacks
 * given to AdQuitFrom, one fades the panel in and the other exits directly. Clicks are unlocked
 * only once the panel appears and locked again when it hides.
 */
#include "game/menus/ExitPanel.h"

#include "engine/store/Store.h"
#include "engine/ui/CanvasGroup.h"
#include "game/host/AdShow.h"
#include "game/ui/UIManager.h"

namespace tw {

void ExitPanel::Init() {
    clicks_.Bind(*this, noBtn, &ExitPanel::No);
    clicks_.Bind(*this, yesBtn, &ExitPanel::ExitGame);
}

void ExitPanel::No() { UIManager::Instance().HidePanel<ExitPanel>(); }

void ExitPanel::ShowPanel() {
    SetWaiting(true);
    AdShow::AdQuitFrom(
        [self = Ref<ExitPanel>(this)] {
            if (ExitPanel* p = self.get()) p->Appear();
        },
        [self = Ref<ExitPanel>(this)] {
            if (ExitPanel* p = self.get()) p->ExitGame();
        });
}

void ExitPanel::Appear() {
    AdShow::AdCom();
    SetWaiting(false);
    clicks_.Unlock();
    PanelFadeIn();
}

// While the host's answer is awaited the panel is neither seen nor in the way.
void ExitPanel::SetWaiting(bool waiting) {
    if (CanvasGroup* root = panelCanvasGroup.get()) {
        // Only waiting writes alpha; afterwards the fade-in started by Appear has to raise it.
        if (waiting) root->alpha = 0.0f;
        root->blocksRaycasts = !waiting;
        root->interactable = !waiting;
    }
}

void ExitPanel::HidePanel(std::function<void()> cellBack) {
    clicks_.Lock();
    PanelFadeOut();
    hideCellBack = std::move(cellBack);
}

void ExitPanel::ExitGame() {
    // The yes button and the host's second callback both end here, and the flag is not reset, so
    // saving and quitting happen once.
    if (exiting_) return;
    exiting_ = true;
    UIManager::Instance().HidePanel<ExitPanel>();
    Store::Instance().Save();
    AdShow::AdQuit();
}

} // namespace tw
