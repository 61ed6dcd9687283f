#include "game/rewards/TurnPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/host/AdShow.h"
#include "game/host/HostBridge.h"
#include "game/menus/MainPanel.h"
#include "game/menus/TipsPanel.h"
#include "game/profile/BrawnManager.h"
#include "game/profile/Grant.h"
#include "game/profile/StoredKeys.h"
#include "game/rewards/GetCoinsPanel.h"
#include "game/rewards/RewardPrizes.h"
#include "game/rewards/TurnSeriesOwed.h"
#include "game/ui/UIManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace tw {

namespace {
// Routine kinds: at most one of each runs at a time.
constexpr RoutineKind kSeriesRoutine{"series"};
} // namespace

namespace {
// A refused button is greyed, so the player sees it will not answer.
void SetInteractable(const Ref<Button>& button, bool on) {
    Button* b = button.get();
    if (!b) return;
    b->interactable = on;
    if (Image* face = b->gameObject().GetComponent<Image>())
        face->color = on ? glm::vec4(1.0f) : glm::vec4(0.7f, 0.7f, 0.7f, 1.0f);
}
} // namespace

void TurnPanel::Init() {
    if (Text* t = price.get()) t->text = "X" + std::to_string(drawPrice);
    clicks_.Bind(*this, adDrawBtn, &TurnPanel::AdPlayTurn);
    clicks_.Bind(*this, coinDrawBtn, &TurnPanel::PlayTurn);
    clicks_.Bind(*this, closeBtn, &TurnPanel::Close);
    PlayOwedSpins(); // spins of a video that an earlier wheel could not play
    ApplyButtons();  // a series started by a video before this first frame keeps them refused
}

void TurnPanel::Close() { UIManager::Instance().HidePanel<TurnPanel>(); }

void TurnPanel::ShowPanel() {
    closing_ = false;
    if (CanvasGroup* g = panelCanvasGroup.get()) g->interactable = true;
    BasePanel::ShowPanel();
    AdShow::AdInGame();
}

void TurnPanel::HidePanel(std::function<void()> cellBack) {
    // The object may still be active while it hides. This flag makes Showing false, so a video
    // answer shows the panel again before starting its series.
    closing_ = true;
    if (CanvasGroup* g = panelCanvasGroup.get()) g->interactable = false;
    BasePanel::HidePanel(std::move(cellBack));
    AdShow::AdHome();
}

// A tip that went away without its get button (closed from elsewhere) still frees the wheel, which
// could not be closed otherwise.
void TurnPanel::Update() {
    if (waitingCollect_ && !UIManager::Instance().IsLive<TipsPanel>()) Collected();
}

bool TurnPanel::Showing() const { return gameObject().activeSelf() && !closing_; }

bool TurnPanel::Busy() const { return Spinning() || waitingCollect_ || videoPending_ || inSeries_; }

void TurnPanel::ApplyButtons() {
    const bool spinFree = !Busy();
    SetInteractable(adDrawBtn, spinFree);
    SetInteractable(coinDrawBtn, spinFree);
    // Closing stays possible while a video plays: its answer opens the wheel again.
    SetInteractable(closeBtn, !Spinning() && !waitingCollect_ && !inSeries_);
}

int32_t TurnPanel::OwedSpins() { return std::max(0, Keys::WheelSpinsOwed.Get()); }

// The prize is drawn at the tap and paid with the price in one grant: the spin only shows it.
void TurnPanel::PlayTurn() {
    if (Busy() || !HasWheel()) return;
    BrawnManager& profile = BrawnManager::Instance();
    if (profile.Coins() < drawPrice) {
        UIManager::Instance().ShowPanel<GetCoinsPanel>();
        return;
    }
    isFiveDraw = false;
    Grant grant;
    grant.Coins(-int64_t(drawPrice));
    PlayDraw(grant);
    if (MainPanel* menu = UIManager::Instance().GetPanel<MainPanel>()) menu->ChangeCoins();
}

void TurnPanel::AdPlayTurn() {
    if (Busy()) return;
    HostBridge* host = HostBridge::Current();
    // With no host no answer would come, so this counts as an unwatched video.
    if (!host) {
        OnVideo(false);
        return;
    }
    // Set before the request, so that an answer given inside ShowVideo is not overwritten by a
    // late true.
    videoPending_ = true;
    ApplyButtons();
    host->ShowVideo(kVideoCell, true, &TurnPanel::OnVideo);
}

// The video's spins are owed from its answer on, in the store: a wheel that cannot play them now
// (closed, the app killed) plays them the next time it opens.
void TurnPanel::OnVideo(bool watched) {
    UIManager& ui = UIManager::Instance();
    TurnPanel* live = ui.IsLive<TurnPanel>() ? ui.GetPanel<TurnPanel>() : nullptr;
    if (live) {
        live->videoPending_ = false;
        live->ApplyButtons();
    }
    if (!watched) {
        AdShow::AdAlert("抽奖失败!", "No spins this time!");
        return;
    }
    const int32_t owed = OwedSpins();
    Grant()
        .Set(Keys::WheelSpinsOwed, owed + std::min(kSeriesSpins, std::numeric_limits<int32_t>::max() - owed))
        .Commit();
    if (!(live && live->Showing()) && !TurnSeriesOwed::HomeUp()) {
        TurnSeriesOwed::Wait();
        return;
    }
    PlaySeries();
}

