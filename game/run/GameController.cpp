#include "game/run/GameController.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Animator.h"
#include "engine/store/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/language/LanguageManager.h"
#include "game/profile/BrawnManager.h"
#include "game/profile/Grant.h"
#include "game/profile/StoredKeys.h"
#include "game/run/BoatControllers.h"
#include "game/run/RunHooks.h"
#include "game/run/RunMath.h"
#include "game/run/RunTriggers.h"
#include "game/run/ScrollController.h"
#include "game/run/SmoothFollow.h"
#include "game/ui/BasePanel.h"
#include "game/ui/PanelNames.h"
#include "game/ui/RunHold.h"
#include "game/ui/SceneNames.h"
#include "game/ui/UIManager.h"

#include <algorithm>

namespace tw {
namespace {
constexpr glm::vec4 kGreen{0.0f, 1.0f, 0.0f, 1.0f};
constexpr glm::vec4 kBlack{0.0f, 0.0f, 0.0f, 1.0f};
constexpr int kGemsPerRevive = 3;
constexpr int kMaxCountedCrashes = 3;
} // namespace

GameController::GameController() : pauseHold_(std::make_unique<RunHold>(HoldKind::RunController)) {}
GameController::~GameController() = default;

void GameController::Awake() {
    ActivateSelectedBoat();
    KeepControlChoice();
    SetControlVisual();
    SwitchAudioVisual();
}

// The player's choice holds across loads (the boat reads it at each run start). A fresh install
// starts with tap, and so does a stored value that is neither choice (a damaged store).
// The end-of-run strip lies on the run's own canvas, above every panel: it catches taps only while
// the run's own panels are in front, so a tap on it over a game or a tip over the run-over panel
// goes to that panel and cannot spend gems or switch the control under it.
void GameController::Update() {
    Animator* anim = uiAnimator.get();
    CanvasGroup* strip = anim ? anim->gameObject().GetComponent<CanvasGroup>() : nullptr;
    if (!strip) return;
    const BasePanel* front = UIManager::Instance().FrontPanel();
    if (!front) {
        strip->blocksRaycasts = true;
        return;
    }
    const std::string& name = front->gameObject().name();
    strip->blocksRaycasts = name == Panels::Lost || name == Panels::Game;
}

void GameController::KeepControlChoice() {
    constexpr int kTilt = 0, kTap = 1;
    const int stored = Store::Instance().GetInt(Keys::ControlType.name, -1);
    if (stored == kTilt || stored == kTap) return;
    if (Store::Instance().HasKey(Keys::ControlType.name))
        Log::Warning("run: the stored control choice is neither tilt nor tap; using tap");
    Keys::ControlType.Set(kTap);
}

// A stored index outside the list or of a boat not bought (a damaged profile) falls back to the
// first boat, so the run scene always has a boat and never one the player does not own.
void GameController::ActivateSelectedBoat() {
    int selected = Keys::SelectedBoat.Get();
    if (selected < 0 || size_t(selected) >= allBoats.size()) {
        Log::Warning("run: stored boat " + std::to_string(selected) + " is not in the scene; using boat 0");
        selected = 0;
    } else if (!BrawnManager::OwnsBoat(selected)) {
        Log::Warning("run: stored boat " + std::to_string(selected) + " was never bought; using boat 0");
        selected = 0;
    }
    if (size_t(selected) < allBoats.size())
        if (GameObject* boat = allBoats[size_t(selected)].get()) boat->SetActive(true);
}

void GameController::StartTheGame() {
    if (BoatControllers* boat = currentBoat.get()) {
        boat->StartTheGame();
        if (SmoothFollow* cam = cameraScript.get()) cam->target = &boat->gameObject();
    }
    if (ScrollController* s = scrollController.get()) s->StartSetup();
}

void GameController::EnableDisableEndPanel(EndPanel state, float score, int) {
    if (!scoreText || !bestText || !coinText || !gemText || !revivePanel || !overPanel) {
        Log::Warning("Please assign all the variables");
        return;
    }
    if (!uiAnimator) {
        Log::Warning("Some variables are not assigned");
        return;
    }
    gemOfferOpen_ = false;
    if (gemReviveText && timesSaved < kMaxCountedCrashes) OfferGemRevive(state);

    float best = StoreScores(score);
    bestText->text = "BEST : " + runmath::WholeScore(best);
    scoreText->text = "SCORE : " + runmath::WholeScore(score);

    Animator& anim = *uiAnimator;
    if (!anim.enabled()) {
        anim.SetEnabled(true);
        return;
    }
    anim.SetTrigger(RunTriggers::Over);
    if (state == EndPanel::Revive) {
        overPanel->SetActive(false);
        revivePanel->SetActive(true);
    }
}

// Stores the run's score as the last one and, when greater, as the best; returns the best. A best
// that is not a finite number (a damaged store) counts as absent and is written over.
float GameController::StoreScores(float score) {
    const float stored = Keys::BestScore.Get();
    float best = runmath::FiniteOr(stored, Keys::BestScore.absent);
    if (best != stored) Log::Warning("run: the stored best score is not a number; it counts as absent");
    if (score > best || best != stored) {
        best = std::max(score, best);
        Keys::BestScore.Set(best);
    }
    Keys::NowScore.Set(score);
    return best;
}

// The price rises by 3 gems with each counted crash; only the first offer keeps its button usable.
void GameController::OfferGemRevive(EndPanel& state) {
    ++timesSaved;
    int price = kGemsPerRevive * timesSaved;
    int balance = Keys::Gems.Get();
    if (balance >= price) {
        if (LanguageManager::mLanguage == Language::Chinese)
            gemReviveText->text =
                "需要: " + std::to_string(price) + "个宝石\n 你有: " + std::to_string(balance) + "个宝石";
        else
            gemReviveText->text =
                "Needed: " + std::to_string(price) + " gems\nYou have: " + std::to_string(balance) + " gems";
        state = EndPanel::Revive;
        gemOfferOpen_ = true;
    }
    if (timesSaved >= 2)
        if (Button* b = gemReviveButton.get()) b->interactable = false;
}

// One revive per crash: a tap pays only while this crash's offer is open and the boat has not begun
// to come back by another way (a video), and only when the balance still covers the price. The gems
// go once the boat is really coming back, and reach storage at once.
void GameController::ReviveWithGems() {
    BoatControllers* boat = currentBoat.get();
    if (!gemOfferOpen_ || !boat) return;
    const int price = kGemsPerRevive * timesSaved;
    const int balance = Keys::Gems.Get();
    if (balance < price) {
        Log::Info("run: the gem revive costs " + std::to_string(price) + " gems and " + std::to_string(balance) +
                  " are left");
        return;
    }
    if (!boat->BeginRevive()) return;
    boat->Revive();
    if (!boat->isReviving()) {
        boat->AbandonRevive();
        return;
    }
    gemOfferOpen_ = false;
    Grant().Gems(-price).Commit();
    if (Animator* a = uiAnimator.get()) a->SetTrigger(RunTriggers::Reset);
}

// The run-over panel lives on the shared canvas, which outlives the scene: it leaves with the run.
void GameController::Restart() {
    RunHooks::HideLostPanel();
    RunHooks::Fade(World::Current().activeScene(), waterColor, 2.0f);
}

// One hold however often it is pressed: UnPause gives the run back at its own speed (a boost
// goes on), unless something else holds it; an UnPause without a Pause does nothing.
void GameController::Pause() { pauseHold_->Take(); }

void GameController::UnPause() { pauseHold_->Release(); }

// The argument and the stored value run opposite ways: argument 0 (tap) stores 1, argument 1
// (tilt) stores 0.
void GameController::ChangeControlType(int type) {
    if (type == 1)
        Keys::ControlType.Set(0);
    else if (type == 0)
        Keys::ControlType.Set(1);
    SetControlVisual();
}

void GameController::SetControlVisual() {
    Image* tilt = tiltControlIndicator.get();
    Image* tap = tapControlIndicator.get();
    if (!tilt || !tap) {
        Log::Warning("Please Assign all the variables");
        return;
    }
    int stored = Keys::ControlType.Get();
    if (stored == 1) {
        tilt->color = kBlack;
        tap->color = kGreen;
    } else if (stored == 0) {
        tilt->color = kGreen;
        tap->color = kBlack;
    }
}

void GameController::SwitchAudio() {
    int sfx = Keys::SFX.Get();
    if (sfx == 1)
        Keys::SFX.Set(0);
    else if (sfx == 0)
        Keys::SFX.Set(1);
    SwitchAudioVisual();
}

void GameController::SwitchAudioVisual() {
    Image* button = soundBTN.get();
    if (!button || soundOFF.empty() || soundON.empty()) {
        Log::Warning("Please Assign all the variables");
        return;
    }
    int sfx = Keys::SFX.Get();
    if (sfx == 1) {
        button->sprite = soundON;
        AudioListener::SetVolume(1.0f);
    } else if (sfx == 0) {
        button->sprite = soundOFF;
        AudioListener::SetVolume(0.0f);
    }
}

void GameController::SetCoinValue(int currentCoins) { coins = currentCoins; }

// Credits through the profile, which keeps the coin balance cached: writing the coin key behind
// its back would be overwritten by the profile's next write.
void GameController::AddCoins() { BrawnManager::Instance().AddCoins(coins); }

void GameController::Buy() { RunHooks::Fade(Scenes::Shop, glm::vec4(1.0f), 2.0f); }

void GameController::Leaderboard() { Log::Info("Leaderboard : Put your code here , Double click to open in IDE"); }

void GameController::Rate() { Log::Info("Rate : Put your code here , Double click to open in IDE"); }

void GameController::FillBoatStatus(BoatStatus& out) const {
    out = BoatStatus{};
    out.timeScale = Time::timeScale();
    if (const BoatControllers* boat = currentBoat.get()) boat->FillStatus(out);
}

} // namespace tw
