/*
 * Runs the home screen: Init settles the profile and wires up buttons and host replies, ShowPanel
 * brings up the menu or arms a prepaid run, and Update drives the stamina clock and the title
 * fade. A prepaid run passes through two flags: the static paidRunWaiting_ outlives the scene
 * load, ShowPanel trades it for this panel's startPaidRun_, and the next Update uses that up. The
 * stored PaidRunOwed key records the same debt and goes when the run starts or its unit is
 * refunded. PlayOne and StartPaidRun must both pass ReadyController before StartRun, which uses
 * the controller unchecked.
 */
#include "game/menus/MainPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/core/World.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/store/Store.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/host/AdShow.h"
#include "game/host/HostBridge.h"
#include "game/host/HostMethods.h"
#include "game/menus/GamePanel.h"
#include "game/menus/SettingPanel.h"
#include "game/profile/BrawnManager.h"
#include "game/profile/Grant.h"
#include "game/run/BoatControllers.h"
#include "game/run/GameController.h"
#include "game/run/SmoothFollow.h"
#include "game/ui/ComingSoon.h"
#include "game/ui/LoadPanel.h"
#include "game/ui/PanelNames.h"
#include "game/ui/SceneNames.h"
#include "game/ui/UIManager.h"

#include <algorithm>
#include <cmath>