void TurnPanel::PlaySeries() {
    UIManager& ui = UIManager::Instance();
    TurnPanel* live = ui.IsLive<TurnPanel>() ? ui.GetPanel<TurnPanel>() : nullptr;
    TurnPanel* panel = live && live->Showing() ? live : ui.ShowPanel<TurnPanel>();
    if (panel) panel->PlayOwedSpins();
}

void TurnPanel::PlayOwedSpins() {
    if (inSeries_ || OwedSpins() == 0) return;
    isFiveDraw = true;
    inSeries_ = true;
    StartRoutine(kSeriesRoutine, FiveDraws());
}

// Each spin of a series pays its prize in the grant that counts it off the spins owed.
Routine TurnPanel::FiveDraws() {
    while (OwedSpins() > 0 && HasWheel()) {
        Drawflag = false;
        Grant grant;
        if (const int32_t left = OwedSpins() - 1; left > 0)
            grant.Set(Keys::WheelSpinsOwed, left);
        else
            grant.Delete(Keys::WheelSpinsOwed);
        PlayDraw(grant);
        co_await WaitUntil([self = Ref<TurnPanel>(this)] { return !self || self->Drawflag; });
    }
    Log::Info("结束抽奖");
    Drawflag = false;
    inSeries_ = false;
    ApplyButtons();
}

bool TurnPanel::HasWheel() const {
    if (turnTable) return true;
    Log::Warning("TurnPanel: the wheel is missing from the template");
    return false;
}

float TurnPanel::TurnDegrees(int fullTurns, int drawnId, float startAngle) {
    // Adding the start angle cancels it, so the stop depends on the segment alone. From 30 degrees
    // with 4 full turns, segment 3 needs 1440 + 360 - 90 + 30 = 1740; turning back by that gives
    // -1710, the same as 90, or two segments of 45.
    return float(fullTurns) * 360.0f + 360.0f - kSegmentDegrees * float(drawnId - 1) + startAngle;
}

float TurnPanel::WheelAngle(const Transform& wheel) {
    // fmod keeps the sign, so -90 becomes 270. A tiny negative angle plus 360 can round to exactly
    // 360, which is returned as 0.
    float z = std::fmod(wheel.localEulerAngles().z, 360.0f);
    if (z < 0.0f) z += 360.0f;
    return z >= 360.0f ? 0.0f : z;
}

void TurnPanel::PlayDraw() {
    if (!HasWheel()) return;
    Grant grant;
    PlayDraw(grant);
}

void TurnPanel::PlayDraw(Grant& grant) {
    ClearTween(); // a spin still turning is landed, never lost
    GameObject* wheel = turnTable.get();
    const int fullTurns = Random::Range(4, 6);
    dwId = Random::Range(RewardPrizes::kWheelFirst, RewardPrizes::kWheelLast + 1);
    if (const std::optional<Prize> prize = RewardPrizes::Wheel(dwId)) RewardPrizes::Add(grant, *prize);
    grant.Commit();
    const float turn = TurnDegrees(fullTurns, dwId, WheelAngle(wheel->transform()));
    Ref<TurnPanel> self(this);
    sequence = Sequence::Create();
    // The turn's own ease is the default (quadratic out); the whole spin eases in and out.
    sequence.Append(DOLocalRotate(wheel->transform(), {0.0f, 0.0f, -turn}, kSpinSeconds, RotateMode::WorldAxisAdd))
        .SetEase(Ease::InOutCubic)
        .SetClock(Clock::Game)
        .OnUpdate([self] {
            if (TurnPanel* p = self.get()) p->OnTurnUpdate();
        })
        .OnComplete([self] {
            if (TurnPanel* p = self.get()) p->OnTurnFinished();
        });
    ApplyButtons();
}

void TurnPanel::OnTurnUpdate() { Drawflag = false; }

void TurnPanel::OnTurnFinished() {
    Log::Info("奖牌ID:" + std::to_string(dwId));
    const std::optional<Prize> prize = RewardPrizes::Wheel(dwId);
    if (!prize) return;
    waitingCollect_ = true;
    ApplyButtons();
    Log::Info(RewardPrizes::DebugLine(*prize)); // paid when the spin began
    RewardPrizes::Announce(*prize, [self = Ref<TurnPanel>(this)] {
        if (TurnPanel* p = self.get()) p->Collected();
        RewardPrizes::RefreshMenu();
    });
}

// Called by the tip's button or by Update. In a series the raised Drawflag releases FiveDraws;
// after a paid spin nothing waits, so it goes down again.
void TurnPanel::Collected() {
    waitingCollect_ = false;
    Drawflag = true;
    if (!isFiveDraw) Drawflag = false;
    ApplyButtons();
}

void TurnPanel::ClearTween() {
    // Killing with true completes the spin, so OnTurnFinished still runs.
    if (sequence.IsActive()) sequence.Kill(true);
    sequence = Sequence();
}

} // namespace tw
