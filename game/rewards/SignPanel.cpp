/*
 * Draws the seven-day calendar and carries out sign-ins and make-ups. Each operation loads a fresh
 * SignWeek from the store and the clock, changes that copy, and commits the records and the coins
 * in one Grant, after which the entries are redrawn from the store. A make-up first passes through
 * a video, whose answer comes back to a static method with only the day index. Callers number days
 * 1 to 7; inside they are indices 0 to 6.
 */
#include "game/rewards/SignPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "game/host/AdShow.h"
#include "game/host/HostBridge.h"
#include "game/menus/MainPanel.h"
#include "game/profile/Grant.h"
#include "game/profile/StoredKeys.h"
#include "game/rewards/SignWeek.h"
#include "game/ui/UIManager.h"

#include <string>

namespace tw {

namespace {

// An entry with too few children just goes without that mark.
void SetChildActive(GameObject& entry, size_t child, bool on) {
    if (child < entry.transform().childCount()) entry.transform().GetChild(child)->gameObject().SetActive(on);
}

void SetMarks(GameObject& entry, bool waiting, bool today, bool signedIn) {
    SetChildActive(entry, SignPanel::kWaitMark, waiting);
    SetChildActive(entry, SignPanel::kTodayMark, today);
    SetChildActive(entry, SignPanel::kSignedMark, signedIn);
}

void CannotMakeUp(int day) {
    Log::Warning("SignPanel: day " + std::to_string(day + 1) + " is signed or not before today; no make-up");
    AdShow::AdAlert("这一天无需补签!", "No need to make up this day!");
}

} // namespace

void SignPanel::Init() {
    clicks_.Bind(*this, closeBtn, &SignPanel::Close);
    Refresh();
}

void SignPanel::Close() { UIManager::Instance().HidePanel<SignPanel>(); }

void SignPanel::ShowPanel() {
    // HidePanel switches this off, so a panel shown again has to switch it back on to take taps.
    if (CanvasGroup* g = panelCanvasGroup.get()) g->interactable = true;
    BasePanel::ShowPanel();
    AdShow::AdCom();
}

// A card on its way out takes no more taps, the day entries' included.
void SignPanel::HidePanel(std::function<void()> cellBack) {
    if (CanvasGroup* g = panelCanvasGroup.get()) g->interactable = false;
    BasePanel::HidePanel(std::move(cellBack));
    AdShow::AdHome();
}

void SignPanel::Update() {
    // Refresh stores the new date, so the week is reloaded once per change of date and not on each
    // frame.
    if (started() && WallClock::Now().date() != shownDate_) Refresh();
}

bool SignPanel::DayInRange(int32_t id, const char* operation) {
    if (id >= 1 && id <= SignWeek::kDays) return true;
    Log::Warning(std::string("SignPanel: ") + operation + " wants a day from 1 to 7, not " + std::to_string(id));
    return false;
}

void SignPanel::Refresh() {
    // One reading of the clock serves both the week and shownDate_, so they agree even at
    // midnight.
    const DateTime now = WallClock::Now();
    SignWeek week = SignWeek::Load(now, rewardDay);
    shownDate_ = now.date();
    Mark(week);
}

void SignPanel::Mark(const SignWeek& week) {
    diffDay = week.diffDay;
    checkInRecords.assign(week.records.begin(), week.records.end());
    if (checkInButtons.size() != checkInRecords.size())
        Log::Warning("SignPanel: " + std::to_string(checkInButtons.size()) + " day entries for " +
                     std::to_string(checkInRecords.size()) + " days");
    for (size_t i = 0; i < checkInButtons.size() && i < checkInRecords.size(); ++i) {
        GameObject* entry = checkInButtons[i].get();
        if (!entry) continue;
        const int32_t record = checkInRecords[i];
        const bool isToday = int(i) == diffDay;
        // The order matters, since records of today and of missed days may still be stored as
        // waiting. With diffDay 2 and records signed, waiting, waiting, waiting, the entries show
        // signed, waiting, today, waiting, and index 1 also gets the make-up control.
        if (record == SignWeek::kSigned)
            SetMarks(*entry, false, false, true);
        else if (isToday)
            SetMarks(*entry, false, true, false);
        else if (record == SignWeek::kWaiting)
            SetMarks(*entry, true, false, false);
        else
            SetMarks(*entry, false, false, false); // the template's plain entry
        SetChildActive(*entry, kMakeUp, week.CanMakeUp(int(i)));
    }
}

void SignPanel::Sign(int32_t id) {
    if (!DayInRange(id, "Sign")) return;
    // The id is only checked and remembered. The day signed is diffDay, so Sign(3) on the first
    // day of a week signs index 0.
    signId = id - 1;
    const DateTime now = WallClock::Now();
    const SignWeek loaded = SignWeek::Load(now, rewardDay);
    SignWeek week = loaded;
    // The day signed, its count and its coins are one grant; a week that is over is cleared in it.
    Grant grant;
    // The clearing goes into the grant before the new count, date and records, which are set on
    // the same keys below.
    if (week.over) SignWeek::StartNewWeek(grant);
    diffDay = week.diffDay;
    const int32_t count = week.over ? 0 : Keys::CheckDayCount.Get(); // 0 to 7: Load vouches for it
    // Catches a second tap on the week's first day; on later days the record itself shows it.
    // Leaving without a commit loses nothing, as a week that is over has count 0 and never gets
    // here.
    if (count >= 1 && diffDay <= 0) {
        AdShow::AdAlert("今日已签到!", "You have signed in today!");
        Mark(week);
        return;
    }
    if (diffDay < 0 || diffDay >= SignWeek::kDays) return; // no record to sign
    int32_t& record = week.records[size_t(diffDay)];
    // Waiting counts as unsigned: the first sign-in stores the later days as waiting, and Load
    // keeps that value when their turn comes.
    const bool fresh = record == SignWeek::kNotSigned || record == SignWeek::kWaiting;
    if (fresh) {
        record = SignWeek::kSigned;
        Log::Info("今日签到成功，未签到天数为" + std::to_string(week.NotSigned()));
        grant.Set(Keys::CheckDayCount, count + 1);
        // Only the first day's sign-in stores the date, because later days are counted from it.
        if (diffDay == 0) grant.SetDate(Keys::CheckDay, now);
        grant.Coins(SignWeek::Reward(diffDay));
    } else {
        Log::Info("今日已签到");
    }
    week.WriteRecords(grant);
    grant.Commit();
    if (fresh) AnnounceReward(diffDay);
    Refresh();
}

void SignPanel::BuSign(int32_t id) {
    if (!DayInRange(id, "BuSign")) return;
    signId = id - 1;
    Log::Info("补签" + std::to_string(signId));
    // Checked before the video, so that nobody watches one for a day that cannot be made up.
    if (!SignWeek::Load(WallClock::Now(), rewardDay).CanMakeUp(signId)) {
        CannotMakeUp(signId);
        return;
    }
    HostBridge* host = HostBridge::Current();
    if (!host) {
        // Without a host no video can run, so this is answered as an unwatched one: an alert and
        // no coins.
        OnMakeUp(signId, false);
        return;
    }
    // The callback holds the day by value and no panel pointer, since the panel may be gone by the
    // time the answer comes.
    host->ShowVideo(kVideoCell, true, [day = signId](bool watched) { OnMakeUp(day, watched); });
}

// The day is checked again: the calendar may have moved on, or the day been made up meanwhile.
void SignPanel::OnMakeUp(int day, bool watched) {
    if (!watched) {
        AdShow::AdAlert("观看完整视频才能补签成功!", "Watch the whole video to make up the day!");
        return;
    }
    SignWeek week = SignWeek::Load(WallClock::Now());
    if (!week.CanMakeUp(day)) {
        CannotMakeUp(day);
        return;
    }
    // CheckDayCount stays as it is, for it counts days signed on their own date. Signing index 0
    // and later making up index 1 leaves count 1 with two signed records, which Load accepts.
    week.records[size_t(day)] = SignWeek::kSigned;
    Grant grant;
    week.WriteRecords(grant);
    grant.Coins(SignWeek::Reward(day));
    grant.Commit();
    AnnounceReward(day);
    UIManager& ui = UIManager::Instance();
    // The grant is already committed, so a panel that is gone or not started only misses the
    // redraw.
    if (ui.IsLive<SignPanel>())
        if (SignPanel* panel = ui.GetPanel<SignPanel>(); panel && panel->started()) panel->Refresh();
}

// Reads and writes no record or count, so each call pays again; the caller must see that the day
// is due.
void SignPanel::GetReward(int32_t today) {
    Grant().Coins(SignWeek::Reward(today)).Commit();
    AnnounceReward(today);
}

void SignPanel::AnnounceReward(int32_t today) {
    // Works the amount out again for the text only. The grant must be committed first, so that the
    // menu has the new total to show.
    const int32_t amount = SignWeek::Reward(today);
    if (MainPanel* menu = UIManager::Instance().GetPanel<MainPanel>()) menu->ChangeCoins();
    const std::string n = std::to_string(amount);
    AdShow::AdAlert("恭喜签到获得 " + n + " 金币奖励!", "Signed in: you got " + n + " coins!");
}

} // namespace tw
