/*
 * Shows the settings, over the home screen or over a run that it holds still meanwhile. The host's
 * channel info decides whether logout, the mail line and the audio buttons appear. Each audio pair
 * has an open and a close button, and ShowPairs picks the visible one from the stored volume, so
 * it has to run again after each change.
 */
#include "game/menus/SettingPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/host/AdShow.h"
#include "game/host/ChannelObj.h"
#include "game/host/HostBridge.h"
#include "game/menus/ExitPanel.h"
#include "game/menus/GamePanel.h"
#include "game/menus/LogoutPanel.h"
#include "game/profile/BrawnManager.h"
#include "game/profile/StoredKeys.h"
#include "game/run/GameController.h"
#include "game/ui/BKMusic.h"
#include "game/ui/UIManager.h"

namespace tw {

namespace {

void SetShown(const Ref<Button>& button, bool shown) {
    if (Button* b = button.get()) b->gameObject().SetActive(shown);
}

// On these channels OnChannel hides all four audio buttons.
bool HidesAudio(Channel channel) {
    return channel == Channel::oppo || channel == Channel::oppo_rpk || channel == Channel::oppo_o_rpk;
}

} // namespace

// The channel as last reported applies at once (the defaults match the template); the reply to
// this request applies again.
void SettingPanel::Init() {
    if (HostBridge* host = HostBridge::Current()) {
        OnChannel(host->channel());
        host->RequestChannelInfo(
            [self = Ref<SettingPanel>(this)](const ChannelObj& info) {
                if (SettingPanel* p = self.get()) p->OnChannel(info);
            },
            this);
    }
    clicks_.Bind(*this, closeBtn, &SettingPanel::Close);
    clicks_.Bind(*this, exitBtn, &SettingPanel::Exit);
    clicks_.Bind(*this, logoutBtn, &SettingPanel::Logout);
    clicks_.Bind(*this, musicOpenBtn, &SettingPanel::MusicOpen);
    clicks_.Bind(*this, musicCloseBtn, &SettingPanel::MusicClose);
}

void SettingPanel::OnChannel(const ChannelObj& info) {
    SetShown(logoutBtn, info.showLogout);
    if (Text* t = email.get()) {
        t->gameObject().SetActive(info.showMail);
        t->text = AdShow::AdFanYi("客服邮箱:", "Email: ") + info.mail;
    }
    if (HidesAudio(info.initChannel)) {
        // OnChannel does not clear this flag again, so after one such report ShowPairs returns
        // early and cannot bring the buttons back.
        audioHidden_ = true;
        for (const Ref<Button>* b : {&musicOpenBtn, &musicCloseBtn, &soundOpenBtn, &soundCloseBtn}) SetShown(*b, false);
    }
}

void SettingPanel::ShowPanel() {
    clicks_.Unlock();
    BasePanel::ShowPanel();
    // Opened from the home screen there is no run to hold; HidePanel calls Release in both cases.
    if (GamePanel::RunUnderWay()) hold_.Take();
    ShowPairs();
    AdShow::AdSetting();
}

// Each pair from its stored volume; both stay hidden where the channel hides them.
void SettingPanel::ShowPairs() {
    if (audioHidden_) return;
    BrawnManager& profile = BrawnManager::Instance();
    // Only a volume of exactly 0 counts as off and shows the open button; 0.01 already shows the
    // close button.
    const bool musicOff = profile.MusicValue() == 0.0f;
    SetShown(musicOpenBtn, musicOff);
    SetShown(musicCloseBtn, !musicOff);
    const bool soundOff = profile.SoundValue() == 0.0f;
    SetShown(soundOpenBtn, soundOff);
    SetShown(soundCloseBtn, !soundOff);
}

void SettingPanel::HidePanel(std::function<void()> cellBack) {
    clicks_.Lock();
    hold_.Release(); // first: the fade-out then leaves on real time only if others still hold
    BasePanel::HidePanel(std::move(cellBack));
    AdShow::AdHome();
}

void SettingPanel::Close() { UIManager::Instance().HidePanel<SettingPanel>(); }
// Neither this nor Logout hides the settings, so a hold taken for a run stays in place behind the
// panel they open.
void SettingPanel::Exit() { UIManager::Instance().ShowPanel<ExitPanel>(); }
void SettingPanel::Logout() { UIManager::Instance().ShowPanel<LogoutPanel>(); }

// The switch turns music and sound together, so the sound pair follows the music pair.
void SettingPanel::MusicOpen() {
    if (BKMusic* music = BKMusic::Instance()) music->OpenSounds();
    StoreRunSwitch(true);
    // Comes after OpenSounds, because the pairs are chosen from the volumes as they stand now.
    ShowPairs();
}

void SettingPanel::MusicClose() {
    if (BKMusic* music = BKMusic::Instance()) music->StopSounds();
    StoreRunSwitch(false);
    ShowPairs();
}

void SettingPanel::StoreRunSwitch(bool on) {
    // Stored first and regardless of a run controller; if there is one, it is called with the new
    // value already in place.
    Keys::SFX.Set(on ? 1 : 0);
    if (GameController* gc = World::Current().FindObjectOfType<GameController>()) gc->SwitchAudioVisual();
}

} // namespace tw
