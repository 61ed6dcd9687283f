#pragma once
// SettingPanel: the settings — one switch for all audio, the support e-mail line, and the exit and
// logout entries. The main menu and the HUD open it.
//
//   tw::UIManager::Instance().ShowPanel<tw::SettingPanel>();
//
// Opened over a run under way it holds the run still until it closes (RunHolds); a scene load
// takes it away.
//
// Each switch pair shows one of its buttons, chosen from the stored volume. The audio switch also
// stores the run scene's own switch ("SFX"), so audio turned off stays off through the next run.
// The channel information decides whether logout and the e-mail line show; on the oppo channels
// the audio buttons are hidden.
#include "engine/core/Ref.h"
#include "game/ui/BasePanel.h"
#include "game/ui/PanelClicks.h"
#include "game/ui/PanelNames.h"
#include "game/ui/RunHold.h"

#include <functional>

namespace tw {

class Button;
class Text;
struct ChannelObj;

class SettingPanel : public BasePanel {
public:
    static constexpr const char* kPanelName = Panels::Setting;

    Ref<Button> closeBtn;
    Ref<Button> musicOpenBtn;  // shown while audio is off
    Ref<Button> musicCloseBtn; // shown while audio is on
    Ref<Button> soundOpenBtn;  // shown while the sound volume is 0
    Ref<Button> soundCloseBtn; // shown while it is not
    Ref<Button> exitBtn;
    Ref<Button> logoutBtn; // shown only when the host allows logout
    Ref<Text> email;       // shown only when the host provides one

    void Init() override;
    void ShowPanel() override;
    void HidePanel(std::function<void()> cellBack) override;

private:
    void OnChannel(const ChannelObj& info);
    void ShowPairs();
    void Close();
    void Exit();
    void Logout();
    void MusicOpen();
    void MusicClose();
    // Stores the run scene's switch and shows it on the run's sound button, when there is one.
    static void StoreRunSwitch(bool on);

    PanelClicks clicks_;
    bool audioHidden_ = false; // the channel hides the audio buttons
    RunHold hold_{HoldKind::Settings};
};

} // namespace tw
