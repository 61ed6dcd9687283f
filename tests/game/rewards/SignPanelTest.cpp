// The seven-day sign-in: a week of sign-ins from a fresh install (one a day, one minute after
// midnight), the same day twice, a missed day made up for a video and the make-ups that are
// refused, an answer after the panel has gone, the clock set back, a finished week that starts
// again, a panel left open over midnight, and day numbers outside the week.
#include "game/rewards/SignPanel.h"

#include "RewardFixture.h"
#include "game/rewards/SignWeek.h"

namespace tw::test {
namespace {

class SignIn : public RewardWorld {
protected:
    // Day `d` of the week that starts on kStart's date, at hh:mm.
    static void ClockAt(int d, int hh, int mm) {
        WallClock::Set(DateTime::FromParts(2026, 1, 1, hh, mm, 0).AddDays(d));
    }
    SignPanel* Open() { return Show<SignPanel>(); }
    void Close() { Hide<SignPanel>(); }

    // What each entry shows: "wait", "today", "signed" or "plain", with "+makeup" when offered.
    static Strings Marks(SignPanel& panel) {
        Strings out;
        for (const Ref<GameObject>& ref : panel.checkInButtons) {
            Transform& e = ref->transform();
            auto on = [&e](size_t i) { return e.GetChild(i)->gameObject().activeSelf(); };
            std::string s = on(SignPanel::kSignedMark)  ? "signed"
                            : on(SignPanel::kTodayMark) ? "today"
                            : on(SignPanel::kWaitMark)  ? "wait"
                                                        : "plain";
            if (on(SignPanel::kMakeUp)) s += "+makeup";
            out.push_back(s);
        }
        return out;
    }
    static std::vector<int32_t> StoredRecords() {
        std::vector<int32_t> out;
        for (int i = 0; i < SignWeek::kDays; ++i) out.push_back(Keys::CheckInRecord.Get(i));
        return out;
    }
    static std::string Paid(int32_t n) { return "Signed in: you got " + std::to_string(n) + " coins!"; }
};

const Strings kFreshWeek{"today", "wait", "wait", "wait", "wait", "wait", "wait"};

TEST_F(SignIn, AWeekOfSignInsFromAFreshInstallPaysTheTableOnce) {
    const int32_t rewards[] = {200, 400, 600, 700, 900, 1000, 5000};
    SignPanel* panel = Open();
    EXPECT_EQ(Marks(*panel), kFreshWeek);
    EXPECT_EQ(Commands(), Strings{"ADShowNative 101"});
    for (int d = 0; d < SignWeek::kDays; ++d) {
        SCOPED_TRACE(d);
        if (d > 0) {
            ClockAt(d, 0, 1); // one minute after midnight is a new day
            panel = Open();
        }
        EXPECT_EQ(panel->today(), d);
        const int32_t before = Coins();
        Click("SignPanel/form/day" + std::to_string(d + 1) + "/todayMark/signBtn");
        EXPECT_EQ(Coins() - before, rewards[d]);
        EXPECT_EQ(Alerts(), Strings{Paid(rewards[d])});
        EXPECT_EQ(Keys::CheckDayCount.Get(), d + 1);
        EXPECT_EQ(Marks(*panel)[size_t(d)], "signed");
        // The same day again pays nothing: an alert on the first day, only a log line later.
        Log::Clear();
        panel->Sign(d + 1);
        EXPECT_EQ(Coins() - before, rewards[d]);
        EXPECT_EQ(Alerts(), d == 0 ? Strings{"You have signed in today!"} : Strings{});
        if (d > 0) {
            const Strings log = LogTexts();
            EXPECT_NE(std::find(log.begin(), log.end(), "今日已签到"), log.end());
        }
        Close();
    }
    EXPECT_EQ(Coins(), 8800);
    EXPECT_EQ(Keys::CheckDay.Get(), "2026/1/1");
    EXPECT_EQ(StoredRecords(), (std::vector<int32_t>{2, 2, 2, 2, 2, 2, 2}));
}

TEST_F(SignIn, TheFirstSignInStartsTheWeekToday) {
    ClockAt(0, 23, 59);
    SignPanel* panel = Open();
    Log::Clear();
    panel->Sign(1);
    EXPECT_EQ(Keys::CheckDay.Get(), "2026/1/1");
    EXPECT_EQ(Keys::CheckDayCount.Get(), 1);
    EXPECT_EQ(StoredRecords(), (std::vector<int32_t>{2, 1, 1, 1, 1, 1, 1}));
    const Strings log = LogTexts();
    EXPECT_NE(std::find(log.begin(), log.end(), "今日签到成功，未签到天数为0"), log.end());
}

TEST_F(SignIn, AMissedDayIsMadeUpForAVideoOnlyWhileItNeedsIt) {
    SignPanel* panel = Open();
    panel->Sign(1);
    ClockAt(1, 9, 0);
    Open()->Sign(2);
    ClockAt(3, 9, 0); // day 2 was missed
    panel = Open();
    EXPECT_EQ(Marks(*panel), (Strings{"signed", "signed", "wait+makeup", "today", "wait", "wait", "wait"}));
    Commands();

    // A signed day, today and a day to come are refused without a video.
    for (int32_t id : {1, 4, 6}) {
        panel->BuSign(id);
        EXPECT_EQ(Alerts(), Strings{"No need to make up this day!"}) << id;
    }
    host.SetVideoPolicy(ScriptedHost::VideoPolicy::Fail);
    Click("SignPanel/form/day3/makeUpBtn");
    Frames(1);
    EXPECT_EQ(Commands(), (Strings{"TestADShowVideo sign", "ADShowAlert Watch the whole video to make up the day!"}));
    const int32_t before = Coins();
    host.SetVideoPolicy(ScriptedHost::VideoPolicy::Success);
    Click("SignPanel/form/day3/makeUpBtn");
    Frames(1);
    EXPECT_EQ(Coins() - before, 600);
    EXPECT_EQ(Alerts(), Strings{Paid(600)});
    EXPECT_EQ(Keys::CheckInRecord.Get(2), 2);
    EXPECT_EQ(Keys::CheckDayCount.Get(), 2) << "a make-up is not a sign-in of its own day";
    EXPECT_EQ(Marks(*panel), (Strings{"signed", "signed", "signed", "today", "wait", "wait", "wait"}));
}

TEST_F(SignIn, AMakeUpAnswerAfterThePanelHasGonePaysOnce) {
    Open()->Sign(1);
    ClockAt(2, 9, 0);
    SignPanel* panel = Open();
    host.SetVideoPolicy(ScriptedHost::VideoPolicy::Hold);
    panel->BuSign(2);
    Close();
    ASSERT_EQ(Live<SignPanel>(), nullptr);
    Commands();
    const int32_t before = Coins();
    host.Deliver("callMsg", "ok");
    host.Deliver("callMsg", "ok"); // a second answer finds no request
    Frames(1);
    EXPECT_EQ(Coins() - before, 400);
    EXPECT_EQ(Alerts(), Strings{Paid(400)});
    EXPECT_EQ(Keys::CheckInRecord.Get(1), 2);
    EXPECT_EQ(Live<SignPanel>(), nullptr) << "nothing opens";
    // The same answer handed over again is checked against the store and refused.
    SignPanel::OnMakeUp(1, true);
    EXPECT_EQ(Coins() - before, 400);
    EXPECT_EQ(Alerts(), Strings{"No need to make up this day!"});
}

// A first day after today (the clock was once set ahead, then put right) would lock the sign-in
// until the clock reaches it: the week cannot be read, and a new one starts.
TEST_F(SignIn, AFirstDayAfterTodayStartsANewWeek) {
    Open()->Sign(1);
    Close();
    ClockAt(-1, 12, 0);
    SignPanel* panel = Open();
    EXPECT_EQ(panel->today(), 0);
    EXPECT_EQ(Marks(*panel), (Strings{"today", "wait", "wait", "wait", "wait", "wait", "wait"}));
    Commands();
    const int32_t before = Coins();
    panel->Sign(1);
    EXPECT_EQ(Alerts(), Strings{Paid(200)});
    EXPECT_EQ(Coins(), before + 200);
    EXPECT_EQ(Keys::CheckDayCount.Get(), 1);
    EXPECT_EQ(Keys::CheckDay.Get(), "2025/12/31");
}

TEST_F(SignIn, AFinishedWeekStartsAgainAtTheNextSignIn) {
    struct Case {
        const char* what;
        int daysLater;
        const char* storedFirstDay; // null: as the first sign-in wrote it
    };
    const Case cases[] = {
        {"seven days later", 7, nullptr},
        {"a month later", 31, nullptr},
        {"an unreadable first day", 2, "yesterday-ish"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetProfile();
        Keys::FirstLaunch.Set(1);
        ClockAt(0, 12, 0);
        SignPanel* panel = Open();
        panel->Sign(1);
        Close();
        ClockAt(1, 12, 0);
        Open()->Sign(2);
        Close();
        if (c.storedFirstDay) Keys::CheckDay.Set(c.storedFirstDay);
        ClockAt(c.daysLater, 8, 0);
        panel = Open();
        EXPECT_EQ(Marks(*panel), kFreshWeek) << "the new week shows, with no make-up offered";
        Commands();
        const int32_t before = Coins();
        panel->Sign(1);
        EXPECT_EQ(Coins() - before, 200);
        EXPECT_EQ(Keys::CheckDayCount.Get(), 1);
        EXPECT_EQ(Keys::CheckDay.GetDate()->date(), WallClock::Now().date());
        EXPECT_EQ(StoredRecords(), (std::vector<int32_t>{2, 1, 1, 1, 1, 1, 1}));
        Close();
    }
}

// Stored records, count and first day that cannot describe one week would freeze the sign-in for
// good (or overflow the count): the week cannot be read, and a new one starts at the next sign-in.
TEST_F(SignIn, AWeekWhoseCountRecordsAndFirstDayDoNotFitStartsAgain) {
    struct Case {
        const char* what;
        int32_t count;
        std::vector<int32_t> records;
        const char* warning;
    };
    const Case cases[] = {
        {"a negative count",
         -3,
         {2, 2},
         "SignPanel: checkDayCount -3 is out of range; the next sign-in starts a new week"},
        {"the largest count",
         INT32_MAX,
         {2, 2},
         "SignPanel: checkDayCount 2147483647 is out of range; the next sign-in starts a new week"},
        {"day 1 signed with no count",
         0,
         {2},
         "SignPanel: days are signed in a week not started; the next sign-in "
         "starts a new week"},
        {"more sign-ins than signed days",
         2,
         {2},
         "SignPanel: checkDayCount 2 counts more days than are signed; the next sign-in starts a new week"},
        {"more sign-ins than days so far",
         3,
         {2, 2, 2},
         "SignPanel: checkDayCount 3 counts more days than have passed; the next sign-in starts a new week"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetProfile();
        Keys::FirstLaunch.Set(1);
        ClockAt(1, 12, 0); // the second day of the week stored below
        Keys::CheckDayCount.Set(c.count);
        Keys::CheckDay.Set("2026/1/1");
        for (size_t i = 0; i < c.records.size(); ++i) Keys::CheckInRecord.Set(int(i), c.records[i]);
        Warnings();
        SignPanel* panel = Open();
        EXPECT_EQ(Marks(*panel), kFreshWeek);
        const Strings warnings = Warnings();
        EXPECT_TRUE(!warnings.empty() && warnings.front() == c.warning) << (warnings.empty() ? "" : warnings.front());
        Commands();
        const int32_t before = Coins();
        panel->Sign(1);
        EXPECT_EQ(Coins() - before, 200);
        EXPECT_EQ(Alerts(), Strings{Paid(200)});
        EXPECT_EQ(Keys::CheckDayCount.Get(), 1);
        EXPECT_EQ(Keys::CheckDay.Get(), "2026/1/2");
        EXPECT_EQ(StoredRecords(), (std::vector<int32_t>{2, 1, 1, 1, 1, 1, 1}));
        Close();
    }
}

TEST_F(SignIn, APanelLeftOpenOverMidnightMovesToTheNewDay) {
    ClockAt(0, 23, 59);
    SignPanel* panel = Open();
    panel->Sign(1);
    WallClock::Advance(120.0);
    Frames(1);
    EXPECT_EQ(Marks(*panel), (Strings{"signed", "today", "wait", "wait", "wait", "wait", "wait"}));
    panel->Sign(1); // whichever entry calls, today is signed
    panel->Sign(2);
    EXPECT_EQ(Coins(), 600);
    EXPECT_EQ(Keys::CheckDayCount.Get(), 2);
}

TEST_F(SignIn, DayNumbersOutsideTheWeekAreRefused) {
    SignPanel* panel = Open();
    Commands();
    Warnings();
    for (int32_t id : {0, 8, -3}) {
        panel->Sign(id);
        panel->BuSign(id);
    }
    EXPECT_EQ(Commands(), Strings{});
    EXPECT_EQ(Warnings().size(), 6u);
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(Keys::CheckDayCount.Get(), 0);
}

TEST_F(SignIn, RewardsByDayIndex) {
    const std::pair<int, int32_t> table[] = {{0, 200},  {1, 400},  {2, 600}, {3, 700}, {4, 900},
                                             {5, 1000}, {6, 5000}, {7, 200}, {-1, 200}};
    for (auto [day, coins] : table) EXPECT_EQ(SignWeek::Reward(day), coins) << day;
}

} // namespace
} // namespace tw::test