namespace tw {

namespace {
constexpr const char* kGameControllerName = "GameController";
// Both colours are fully transparent; they differ in what a fade of alpha alone would bring up.
constexpr glm::vec4 kClearBlack{0.0f, 0.0f, 0.0f, 0.0f};
constexpr glm::vec4 kClearWhite{1.0f, 1.0f, 1.0f, 0.0f};
} // namespace

std::string MainPanel::TimerText(double seconds) {
    // NaN would pass through the clamp unchanged, and casting it to an integer is undefined.
    if (!std::isfinite(seconds)) seconds = 0.0;
    // The clamp keeps the value inside the range of int64_t, since casting a larger double is
    // undefined too.
    const double whole = std::clamp(std::trunc(seconds), -9.0e15, 9.0e15);
    const int64_t total = int64_t(whole);
    // 3725 s gives 3725 / 60 = 62, 62 % 60 = 2 and 3725 % 60 = 5, so the text is "2:5".
    return std::to_string(total / 60 % 60) + ":" + std::to_string(total % 60);
}

void MainPanel::Init() {
    FindController();
    // This and the next step change the profile before ChangeCoins and ChangeBrawn write the texts
    // below, so seeded or refunded stamina shows at once.
    FirstLaunch();
    SettleUnstartedRun();
    if (HostBridge* host = HostBridge::Current()) {
        // The channel as last reported applies at once (its defaults match the template); the
        // replies to these requests apply again.
        OnChannelButtons(host->channel());
        OnChannelEntrances(host->channel());
        host->RequestChannelInfo(
            [self = Ref<MainPanel>(this)](const ChannelObj& info) {
                // The reply can come after the panel is gone, so the Ref is checked before use.
                if (MainPanel* p = self.get()) p->OnChannelButtons(info);
            },
            this);
        host->RequestChannelInfo(
            [self = Ref<MainPanel>(this)](const ChannelObj& info) {
                if (MainPanel* p = self.get()) p->OnChannelEntrances(info);
            },
            this);
    }
    BindButtons();
    ChangeCoins();
    ChangeBrawn();
}

void MainPanel::FirstLaunch() {
    // A nonzero marker means the profile was seeded before; seeding again would overwrite the
    // player's stamina and level.
    if (Store::Instance().GetInt(std::string(firstValueName), Keys::FirstLaunch.absent) != 0) return;
    BrawnManager& profile = BrawnManager::Instance();
    profile.SetBrawns(profile.BrawnsMax);
    profile.RestartBrawnsClock(WallClock::Now());
    profile.SetLevels(1);
    Keys::FirstLaunch.Set(1);
    Store::Instance().Save();
}

// A run paid for by a restart that no menu of this process is about to start (the app was killed
// on the way): its unit comes back.
void MainPanel::SettleUnstartedRun() {
    // With either flag set the owed run is still about to start, and a refund now would make it
    // free.
    if (startPaidRun_ || paidRunWaiting_ || Keys::PaidRunOwed.Get() == 0) return;
    Log::Info("menu: a run paid for by a restart never started; its stamina unit comes back");
    RefundPaidRun();
}

// The unit is added and the debt deleted in one grant, so a later SettleUnstartedRun finds nothing
// owed and cannot pay twice.
void MainPanel::RefundPaidRun() { Grant().Stamina(1).Delete(Keys::PaidRunOwed).Commit(); }

void MainPanel::BindButtons() {
    clicks_.Bind(*this, playOneBtn, &MainPanel::PlayOne, false); // its sound only when a run starts
    clicks_.Bind(*this, playTwoBtn, &MainPanel::PlayTwo);
    clicks_.Bind(*this, privacyBtn, &MainPanel::Privacy);
    clicks_.Bind(*this, moveBtn, &MainPanel::More);
    clicks_.Bind(*this, settingBtn, &MainPanel::Setting);
    clicks_.Bind(*this, coinsBtn, &MainPanel::Coins);
    clicks_.Bind(*this, brawnBtn, &MainPanel::Brawn);
    clicks_.Bind(*this, signBtn, &MainPanel::Sign);
    clicks_.Bind(*this, shopBtn, &MainPanel::Shop, false);
    clicks_.Bind(*this, turnBtn, &MainPanel::Wheel);
    clicks_.Bind(*this, packBtn, &MainPanel::Wheel);
    clicks_.Bind(*this, girdBtn, &MainPanel::Grid);
    clicks_.Bind(*this, drawBtn, &MainPanel::Wheel);
    // debugBtn has no action.
}

void MainPanel::OnChannelButtons(const ChannelObj& info) {
    if (Button* b = moveBtn.get()) b->gameObject().SetActive(info.moreGames);
    if (Button* b = privacyBtn.get()) b->gameObject().SetActive(info.ysclBtn);
}

void MainPanel::OnChannelEntrances(const ChannelObj& info) {
    // Only positions present in both lists are touched: with 3 flags and 5 entrances, the last two
    // entrances keep the state they had.
    const size_t n = std::min(info.entranceArr.size(), sceneEntrance.size());
    for (size_t i = 0; i < n; ++i)
        if (GameObject* go = sceneEntrance[i].get()) go->SetActive(info.entranceArr[i]);
}

// A run paid for before the scene loaded starts on the panel's first frame, once every object of
// the new scene has started, as after a press of play; until then the panel shows nothing.
void MainPanel::ShowPanel() {
    if (paidRunWaiting_) {
        // Used up here, so one prepaid restart starts one run and the showing after it is an
        // ordinary menu.
        paidRunWaiting_ = false;
        startPaidRun_ = true;
        // The panel has to be up for its Update to start the run; alpha 0 keeps the menu from
        // flashing up, and the locked clicks keep a tap from spending another unit.
        ShowAtOnce();
        if (CanvasGroup* root = panelCanvasGroup.get()) root->alpha = 0.0f;
        clicks_.Lock();
        return;
    }
    ShowMenu();
}

void MainPanel::StartPaidRun() {
    // Cleared before StartRun, which ends by hiding this panel: HidePanel takes a flag still set
    // for a run that never began and would refund it.
    startPaidRun_ = false;
    if (ReadyController()) {
        // If the key stayed, a later SettleUnstartedRun would give back the unit of a run that was
        // played.
        Grant().Delete(Keys::PaidRunOwed).Commit(); // the run it paid for has come
        StartRun();
        return;
    }
    RefundPaidRun(); // the unit paid for a run that cannot start
    ShowMenu();
}

void MainPanel::ShowMenu() {
    ShowAtOnce();
    clicks_.Unlock();
    FindController(); // a panel kept through a scene load holds the old scene's controller
    ChangeCoins();    // balances may have changed while it was not shown
    ChangeBrawn();
    if (Image* bg = bgImg.get()) bg->color = kClearBlack;
    // A request from an earlier showing is withdrawn before its ticket is overwritten; after that
    // it could no longer be cancelled.
    WithdrawPicture();
    if (HostBridge* host = HostBridge::Current())
        pictureTicket_ =
            host->RequestPicture(kPictureSlot, [self = Ref<MainPanel>(this)](std::shared_ptr<const HostPicture> pic) {
                if (MainPanel* p = self.get()) p->OnPicture(std::move(pic));
            });
    AdShow::AdHome();
}

void MainPanel::OnDisable() { WithdrawPicture(); }

void MainPanel::WithdrawPicture() {
    // Ticket 0 means no request is waiting, so a second call does nothing.
    if (pictureTicket_ == 0) return;
    if (HostBridge* host = HostBridge::Current()) host->CancelPicture(pictureTicket_);
    pictureTicket_ = 0;
}

// The host's picture fades in over the template's own plate; without one the plate stays as it is
// designed (a picture layer faded in without a picture would be an opaque black box).
void MainPanel::OnPicture(std::shared_ptr<const HostPicture> picture) {
    pictureTicket_ = 0;
    if (!picture) {
        Log::Info("未获得主菜单页面图片");
        return;
    }
    SpriteLibrary::Register(HostMethods::PictureSprite(kPictureSlot),
                            PixelImage{picture->width, picture->height, picture->rgba});
    Image* bg = bgImg.get();
    if (!bg) return;
    // The fade below changes alpha only, so the colour must already be white; left at kClearBlack,
    // the picture would come up black.
    bg->color = kClearWhite;
    bg->sprite = HostMethods::PictureSprite(kPictureSlot);
    DOFade(*bg, 1.0f, kPictureFadeTime).SetEase(Ease::OutCirc).SetClock(Clock::Real);
}

void MainPanel::HidePanel(std::function<void()> cellBack) {
    if (startPaidRun_) { // hidden before the paid run could start: the unit comes back
        startPaidRun_ = false;
        RefundPaidRun();
    }
    clicks_.Lock();
    // From here on MenuUp is false, without waiting for the base class to finish its hide.
    gameObject().SetActive(false);
    BasePanel::HidePanel(std::move(cellBack));
}

// While a paid run is being started the object is active but invisible, so activeSelf alone would
// report a menu the player cannot see.
bool MainPanel::MenuUp() const { return gameObject().activeSelf() && !startPaidRun_ && !paidRunWaiting_; }

void MainPanel::Update() {
    if (startPaidRun_) {
        // Nothing else is due this frame: the panel has either been hidden by StartRun or just
        // been refreshed by ShowMenu.
        StartPaidRun();
        return;
    }
    GetBrawn();
    FadeTitle();
}

void MainPanel::FadeTitle() {
    CanvasGroup* g = titleGroup.get();
    if (!g) return;
    const float target = PanelInFront() ? 0.0f : 1.0f;
    if (g->alpha == target) return;
    // A full fade takes 0.2 s: a frame of 0.02 s moves alpha by 0.1, so ten frames do it. The min
    // and max below stop exactly on the target, which lets the equality test above end the fade.
    const float step = Time::unscaledDeltaTime() / kTitleFadeTime;
    g->alpha = target > g->alpha ? std::min(target, g->alpha + step) : std::max(target, g->alpha - step);
}

bool MainPanel::PanelInFront() const {
    const Transform* canvas = transform().parent();
    if (!canvas) return false;
    // Later siblings are drawn over earlier ones, so the search starts just behind this panel's
    // own index. Siblings without a BasePanel do not count.
    for (size_t i = transform().GetSiblingIndex() + 1; i < canvas->childCount(); ++i) {
        const GameObject& other = canvas->GetChild(i)->gameObject();
        if (other.activeSelf() && other.GetComponent<BasePanel>()) return true;
    }
    return false;
}

void MainPanel::GetBrawn() {
    const BrawnManager::Refill r = BrawnManager::Instance().RefillByTime(WallClock::Now());
    timeSpan = r.elapsed;
    WriteTimer();
    // The timer is fed each frame, but the stamina text and the timer's visibility change only
    // when the refill reports a restart.
    if (r.restarted) ChangeBrawn();
}

// Rewritten only when the whole seconds change.
void MainPanel::WriteTimer() {
    Text* t = brawnsTime.get();
    if (!t || !std::isfinite(timeSpan)) return;
    const int64_t whole = int64_t(std::clamp(std::trunc(timeSpan), -9.0e15, 9.0e15));
    // 61.2 and 61.9 both truncate to 61, so "1:1" is written once. The starting INT64_MIN lies
    // outside the clamp, so the first value always gets through.
    if (whole == shownTimer_) return;
    shownTimer_ = whole;
    t->text = TimerText(timeSpan);
}

void MainPanel::ChangeCoins() {
    if (Text* t = coins.get()) t->text = std::to_string(BrawnManager::Instance().Coins());
}

void MainPanel::ChangeBrawn() {
    BrawnManager& profile = BrawnManager::Instance();
    const int32_t stamina = profile.Brawns();
    if (Text* t = brawns.get())
        t->text = std::to_string(std::max(stamina, 0)) + "/" + std::to_string(profile.BrawnsMax);
    // Stamina above the maximum hides the timer just as a full bar does.
    if (Text* t = brawnsTime.get()) t->gameObject().SetActive(stamina < profile.BrawnsMax);
    if (GameObject* back = brawnsTimeBack.get()) back->SetActive(stamina < profile.BrawnsMax);
}

GameController* MainPanel::FindController() {
    GameObject* go = World::Current().Find(kGameControllerName);
    // A missing object or component leaves the Ref null, replacing a controller held from before.
    gameController = go ? go->GetComponent<GameController>() : nullptr;
    return gameController.get();
}

GameController* MainPanel::ReadyController() {
    // The held controller is used while it lives; the lookup by name runs only when there is none.
    GameController* gc = gameController ? gameController.get() : FindController();
    if (!gc || !gc->currentBoat) {
        Log::Warning("MainPanel: no run controller or boat; the run cannot start");
        return nullptr;
    }
    return gc;
}

void MainPanel::PlayOne() {
    // Checked before stamina is touched, so no unit is spent on a run that cannot start.
    if (!ReadyController()) return;
    BrawnManager& profile = BrawnManager::Instance();
    if (profile.Brawns() < 1) {
        UIManager::Instance().ShowPanel(Panels::Brawn);
        return;
    }
    profile.SetBrawns(profile.Brawns() - 1);
    StartRun();
    PanelClicks::PlaySound(PanelClicks::kButtonSound);
}

// Call only right after ReadyController has returned a controller: gc is not checked here.
void MainPanel::StartRun() {
    GameController* gc = gameController.get();
    AdShow::AdStartToGame();
    gc->StartTheGame();
    if (SmoothFollow* follow = gc->cameraScript.get()) follow->SetEnabled(true);
    UIManager& ui = UIManager::Instance();
    ui.ShowPanel<GamePanel>();
    ui.HidePanel<MainPanel>();
}

void MainPanel::PlayTwo() { World::Current().LoadScene(Scenes::LoadRun); }
void MainPanel::Privacy() { AdShow::AdYscl(); }
void MainPanel::More() { AdShow::AdMore(); }

void MainPanel::Setting() {
    AdShow::AdSetting();
    UIManager::Instance().ShowPanel<SettingPanel>();
}

void MainPanel::Coins() { UIManager::Instance().ShowPanel(Panels::GetCoins); }
void MainPanel::Brawn() { UIManager::Instance().ShowPanel(Panels::Brawn); }
void MainPanel::Sign() { ComingSoon::ShowPanel(Panels::Sign); }
void MainPanel::Wheel() { ComingSoon::ShowPanel(Panels::Turn); }
void MainPanel::Grid() { ComingSoon::ShowPanel(Panels::Gird); }

// The boat shop opens behind the loading panel.
void MainPanel::Shop() {
    AdShow::AdCom();
    UIManager& ui = UIManager::Instance();
    ui.ShowPanel<LoadPanel>();
    ui.HidePanel<MainPanel>();
    // The scene load is handed to the loading panel as a callback. It captures nothing, so it does
    // not depend on this menu, which is already hidden.
    if (LoadPanel* load = ui.GetPanel<LoadPanel>()) load->GoMain([] { World::Current().LoadScene(Scenes::Shop); });
}

} // namespace tw
