// The advert facade: each placement's command and code, the bilingual notice, the exit choice and
// the calendar-day difference; and the two scene components that ask the host when they start.
#include "game/host/AdShow.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/host/AdShowDesktop.h"
#include "game/host/AdShowNotBtnView.h"
#include "game/host/HostBridge.h"
#include "game/host/GameSystems.h"
#include "game/host/ScriptedHost.h"
#include "game/language/LanguageManager.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

using Lines = std::vector<std::string>;

// Keeps a bridge alive around each test. The AdShow functions take no host argument and find the
// bridge by themselves, so constructing it here is enough to connect them to the scripted host.
class AdShowTest : public ::testing::Test {
protected:
    AdShowTest() {
        Log::Clear();
        // The members declared below are already constructed when this body runs, so the bridge's
        // greeting is waiting and would otherwise show up in the first Sent().
        host.TakeCommands(); // "onReady"
    }
    // The language is a static shared between tests, so one that switches to Chinese must not
    // affect the next.
    ~AdShowTest() override { LanguageManager::mLanguage = Language::English; }
    ScriptedHost host;
    // Must follow host, which it is constructed from.
    HostBridge bridge{host};

    Lines Sent() {
        Lines out;
        // Taking the commands empties the host's list, so each call returns what was sent since
        // the last one. A command without text keeps the separating space, as in "ADShowQuit ".
        for (const auto& c : host.TakeCommands()) out.push_back(c.method + " " + c.text);
        return out;
    }
};

