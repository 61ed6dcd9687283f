#pragma once
// SignPanel: the seven-day sign-in calendar. The player signs in once per calendar day for coins
// that grow towards the seventh day, and makes up a missed day for a rewarded video. The week
// counts from the day of its first sign-in; once it is over, the next sign-in starts a new one.
//
//   tw::UIManager::Instance().ShowPanel<tw::SignPanel>();   // the main menu's sign-in button
//
// The controls of the day entries call Sign and BuSign with the entry's day number (1 to 7). Each
// call reads the week afresh from the store and the clock, so a panel left open over midnight
// shows the new day and cannot sign twice in one. A make-up video's answer pays through the profile
// and the store even when the panel has gone, and only for a day that still needs it.
//
// A day entry's children 3, 4 and 5 are its waiting, today and signed marks; child 6 is its make-up
// control, shown while the day can be made up.
#include "engine/core/Ref.h"
#include "engine/core/WallClock.h"
#include "game/ui/BasePanel.h"
#include "game/ui/PanelClicks.h"
#include "game/ui/PanelNames.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace tw {

class Button;
class GameObject;
class SignWeek;

class SignPanel : public BasePanel {
public:
    static constexpr const char* kPanelName = Panels::Sign;
    static constexpr const char* kVideoCell = "sign";
    static constexpr size_t kWaitMark = 3, kTodayMark = 4, kSignedMark = 5, kMakeUp = 6;

    Ref<Button> closeBtn;
    std::vector<Ref<GameObject>> checkInButtons; // the seven day entries, in day order
    std::vector<int32_t> checkInRecords = std::vector<int32_t>(7, 0);

    void Init() override;
    void ShowPanel() override;
    void HidePanel(std::function<void()> cellBack) override;
    void Update() override;

    // Signs today in; `id` is the entry's day number (1 to 7).
    void Sign(int32_t id);
    // Makes up day `id` (1 to 7) for a video.
    void BuSign(int32_t id);
    // Grants the coins of day index `today` and says so.
    static void GetReward(int32_t today);
    // The make-up video's answer for day index `day`; needs no panel.
    static void OnMakeUp(int day, bool watched);

    int32_t today() const { return diffDay; }

private:
    void Close();
    // Reads the week and shows it on the entries.
    void Refresh();
    void Mark(const SignWeek& week);
    static bool DayInRange(int32_t id, const char* operation);
    // The main menu's coins and the alert for the coins of day index `today` (granted already).
    static void AnnounceReward(int32_t today);

    PanelClicks clicks_;
    int32_t diffDay = 0;   // today's index in the week, as last read
    int32_t signId = 0;    // index of the day last asked for
    int32_t rewardDay = 7; // cap of diffDay: the week is over there
    DateTime shownDate_;   // the calendar day the entries show
};

} // namespace tw
