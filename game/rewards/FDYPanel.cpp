/*
 * Runs the bag rain from its intro form to a video request. Init shows the intro and hides the
 * rain form, and either start button swaps them through StartRain. Each catch then goes through
 * OnBtnClick, which counts it only while Playing() is true and asks for the video once btnNum
 * reaches btnMax. Both that path and the close button lead to HidePanel, which stops the rain and
 * releases the hold on the run. OnVideo pays without reading any panel state.
 */
#include "game/rewards/FDYPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/host/AdShow.h"
#include "game/host/HostBridge.h"
#include "game/rewards/LuckyBagGame.h"
#include "game/rewards/RainAnime.h"
#include "game/ui/RunHolds.h"
#include "game/ui/UIManager.h"

#include <string>

namespace tw {

namespace {
// Routine kinds: at most one of each runs at a time.
constexpr RoutineKind kPictureRoutine{"picture"};
constexpr RoutineKind kCloseRoutine{"close"};
} // namespace

void FDYPanel::ShowPanel() {
    closing_ = false;
    if (CanvasGroup* g = panelCanvasGroup.get()) g->interactable = true;
    PanelFadeIn();
    StartRoutine(kPictureRoutine, LuckyBagGame::PictureRoutine(fdItem));
    hold_.Take();
}

void FDYPanel::Init() {
    btnMax = Random::Range(3, 8); // 3 to 7
    StartRoutine(kCloseRoutine, LuckyBagGame::CloseButtonRoutine(closeBtn, double(closeBtnTime), fadeTime));
    if (GameObject* intro = OpenForm.get()) intro->SetActive(true);
    if (GameObject* rain = FDYForm.get()) rain->SetActive(false);
    clicks_.Bind(*this, closeBtn, &FDYPanel::Close);
    clicks_.Bind(*this, openBtn, &FDYPanel::StartRain);
    clicks_.Bind(*this, formBtn, &FDYPanel::StartRain);
    ShowCaught();
}

void FDYPanel::Close() { UIManager::Instance().HidePanel<FDYPanel>(); }

void FDYPanel::StartRain() {
    if (GameObject* intro = OpenForm.get()) intro->SetActive(false);
    if (GameObject* rain = FDYForm.get()) rain->SetActive(true);
}

// The rain form must exist and be active, so nothing counts during the intro. The panel's own
// BagRain hold is excluded, as it lasts the whole game.
bool FDYPanel::Playing() const {
    const GameObject* rain = FDYForm.get();
    return gameObject().activeInHierarchy() && started() && !closing_ && rain && rain->activeInHierarchy() &&
           !RunHolds::HeldOtherThan(HoldKind::BagRain);
}

void FDYPanel::ShowCaught() {
    if (Text* t = caughtText.get()) t->text = std::to_string(btnNum) + "/" + std::to_string(btnMax);
}

void FDYPanel::OnBtnClick() {
    if (!Playing()) return;
    ++btnNum;
    Log::Info("福袋雨:" + std::to_string(btnNum));
    AdShow::AdVibShort();
    PanelClicks::PlaySound(LuckyBagGame::kTapSound);
    ShowCaught();
    // With btnMax 4, catches 1 to 3 return here and the fourth goes on to the video. The counter
    // is then reset without a redraw, so the text stays at 4/4.
    if (btnNum < btnMax) return;
    btnNum = 0;
    Log::Info(LuckyBagGame::kVideoLine);
    if (HostBridge* host = HostBridge::Current()) host->ShowVideo(kVideoCell, false, &FDYPanel::OnVideo);
    onDele();
}

void FDYPanel::onDele() {
    if (RainAnime* rain = rainAnime.get()) rain->ClearBtn();
    UIManager::Instance().HidePanel<FDYPanel>();
}

void FDYPanel::OnVideo(bool watched) {
    if (!watched) return;
    Log::Info("获得道具");
    LuckyBagGame::GetReward();
}

void FDYPanel::HidePanel(std::function<void()> cellBack) {
    // Set before the fade so that a bag tapped while the panel disappears is not counted.
    closing_ = true;
    if (CanvasGroup* g = panelCanvasGroup.get()) g->interactable = false;
    if (RainAnime* rain = rainAnime.get()) rain->StopRain();
    hold_.Release(); // first: the fade-out then leaves on real time only if others still hold
    PanelFadeOut();
    hideCellBack = std::move(cellBack);
    LuckyBagGame::DestroyTagged(LuckyBagGame::kRainTag);
}

} // namespace tw