TEST_F(AdShowTest, EveryPlacementSendsItsCommandAndCode) {
    const struct {
        const char* name;
        void (*op)();
        Lines sent;
    } rows[] = {
        {"AdCom", &AdShow::AdCom, {"ADShowNative 101"}},
        {"AdSetting", &AdShow::AdSetting, {"TestADShowNative 101"}},
        {"AdLoad", &AdShow::AdLoad, {"ADShowNative 102"}},
        {"AdLoadEnd", &AdShow::AdLoadEnd, {"ADShowNative 144"}},
        {"AdLost", &AdShow::AdLost, {"TestADShowNative 104"}},
        {"AdLevelChoose", &AdShow::AdLevelChoose, {"ADShowNative 105"}},
        {"AdHome", &AdShow::AdHome, {"ADShowNative 106"}},
        {"AdInGame", &AdShow::AdInGame, {"ADShowNative 108"}},
        {"AdStartToGame", &AdShow::AdStartToGame, {"ADShowNative 110"}},
        {"AdPause", &AdShow::AdPause, {"ADShowNative 101", "TestADInterstitial "}},
        {"AdQuit", &AdShow::AdQuit, {"ADShowQuit "}},
        {"AdLogout", &AdShow::AdLogout, {"onLogout "}},
        {"AdYscl", &AdShow::AdYscl, {"YinSiZhengCe "}},
        {"AdMore", &AdShow::AdMore, {"ADShowMoreExciting "}},
        {"AdSideBar", &AdShow::AdSideBar, {"onShowSideCardView "}},
        {"AdVibShort", &AdShow::AdVibShort, {"onVibrateShort "}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // Sent() drained the previous row's commands, so anything extra this call sends fails
        // under its own name.
        r.op();
        EXPECT_EQ(Sent(), r.sent);
    }
}

TEST_F(AdShowTest, TextsFollowTheLanguage) {
    LanguageManager::mLanguage = Language::English;
    AdShow::AdAlert("奖励获取失败", "Watch videos to earn rewards");
    EXPECT_EQ(AdShow::AdFanYi("开始", "Start"), "Start");
    LanguageManager::mLanguage = Language::Chinese;
    AdShow::AdAlert("解锁成功", " Unlocked for successfully");
    EXPECT_EQ(AdShow::AdFanYi("开始", "Start"), "开始");
    // An alert sends one text, the one for the language set at the time of the call, and the other
    // is dropped.
    EXPECT_EQ(Sent(), (Lines{"ADShowAlert Watch videos to earn rewards", "ADShowAlert 解锁成功"}));
}

TEST_F(AdShowTest, QuitFromWaitsForTheNextChannelReply) {
    Lines probe;
    host.Deliver("callChannel", R"({"showExit":true})");
    // Deliver only queues the reply; Update hands it on. Nobody is waiting yet, so it is used up
    // here.
    bridge.Update(); // an earlier reply does not count
    // The first action is for showExit true, the second for false. Neither runs until a reply is
    // processed.
    AdShow::AdQuitFrom([&probe] { probe.push_back("panel"); }, [&probe] { probe.push_back("exit"); });
    AdShow::AdQuitFrom([&probe] { probe.push_back("panel2"); }, nullptr);
    EXPECT_EQ(Sent(), (Lines{"onChannelInfo ", "onChannelInfo "}));
    EXPECT_TRUE(probe.empty());
    host.Deliver("callChannel", R"({"showExit":false})");
    bridge.Update();
    // One reply settles both waiting requests: the first runs its exit action and the second,
    // having none, ends silently.
    EXPECT_EQ(probe, Lines{"exit"}) << "showExit false and no exitAction runs nothing";

    AdShow::AdQuitFrom([&probe] { probe.push_back("panel"); }, [&probe] { probe.push_back("exit"); });
    host.Deliver("callChannel", R"({"showExit":true})");
    bridge.Update();
    // The absence of "panel2" shows that the earlier reply also finished the second request,
    // although it ran nothing.
    EXPECT_EQ(probe, (Lines{"exit", "panel"}));
}

TEST_F(AdShowTest, DayDiffCountsCalendarDays) {
    const struct {
        DateTime start, end;
        int days;
    } rows[] = {
        {DateTime::FromParts(2026, 3, 1, 23, 59), DateTime::FromParts(2026, 3, 2, 0, 1), 1},
        {DateTime::FromParts(2026, 3, 1, 0, 0), DateTime::FromParts(2026, 3, 1, 23, 59, 59), 0},
        {DateTime::FromParts(2026, 3, 2, 0, 1), DateTime::FromParts(2026, 3, 1, 23, 59), -1},
        {DateTime::FromParts(2025, 12, 31, 12), DateTime::FromParts(2026, 3, 1, 8), 60},
        {DateTime::FromParts(2024, 2, 28, 1), DateTime::FromParts(2024, 3, 1, 1), 2},
    };
    // Dates count, not elapsed hours: 23:59 to 0:01 is two minutes but 1 day, and noon on 31
    // December to 8:00 on 1 March is short of 60 full days yet gives 60. The 2024 row passes
    // through 29 February.
    for (const auto& r : rows) EXPECT_EQ(AdShow::AdDayDiff(r.start, r.end), r.days) << r.start.ToText();
    // The calls in the loop logged too, so their lines are dropped before one call is checked
    // alone.
    Log::Clear();
    AdShow::AdDayDiff(DateTime::FromParts(2026, 3, 1, 23, 59), DateTime::FromParts(2026, 3, 2, 0, 1));
    ASSERT_EQ(Log::Pending().size(), 1u);
    // The end is written before the start, followed by the result.
    EXPECT_EQ(Log::Pending()[0].text, "2026/3/2 0:01:00-2026/3/1 23:59:00=1");
}

TEST_F(AdShowTest, SceneComponentsAskTheHostWhenTheyStart) {
    World world;
    GameSystems systems(world);
    Ref<GameObject> shown = &world.CreateObject("desktopBtn");
    shown->AddComponent<AdShowDesktop>();
    Ref<GameObject> hidden = &world.CreateObject("desktopBtn2");
    hidden->AddComponent<AdShowDesktop>();
    world.CreateObject("iconView").AddComponent<AdShowNotBtnView>();
    // The components send their requests during their first step, not when they are added.
    world.Step(1.0 / 60);
    EXPECT_EQ(Sent(), (Lines{"onHasShortcutInstalled ", "onHasShortcutInstalled ", "showIconNavtive 0_100"}));
    // Replies carry no id and are matched in the order of the requests: false goes to the first
    // button, true to the second.
    host.Deliver("callBool", "false");
    host.Deliver("callBool", "true");
    // The world's step processes the replies here, so no direct bridge.Update() is needed.
    world.Step(1.0 / 60);
    EXPECT_TRUE(shown->activeSelf());
    // True means the shortcut is already installed, so the button hides itself.
    EXPECT_FALSE(hidden->activeSelf());
    // The component can still be reached on its inactive object, and showing it makes the object
    // active again.
    hidden->GetComponent<AdShowDesktop>()->ChengeShow(true);
    EXPECT_TRUE(hidden->activeSelf());
}

// Uses no fixture, so no bridge exists: commands go nowhere and neither quit action may run.
// Choosing a text needs no host and still works, in whatever language is current.
TEST(AdShowWithoutBridge, DoesNothing) {
    AdShow::AdHome();
    AdShow::AdQuitFrom([] { FAIL(); }, [] { FAIL(); });
    EXPECT_EQ(AdShow::AdFanYi("中", "en"), LanguageManager::mLanguage == Language::Chinese ? "中" : "en");
}

} // namespace
} // namespace tw
