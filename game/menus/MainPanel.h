#pragma once
// MainPanel: the home screen, over the idle boat of the run scene. It shows the coins and the
// stamina with the time since the last stamina grant, grants stamina as wall-clock time passes
// while it is shown, starts a run in place for one unit, and opens the other screens.
//
//   tw::UIManager::Instance().ShowPanel<tw::MainPanel>();            // the run scene's start-up
//   tw::UIManager::Instance().GetPanel<tw::MainPanel>()->ChangeCoins(); // a reward panel after a grant
//   tw::MainPanel::StartRunOnNextShow();   // a run already paid for: the next menu starts it at once
//
// The first main menu of an installation seeds the profile (full stamina, level 1, the refill
// clock at now). Entrances whose screen is not in this build show a short message instead.
#include "engine/core/Ref.h"
#include "game/profile/StoredKeys.h"
#include "game/ui/BasePanel.h"
#include "game/ui/PanelClicks.h"
#include "game/ui/PanelNames.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

class Button;
class CanvasGroup;
class GameController;
class GameObject;
class Image;
class Text;
struct ChannelObj;
struct HostPicture;

class MainPanel : public BasePanel {
public:
    static constexpr const char* kPanelName = Panels::Main;
    static constexpr int32_t kPictureSlot = 3;
    static constexpr float kPictureFadeTime = 1.0f; // real time
    static constexpr float kTitleFadeTime = 0.2f;   // real time

    Ref<Text> coins;
    Ref<Text> brawns;               // "7/10"
    Ref<Text> brawnsTime;           // minutes:seconds since the last grant; shown only below the maximum
    Ref<GameObject> brawnsTimeBack; // the capsule behind it, shown with it
    Ref<Button> playOneBtn, playTwoBtn, privacyBtn, moveBtn, settingBtn, coinsBtn, brawnBtn, signBtn, shopBtn, turnBtn,
        packBtn, girdBtn, drawBtn, debugBtn;
    Ref<Image> bgImg;
    Ref<CanvasGroup> titleGroup;                // the game's name on its plate; it makes way for a panel in front
    std::vector<Ref<GameObject>> sceneEntrance; // switched on or off by the host, by position

    void Init() override;
    // Shows the panel at once (no pop-in), ending a hide still under way, and asks for the picture.
    void ShowPanel() override;
    void HidePanel(std::function<void()> cellBack) override;
    void Update() override;    // the stamina clock
    void OnDisable() override; // a hidden menu no longer waits for its picture

    // The coin balance as a plain number.
    void ChangeCoins();
    // Stamina as "current/maximum" (never below 0); the timer is shown only below the maximum.
    void ChangeBrawn();
    // Grants stamina for the time passed since the stored grant time and shows that time.
    void GetBrawn();

    // A run paid for before the run scene was loaded (the pause panel's restart): the next main menu
    // starts it instead of showing itself, and spends nothing. `false` takes the wait back.
    static void StartRunOnNextShow(bool wait = true) { paidRunWaiting_ = wait; }
    static bool runWaiting() { return paidRunWaiting_; }
    // The menu is up for the player: shown, and not about to start a paid run.
    bool MenuUp() const;

    // "minutes:seconds" of a span: each part a decimal integer without leading zeros, hours and
    // days left out, negative parts for a negative span (-200 s is "-3:-20").
    static std::string TimerText(double seconds);

    double elapsed() const { return timeSpan; }

private:
    void FirstLaunch();
    void SettleUnstartedRun();
    static void RefundPaidRun();
    void BindButtons();
    void OnChannelButtons(const ChannelObj& info);
    void OnChannelEntrances(const ChannelObj& info);
    void OnPicture(std::shared_ptr<const HostPicture> picture);
    // Withdraws the picture request still waiting, so the host's next answer goes to whoever asks next.
    void WithdrawPicture();
    GameController* FindController();
    // The run controller and its boat, or null with a warning.
    GameController* ReadyController();
    void StartRun();
    void StartPaidRun();
    void ShowMenu();
    void WriteTimer();
    // Fades the title out while another panel is in front of the home screen (its card would sit
    // on the plate, leaving part of it showing round the card's header) and back in after.
    void FadeTitle();
    bool PanelInFront() const;

    void PlayOne();
    void PlayTwo();
    void Privacy();
    void More();
    void Setting();
    void Coins();
    void Brawn();
    void Sign();
    void Shop();
    void Wheel();
    void Grid();

    static inline bool paidRunWaiting_ = false;
    bool startPaidRun_ = false;  // this showing starts the paid run on its first frame
    uint64_t pictureTicket_ = 0; // the picture request still waiting for its answer

    PanelClicks clicks_;
    Ref<GameController> gameController;
    double timeSpan = 0.0; // seconds since the stored grant time, as of the latest frame
    const std::string_view firstValueName = Keys::FirstLaunch.name;
    int64_t shownTimer_ = INT64_MIN; // whole seconds the timer text shows
};

} // namespace tw
