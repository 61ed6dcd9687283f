#pragma once
// TurnPanel: the prize wheel of eight 45° segments. A spin costs coins, or a rewarded video gives
// a series of five spins. The wheel turns four or five full turns with an eased motion and stops on
// a drawn segment (1 to 7; segment 8 is never drawn). The prize is drawn and paid when the spin
// starts (a paid spin's price and prize in one grant, a series spin's prize with the spin it counts
// off) and announced on the tip panel when the wheel stops; the tip's get button frees the wheel (or
// starts the series' next spin). The spins a video gives are stored as owed until each is played,
// so a wheel closed or killed in a series plays the rest at its next opening.
//
//   tw::UIManager::Instance().ShowPanel<tw::TurnPanel>();   // the main menu's wheel button
//
// The spin buttons take no taps while a video is pending, while the wheel turns, until its tip is
// collected and during a whole series, so nothing can cut a paid spin short; the close button is
// refused only while a spin or series runs. A watched video always plays its five spins: when the
// wheel was closed meanwhile, the answer opens it again to play them; when it arrives away from the
// home screen (during a run, over the run-over panel, while loading), the wheel does not open over
// that: the spins wait for the home screen (TurnSeriesOwed). ClearTween (a tap on the
// turning wheel) lands the spin at once, prize and tip included.
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "game/ui/BasePanel.h"
#include "game/ui/PanelClicks.h"
#include "game/ui/PanelNames.h"

#include <cstdint>
#include <functional>

namespace tw {

class Button;
class Grant;
class Text;
class Transform;

class TurnPanel : public BasePanel {
public:
    static constexpr const char* kPanelName = Panels::Turn;
    static constexpr const char* kVideoCell = "Draws";
    static constexpr int kSeriesSpins = 5;
    static constexpr float kSpinSeconds = 4.0f; // game time
    static constexpr float kSegmentDegrees = 45.0f;

    Ref<GameObject> turnTable; // the wheel picture that turns
    Ref<Button> adDrawBtn;
    Ref<Button> coinDrawBtn;
    Ref<Button> closeBtn;
    Ref<Text> price;
    int32_t drawPrice = 500;

    void Init() override;
    void ShowPanel() override;
    void HidePanel(std::function<void()> cellBack) override;
    void Update() override;

    void PlayTurn();   // one paid spin
    void AdPlayTurn(); // asks for the video of a five-spin series
    void PlayDraw();   // starts one spin, its prize paid at once
    void OnTurnUpdate();
    void OnTurnFinished();
    // Lands a running spin at once: the prize is granted and the tip shown.
    void ClearTween();

    // The video's answer; plays the series on the live wheel, or opens one to play it, or away
    // from the home screen leaves it owed until the home screen is up.
    static void OnVideo(bool watched);
    // Plays a five-spin series on the live wheel, or opens one to play it.
    static void PlaySeries();
    // Degrees the wheel turns (clockwise) to stop on segment `dwId` from `startAngle`.
    static float TurnDegrees(int fullTurns, int dwId, float startAngle);
    // The wheel's angle, 0 to 360.
    static float WheelAngle(const Transform& wheel);

    bool Spinning() const { return sequence.IsActive(); }
    bool Busy() const; // a spin, its uncollected tip, a pending video or a series
    int32_t drawn() const { return dwId; }
    int spinsLeft() const { return OwedSpins(); }
    // Spins of watched videos not played yet (stored: they survive the app being killed).
    static int32_t OwedSpins();

private:
    void Close();
    // Starts the series of the spins owed, unless one runs or none are owed.
    void PlayOwedSpins();
    Routine FiveDraws();
    // Draws the segment, pays its prize in GRANT with what GRANT holds (the price, a spin owed)
    // and commits it, then turns the wheel to show it.
    void PlayDraw(Grant& grant);
    bool HasWheel() const;
    void Collected();
    void ApplyButtons();
    bool Showing() const;

    PanelClicks clicks_;
    Sequence sequence;
    int32_t dwId = 0;
    bool Drawflag = false;   // the last prize was collected (until the next spin starts)
    bool isFiveDraw = false; // the spins come from a video
    bool videoPending_ = false;
    bool waitingCollect_ = false;
    bool inSeries_ = false;
    bool closing_ = false;
};

} // namespace tw
