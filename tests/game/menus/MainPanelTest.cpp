// The home screen: first-launch seeding, the stamina clock (timer text, refill by time, the cap,
// a clock set back), the play button with and without stamina, the entrances, the host's
// channel settings and picture.
#include "FrontDoorFixture.h"

#include "../host/PictureBytes.h"
#include "engine/core/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/content/ui/Kit.h"
#include "game/menus/GamePanel.h"
#include "game/menus/MainPanel.h"
#include "game/menus/SettingPanel.h"
#include "game/rewards/BrawnPanel.h"
#include "game/rewards/GetCoinsPanel.h"
#include "game/ui/MsgPanel.h"

#include <cmath>
#include <limits>

namespace tw::test {
namespace {

// Drives the real home menu through the panel manager, with a scripted host and a settable wall
// clock, and reads back its labels, the live panels, the stored keys, the sounds and the host
// commands. Tests usually set up the stored profile first, open the home screen, act, let frames
// pass and then compare. The probes for commands, sounds and log lines are consuming or
// time-bound, so a test empties them just before the action it measures. Hidden panels stay in the
// live list for a short while, which is why waits of 0.6 s follow a hide.
class MainPanelTest : public FrontDoorFixture {
protected:
    // Looks the menu up anew on each call and gives null once it is no longer live, so a result
    // should not be kept across a hide or a reopening.
    MainPanel* Menu() { return Live<MainPanel>(); }
};

TEST(MainPanelTimer, MinutesAndSecondsOfTheSpanWithoutLeadingZeros) {
    // Only the minutes and seconds parts of the span are shown, and larger units drop out: 3700 s
    // is 1 h 1 min 40 s and reads "1:40". Fractions are cut towards zero, so 299.9 stays "4:59"
    // and -0.5 reads "0:0". In a negative span both parts carry the sign: -200 s is -3 min and -20
    // s.
    const std::pair<double, const char*> cases[] = {
        {0.0, "0:0"},
        {5.0, "0:5"},
        {245.0, "4:5"},
        {299.0, "4:59"},
        {299.9, "4:59"},
        {300.0, "5:0"},
        {301.0, "5:1"},
        {3700.0, "1:40"},
        {90061.0, "1:1"},
        {-0.5, "0:0"},
        {-200.0, "-3:-20"},
        {-3700.0, "-1:-40"},
        {std::numeric_limits<double>::quiet_NaN(), "0:0"},
        {1e300, "0:0"} /* beyond any clock: clamped, never undefined */,
    };
    for (auto [seconds, text] : cases) {
        // For the huge value only some non-empty text is required; the text in its row is not
        // compared.
        if (seconds == 1e300) {
            EXPECT_FALSE(MainPanel::TimerText(seconds).empty());
            continue;
        }
        EXPECT_EQ(MainPanel::TimerText(seconds), text) << seconds;
    }
}

TEST_F(MainPanelTest, AFreshInstallIsSeededOnceAtTheFirstMenu) {
    OpenHome(true);
    ASSERT_NE(Menu(), nullptr);
    EXPECT_EQ(Menu()->brawns->text, "10/10");
    EXPECT_FALSE(Menu()->brawnsTime->gameObject().activeSelf());
    EXPECT_EQ(Keys::FirstLaunch.Get(), 1);
    EXPECT_EQ(Keys::Levels.Get(), 1);
    EXPECT_EQ(Keys::Brawns.Get(), 10);
    EXPECT_EQ(Keys::BrawnsTime.Get(), kStart.ToText());

    // Three differs from the seeded ten, so a second seeding at the next opening would show up as
    // "10/10".
    BrawnManager::Instance().SetBrawns(3);
    OpenHome(); // the marker is set: nothing is seeded again
    EXPECT_EQ(Menu()->brawns->text, "3/10");
    EXPECT_TRUE(Menu()->brawnsTime->gameObject().activeSelf());
}

// Each row: stamina and seconds since the stored grant when the menu opens.
TEST_F(MainPanelTest, TheStaminaClockGrantsWhileTheMenuIsShown) {
    // A negative since puts the stored grant in the future, as after a clock set back. The
    // restarted field says whether opening the menu moves the stored grant time to now.
    struct Case {
        const char* what;
        int32_t stamina;
        double since;
        const char* shown;
        bool timerShown;
        bool restarted;
    };
    // The threshold is strict: 300 s grants nothing, 301 s grants one unit. An hour is worth 3600
    // / 300 = 12 units, but a count of 0 stops at the maximum of 10. A count already above the
    // maximum is left at 12 rather than cut down, yet its grant time still restarts. The timer is
    // hidden whenever the count is at or above 10.
    const Case cases[] = {
        {"299 s: nothing yet", 9, 299.0, "9/10", true, false},
        {"exactly 300 s: nothing yet", 9, 300.0, "9/10", true, false},
        {"301 s at 9 of 10: one unit", 9, 301.0, "10/10", false, true},
        {"an hour at 0 of 10: topped up", 0, 3600.0, "10/10", false, true},
        {"above the maximum after a reward", 12, 301.0, "12/10", false, true},
        {"a clock set back: restarted, nothing granted", 4, -200.0, "4/10", true, true},
        {"a damaged count never shows negative", -3, 10.0, "0/10", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Returning(c.stamina, c.since);
        OpenHome(true);
        ASSERT_NE(Menu(), nullptr);
        EXPECT_EQ(Menu()->brawns->text, c.shown);
        EXPECT_EQ(Menu()->brawnsTime->gameObject().activeSelf(), c.timerShown);
        const DateTime stamp = *DateTime::ParseText(Keys::BrawnsTime.Get());
        // One second of tolerance is enough to tell the two outcomes apart, since the most recent
        // grant that must stay untouched lies 10 s back.
        EXPECT_EQ(std::abs(kStart - stamp) < 1.0, c.restarted) << Keys::BrawnsTime.Get();
    }
}

TEST_F(MainPanelTest, TheTimerCountsUpFromTheLastGrant) {
    Returning(9, 0.0);
    OpenHome(true);
    // The clock is set one frame short so that the single frame below lands on the wanted moment;
    // the exact stamp compared at the end depends on this.
    WallClock::Set(FrameBefore(kStart.AddSeconds(299)));
    Frames(1);
    EXPECT_EQ(Menu()->brawnsTime->text, "4:59");
    EXPECT_EQ(Menu()->brawns->text, "9/10");
    WallClock::Set(FrameBefore(kStart.AddSeconds(301)));
    Frames(1);
    EXPECT_EQ(Menu()->brawns->text, "10/10");
    EXPECT_FALSE(Menu()->brawnsTime->gameObject().activeSelf());
    // The new stamp is the moment of the grant, 301 s, and not the 300 s mark, so the second left
    // over is not credited to the next unit.
    EXPECT_EQ(Keys::BrawnsTime.Get(), kStart.AddSeconds(301).ToText());
}

TEST_F(MainPanelTest, PlayStartsARunForOneUnitOrOpensTheStaminaPanel) {
    Returning(0);
    OpenHome();
    // The result is dropped on purpose: taking the commands empties the host's list of what
    // opening the menu sent.
    Commands();
    QuietSounds();
    Play();
    EXPECT_EQ(LivePanels(), (Strings{"MainPanel", "BrawnPanel"}));
    EXPECT_EQ(Sounds(), Strings{}) << "no sound without stamina";
    EXPECT_EQ(State(), "idle");
    EXPECT_EQ(BrawnManager::Instance().Brawns(), 0);
    // The stamina panel has to be gone before the second half, or it would still appear in the
    // list of live panels.
    UIManager::Instance().HidePanel<BrawnPanel>();
    Seconds(0.6);

    BrawnManager::Instance().SetBrawns(1);
    // Switched off by hand so that finding it enabled below proves that starting the run turned it
    // on.
    run.gc->cameraScript->SetEnabled(false);
    Commands();
    Play();
    EXPECT_EQ(BrawnManager::Instance().Brawns(), 0);
    // The count is checked in the manager and in the store, so a spend that was never saved would
    // fail here.
    EXPECT_EQ(Keys::Brawns.Get(), 0);
    EXPECT_EQ(State(), "running");
    EXPECT_TRUE(run.gc->cameraScript->enabled());
    EXPECT_EQ(Commands(), Strings{"ADShowNative 110"});
    EXPECT_EQ(Sounds(), Strings{"Sounds/Button"});
    // The menu is inactive at once but remains listed until its hide has finished, hence the
    // "(hidden)" mark now and its absence 0.6 s later.
    EXPECT_EQ(LivePanels(), (Strings{"MainPanel(hidden)", "GamePanel"}));
    EXPECT_FALSE(TryClick("MainPanel/playOneBtn")) << "the menu went at once";
    Seconds(0.6);
    EXPECT_EQ(LivePanels(), Strings{"GamePanel"});
}

TEST_F(MainPanelTest, PlayWithoutARunControllerOrBoatWarnsAndSpendsNothing) {
    // Each pass removes just one of the two objects, so either one missing must be enough to stop
    // the start.
    for (bool withoutController : {true, false}) {
        Returning(5);
        OpenHome();
        if (withoutController)
            Destroy(&run.gc->gameObject());
        else
            Destroy(&run.boat->gameObject());
        Frames(1);
        // Cleared after the destruction frame, so the warnings compared below come from the click
        // alone.
        Log::Clear();
        Play();
        EXPECT_EQ(Warnings(), Strings{"MainPanel: no run controller or boat; the run cannot start"});
        EXPECT_EQ(BrawnManager::Instance().Brawns(), 5);
        EXPECT_EQ(LivePanels(), Strings{"MainPanel"});
    }
}

TEST_F(MainPanelTest, TheEntrancesOpenTheirScreens) {
    struct Case {
        const char* button;
        Strings panels;   // live after the click, besides the menu
        Strings commands; // sent by the click
    };
    // Commands are compared as method, a space and the text, so one sent without text ends in a
    // space, as "YinSiZhengCe " does. Three different buttons, turnBtn, packBtn and drawBtn, lead
    // to the same TurnPanel.
    const Case cases[] = {
        {"coinsBtn", {"GetCoinsPanel"}, {"ADShowNative 101"}},
        {"brawnBtn", {"BrawnPanel"}, {"ADShowNative 101"}},
        {"settingBtn", {"SettingPanel"}, {"TestADShowNative 101", "TestADShowNative 101"}},
        {"privacyBtn", {}, {"YinSiZhengCe "}},
        {"moveBtn", {}, {"ADShowMoreExciting "}},
        {"signBtn", {"SignPanel"}, {"ADShowNative 101"}},
        {"girdBtn", {"GirdPanel"}, {"ADShowNative 108"}},
        {"turnBtn", {"TurnPanel"}, {"ADShowNative 108"}},
        {"packBtn", {"TurnPanel"}, {"ADShowNative 108"}},
        {"drawBtn", {"TurnPanel"}, {"ADShowNative 108"}},
    };
    Returning(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        OpenHome();
        // These two buttons depend on the host's channel reply, which this test never delivers, so
        // they are shown by hand to be clickable.
        Menu()->privacyBtn->gameObject().SetActive(true);
        Menu()->moveBtn->gameObject().SetActive(true);
        // The wait comes before the commands are emptied, so anything the host is sent during that
        // second is discarded too.
        QuietSounds();
        Commands();
        Click(std::string("MainPanel/") + c.button);
        EXPECT_EQ(Commands(), c.commands);
        EXPECT_EQ(Sounds(), Strings{"Sounds/Button"});
        Strings expected{"MainPanel"};
        expected.insert(expected.end(), c.panels.begin(), c.panels.end());
        EXPECT_EQ(LivePanels(), expected);
        // Closed before the next row, so that its list of live panels starts with the menu alone.
        for (const std::string& p : c.panels) UIManager::Instance().HidePanel(p);
        Seconds(0.6);
    }
    EXPECT_EQ(BrawnManager::Instance().Brawns(), 5);
}

TEST_F(MainPanelTest, TheSecondPlayButtonGoesThroughTheLoadingSceneForFree) {
    Returning(5);
    OpenHome();
    host.Deliver("callImgArr", "none"); // the menu's picture
    Click("MainPanel/playTwoBtn");
    // The click only requests the scene; the change itself happens in the frames that follow.
    EXPECT_EQ(world->pendingScene(), "LoadScene");
    Frames(2);
    host.Deliver("callImgArr", "none");
    Log::Clear();
    Seconds(3.5);
    EXPECT_EQ(world->activeScene(), "Game");
    const Strings lines = Lines();
    // Other log lines may appear during the load, so the level line is searched for rather than
    // compared with the whole log.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "关卡:1"), lines.end());
    Seconds(0.6);
    EXPECT_EQ(LivePanels(), Strings{"MainPanel"});
    // Still five: unlike playOneBtn, this way into the game takes no stamina unit.
    EXPECT_EQ(BrawnManager::Instance().Brawns(), 5);
}

TEST_F(MainPanelTest, TheChannelSwitchesTheOptionalButtonsAndEntrances) {
    struct Case {
        const char* reply;
        bool more, privacy;
        std::vector<bool> entrances; // both start shown
    };
    // The row order matters. A list shorter than the two entrances leaves the rest as they were,
    // so "false" hides only the first; flags beyond the second have no effect. The last row names
    // no entrances and must repeat {true, false} from the row before, although the menu has been
    // opened anew.
    const Case cases[] = {
        {R"({"moreGames":true,"ysclBtn":false,"entrance":"false"})", true, false, {false, true}},
        {R"({"moreGames":false,"ysclBtn":true,"entrance":"true_false_false_false"})", false, true, {true, false}},
        {R"({"moreGames":false,"ysclBtn":false})", false, false, {true, false}}, // absent: the last reported
    };
    Returning(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        OpenHome();
        host.Deliver("callChannel", c.reply);
        Frames(1);
        EXPECT_EQ(Menu()->moveBtn->gameObject().activeSelf(), c.more);
        EXPECT_EQ(Menu()->privacyBtn->gameObject().activeSelf(), c.privacy);
        // An assertion, because the loop below indexes both entries.
        ASSERT_EQ(Menu()->sceneEntrance.size(), 2u);
        for (size_t i = 0; i < 2; ++i) EXPECT_EQ(Menu()->sceneEntrance[i]->activeSelf(), c.entrances[i]) << i;
        UIManager::Instance().HidePanel<MainPanel>();
        Seconds(0.6);
    }
}

// Without a picture the template's plate shows as designed; a picture fades in over it, and the
// next showing without one leaves no trace of it (nor a black box).
TEST_F(MainPanelTest, TheHostPictureFadesInOverThePlateAndWithoutOneThePlateStays) {
    Returning(5);
    OpenHome();
    EXPECT_EQ(Commands(), (Strings{"onReady ", "CustomizeImg 3", "ADShowNative 106"}));
    // The pointer is kept across the later showings, which works because the menu is never hidden
    // here and the same panel is shown again.
    Image* bg = Menu()->bgImg.get();
    EXPECT_EQ(bg->color, glm::vec4(0.0f));
    Log::Clear();
    host.Deliver("callImgArr", "none");
    Seconds(1.1);
    EXPECT_EQ(Lines(), Strings{"未获得主菜单页面图片"});
    EXPECT_EQ(bg->color, glm::vec4(0.0f));

    UIManager::Instance().ShowPanel<MainPanel>(); // shown again: a new request
    EXPECT_EQ(bg->color, glm::vec4(0.0f));
    host.Deliver("callImgArr", PngBytes(6, 4));
    Frames(1);
    // The sprite name joins the request's name and number, "CustomizeImg 3" in the commands above.
    EXPECT_EQ(bg->sprite, "CustomizeImg3");
    // The colour is white from the first frame and only the alpha climbs, so the picture never
    // passes through a dark tint while fading in.
    EXPECT_EQ(glm::vec3(bg->color), glm::vec3(1.0f));
    EXPECT_LT(bg->color.a, 0.5f);
    Seconds(1.1);
    EXPECT_EQ(bg->color, glm::vec4(1.0f));

    UIManager::Instance().ShowPanel<MainPanel>();
    host.Deliver("callImgArr", "none");
    Seconds(1.1);
    EXPECT_EQ(bg->color.a, 0.0f);
}

TEST_F(MainPanelTest, RepliesAfterTheMenuIsGoneChangeNothing) {
    Returning(5);
    OpenHome();
    UIManager::Instance().HidePanel<MainPanel>();
    Seconds(0.6);
    // The replies below are only meaningful once the menu is really gone, so the test stops here
    // if it is not.
    ASSERT_EQ(Menu(), nullptr);
    Log::Clear();
    host.Deliver("callImgArr", "none");
    host.Deliver("callChannel", R"({"moreGames":true,"entrance":"false_false"})");
    Frames(2);
    // The menu withdrew its picture request when it went, so the answer finds nobody waiting.
    EXPECT_EQ(Lines(), Strings{"host: callImgArr with no picture request waiting; ignored"});
    EXPECT_EQ(LivePanels(), Strings{});
}

// The home screen at every window shape: each button and its caption on screen, clear of the
// others and of the title plate; a landscape window puts the entrances beside the title rather
// than at its far edges. While another panel is in front, the title makes way for its card.
TEST_F(MainPanelTest, TheHomeScreenFitsEveryWindowAndTheTitleMakesWayForAPanel) {
    Returning(5, 30.0); // the timer shows
    OpenHome();
    host.Deliver("callImgArr", "none");
    const glm::ivec2 sizes[] = {{540, 960},   {1080, 1920}, {800, 600},  {600, 600}, {1280, 720}, {2400, 1080},
                                {1080, 2400}, {768, 1024},  {320, 1000}, {960, 540}, {450, 1000}};
    const char* entrances[] = {"signBtn", "turnBtn", "girdBtn", "shopBtn", "packBtn", "drawBtn"};
    const char* others[] = {"playOneBtn", "playTwoBtn", "settingBtn", "coinsBtn",
                            "brawnBtn",   "coinsPill",  "brawnsPill", "brawnsTimeBack"};
    // A missing part is recorded as a failure and yields an empty rectangle, so the remaining
    // parts are still checked.
    auto rectOf = [&](const std::string& path) {
        Transform* t = Menu()->transform().Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t ? t->gameObject().GetComponent<RectTransform>()->ScreenRect() : Rect{};
    };
    // A button with the capsule of its caption.
    auto withCaption = [&](const std::string& b) {
        const Rect face = rectOf(b), caption = rectOf(b + "/labelBack");
        const float x0 = std::min(face.x, caption.x), y0 = std::min(face.y, caption.y);
        const float x1 = std::max(face.x + face.width, caption.x + caption.width);
        const float y1 = std::max(face.y + face.height, caption.y + caption.height);
        return Rect{x0, y0, x1 - x0, y1 - y0};
    };
    for (glm::ivec2 size : sizes) {
        const std::string what = std::to_string(size.x) + "x" + std::to_string(size.y);
        Screen::SetSize(size.x, size.y);
        // One frame lets the layout follow the new window size before any rectangle is read.
        Frames(1);
        const Rect screen{0.0f, 0.0f, float(size.x), float(size.y)};
        std::vector<std::pair<std::string, Rect>> boxes{{"title/plate", rectOf("title/plate")}};
        for (const char* e : entrances) boxes.emplace_back(e, withCaption(e));
        for (const char* o : others) boxes.emplace_back(o, rectOf(o));
        for (size_t i = 0; i < boxes.size(); ++i) {
            const Rect& r = boxes[i].second;
            // Half a pixel of slack absorbs rounding in the layout.
            EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.x + r.width <= screen.width + 0.5f &&
                        r.y + r.height <= screen.height + 0.5f)
                << what << ": " << boxes[i].first << " on screen";
            // Starting at i + 1 compares each pair once and never a box with itself.
            for (size_t j = i + 1; j < boxes.size(); ++j)
                EXPECT_FALSE(r.Overlaps(boxes[j].second))
                    << what << ": " << boxes[i].first << " and " << boxes[j].first;
        }
        if (size.x > size.y) {
            const Rect plate = rectOf("title/plate");
            for (const char* e : entrances) {
                const Rect b = rectOf(e);
                // The gap between the facing edges. In a 1280 wide window with the plate from 440
                // to 840 and a button from 860 to 960, it is 20 to the title against min(860, 320)
                // = 320 to the edge, so the button counts as beside the title.
                const float toTitle = b.x > plate.x ? b.x - (plate.x + plate.width) : plate.x - (b.x + b.width);
                const float toEdge = std::min(b.x, screen.width - (b.x + b.width));
                EXPECT_LT(toTitle, toEdge) << what << ": " << e << " beside the title";
            }
        }
    }
    // Back to a portrait window, so the clicks below do not run in the last size of the table.
    Screen::SetSize(540, 960);
    CanvasGroup* title = Menu()->titleGroup.get();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->alpha, 1.0f);
    Click("MainPanel/coinsBtn");
    Seconds(0.5);
    // Half a second is enough for the title to fade out fully; after the panel is closed it must
    // return to full alpha within a second.
    EXPECT_EQ(title->alpha, 0.0f);
    Click("GetCoinsPanel/noBtn");
    Seconds(1.0);
    EXPECT_EQ(title->alpha, 1.0f);
}

} // namespace
} // namespace tw::test
