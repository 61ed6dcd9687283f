#include "game/menus/LostPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/host/AdShow.h"
#include "game/host/HostBridge.h"
#include "game/profile/StoredKeys.h"
#include "game/run/BoatControllers.h"
#include "game/run/BoatState.h"
#include "game/run/GameController.h"
#include "game/run/RunMath.h"
#include "game/run/RunTriggers.h"
#include "game/ui/BKMusic.h"
#include "game/ui/SceneNames.h"
#include "game/ui/UIManager.h"

namespace tw {

namespace {

void PlaySound(const char* res) {
    if (BKMusic* music = BKMusic::Instance()) music->PlaySound(res);
}

} // namespace

std::string LostPanel::ScoreLine(const std::string& label, float score) { return label + runmath::WholeScore(score); }

void LostPanel::Init() {
    boat = World::Current().FindObjectOfType<BoatControllers>();
    if (Text* t = Score.get()) t->text = ScoreLine(AdShow::AdFanYi("当前分数: ", "Score: "), Keys::NowScore.Get());
    if (Text* t = BestScore.get()) t->text = ScoreLine(AdShow::AdFanYi("最高分数: ", "Best: "), Keys::BestScore.Get());
    BindButton(restartBtn, &LostPanel::Restart, true);
    BindButton(homeBtn, &LostPanel::GoHome, true);
    BindButton(reviveBtn, &LostPanel::Revive, false);
}

void LostPanel::BindButton(const Ref<Button>& button, void (LostPanel::*action)(), bool clickSound) {
    Button* b = button.get();
    if (!b) {
        Log::Warning("LostPanel: a button is missing from the template");
        return;
    }
    b->onClick.Add(this, [self = Ref<LostPanel>(this), action, clickSound] {
        LostPanel* p = self.get();
        if (!p || p->leaving_) return;
        (p->*action)();
        if (clickSound) PlaySound("Sounds/Button");
    });
}

void LostPanel::ShowPanel() {
    leaving_ = false;
    for (const Ref<Button>* b : {&restartBtn, &homeBtn, &reviveBtn})
        if (Button* button = b->get()) button->interactable = true;
    BasePanel::ShowPanel();
    PlaySound("Sounds/Lost");
    AdShow::AdLost();
    if (HostBridge* host = HostBridge::Current()) host->ReqOperate(2);
}

void LostPanel::HidePanel(std::function<void()> cellBack) {
    Leave();
    BasePanel::HidePanel(std::move(cellBack));
    AdShow::AdInGame();
}

void LostPanel::Leave() {
    leaving_ = true;
    for (const Ref<Button>* b : {&restartBtn, &homeBtn, &reviveBtn})
        if (Button* button = b->get()) button->interactable = false;
}

// A revive that did not come through this panel (the run controller's gem revive) takes the run on:
// the panel then leaves as after a revive by video.
void LostPanel::Update() {
    BoatControllers* b = boat.get();
    if (!b || leaving_) return;
    const BoatState state = b->State();
    if (state == BoatState::Crashed || state == BoatState::Ended)
        sawEnded_ = true;
    else if (sawEnded_ && (state == BoatState::Reviving || state == BoatState::Running))
        UIManager::Instance().HidePanel<LostPanel>();
}

// One video at a time, and only while this crash's revive has not begun by another way: a tap
// while a video plays, or after the run was revived (by video or gems), does nothing.
void LostPanel::Revive() {
    if (videoPending_) return;
    BoatControllers* b = boat.get();
    if (!b) {
        // Nothing to bring back: no video is asked for, so none is watched in vain.
        Log::Warning("LostPanel: no boat to revive");
        AdShow::AdAlert("奖励获取失败", "No reward this time");
        return;
    }
    if (!b->BeginRevive()) return;
    HostBridge* host = HostBridge::Current();
    if (!host) {
        OnVideo(false);
        return;
    }
    videoPending_ = true;
    host->ShowVideo(kVideoCell, true, [self = Ref<LostPanel>(this)](bool watched) {
        if (LostPanel* p = self.get()) p->OnVideo(watched);
    });
}

// Every way out but a revive gives the crash's revive back, so the offers come alive again.
void LostPanel::OnVideo(bool watched) {
    videoPending_ = false;
    if (leaving_) { // the run has gone on, or the scene is being left
        GiveReviveBack();
        return;
    }
    if (!watched) {
        GiveReviveBack();
        AdShow::AdAlert("奖励获取失败", "No reward this time");
        return;
    }
    if (!ReviveBoat()) {
        GiveReviveBack();
        AdShow::AdAlert("奖励获取失败", "No reward this time");
        return;
    }
    AdShow::AdAlert("解锁成功", "Revived!");
    SlideOutEndOfRun();
    UIManager::Instance().HidePanel<LostPanel>();
}

// The run controller's end-of-run strip came in with the crash; a revive here takes the run on, so
// it goes as after a gem revive.
void LostPanel::SlideOutEndOfRun() {
    GameObject* go = World::Current().Find(kGameControllerName);
    GameController* gc = go ? go->GetComponent<GameController>() : nullptr;
    if (!gc) return;
    if (Animator* anim = gc->uiAnimator.get()) anim->SetTrigger(RunTriggers::Reset);
}

void LostPanel::GiveReviveBack() {
    if (BoatControllers* b = boat.get()) b->AbandonRevive();
}

bool LostPanel::ReviveBoat() {
    BoatControllers* b = boat.get();
    if (!b) {
        Log::Warning("LostPanel: no boat to revive");
        return false;
    }
    b->Revive();
    if (b->State() != BoatState::Reviving) {
        Log::Warning("LostPanel: the boat did not revive");
        return false;
    }
    return true;
}

void LostPanel::Restart() {
    Log::Info("Rstart1");
    World::Current().LoadScene(Scenes::Run);
    UIManager::Instance().HidePanel<LostPanel>();
    AdShow::AdInGame();
}

void LostPanel::GoHome() {
    World::Current().LoadScene(Scenes::LoadHome);
    UIManager::Instance().HidePanel<LostPanel>();
    AdShow::AdHome();
}

} // namespace tw
