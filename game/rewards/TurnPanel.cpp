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
#include "game/rewards/GetCoinsPanel.h"
#include "game/rewards/RewardPrizes.h"
#include "game/ui/UIManager.h"

#include <cmath>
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
    ApplyButtons(); // a series started by a video before this first frame keeps them refused
}

void TurnPanel::Close() { UIManager::Instance().HidePanel<TurnPanel>(); }

void TurnPanel::ShowPanel() {
    closing_ = false;
    if (CanvasGroup* g = panelCanvasGroup.get()) g->interactable = true;
    BasePanel::ShowPanel();
    AdShow::AdInGame();
}

void TurnPanel::HidePanel(std::function<void()> cellBack) {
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

void TurnPanel::PlayTurn() {
    if (Busy()) return;
    BrawnManager& profile = BrawnManager::Instance();
    if (profile.Coins() < drawPrice) {
        UIManager::Instance().ShowPanel<GetCoinsPanel>();
        return;
    }
    profile.DelCoins(drawPrice);
    if (MainPanel* menu = UIManager::Instance().GetPanel<MainPanel>()) menu->ChangeCoins();
    isFiveDraw = false;
    PlayDraw();
}

void TurnPanel::AdPlayTurn() {
    if (Busy()) return;
    HostBridge* host = HostBridge::Current();
    if (!host) {
        OnVideo(false);
        return;
    }
    videoPending_ = true;
    ApplyButtons();
    host->ShowVideo(kVideoCell, true, &TurnPanel::OnVideo);
}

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
    TurnPanel* panel = live && live->Showing() ? live : ui.ShowPanel<TurnPanel>();
    if (panel) panel->StartSeries();
}

void TurnPanel::StartSeries() {
    isFiveDraw = true;
    seriesLeft_ += kSeriesSpins;
    if (inSeries_) return; // the running series plays these too
    inSeries_ = true;
    StartRoutine(kSeriesRoutine, FiveDraws());
}

Routine TurnPanel::FiveDraws() {
    while (seriesLeft_ > 0) {
        Drawflag = false;
        PlayDraw();
        --seriesLeft_;
        co_await WaitUntil([self = Ref<TurnPanel>(this)] { return !self || self->Drawflag; });
    }
    Log::Info("结束抽奖");
    Drawflag = false;
    inSeries_ = false;
    ApplyButtons();
}

float TurnPanel::TurnDegrees(int fullTurns, int drawnId, float startAngle) {
    return float(fullTurns) * 360.0f + 360.0f - kSegmentDegrees * float(drawnId - 1) + startAngle;
}

float TurnPanel::WheelAngle(const Transform& wheel) {
    float z = std::fmod(wheel.localEulerAngles().z, 360.0f);
    if (z < 0.0f) z += 360.0f;
    return z >= 360.0f ? 0.0f : z;
}

void TurnPanel::PlayDraw() {
    ClearTween(); // a spin still turning is landed, never lost
    GameObject* wheel = turnTable.get();
    if (!wheel) {
        Log::Warning("TurnPanel: the wheel is missing from the template");
        return;
    }
    const int fullTurns = Random::Range(4, 6);
    dwId = Random::Range(RewardPrizes::kWheelFirst, RewardPrizes::kWheelLast + 1);
    const float turn = TurnDegrees(fullTurns, dwId, WheelAngle(wheel->transform()));
    Ref<TurnPanel> self(this);
    sequence = Sequence::Create();
    // The turn's own ease is the default (quadratic out); the whole spin eases in and out.
    sequence
        .Append(
            DOLocalRotate(wheel->transform(), {0.0f, 0.0f, -turn}, kSpinSeconds, RotateMode::WorldAxisAdd))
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
    RewardPrizes::Grant(*prize);
    RewardPrizes::Announce(*prize, [self = Ref<TurnPanel>(this)] {
        if (TurnPanel* p = self.get()) p->Collected();
        RewardPrizes::RefreshMenu();
    });
}

void TurnPanel::Collected() {
    waitingCollect_ = false;
    Drawflag = true;
    if (!isFiveDraw) Drawflag = false;
    ApplyButtons();
}

void TurnPanel::ClearTween() {
    if (sequence.IsActive()) sequence.Kill(true);
    sequence = Sequence();
}

} // namespace tw
