// What holds a run still, played on the whole game through the driver: after every step the time
// scale and whether the boat moved in the half second that followed. Settings, the pause panel,
// the lucky-bag games, the app's trips to the background and late video answers, in the orders a
// player and a slow host can give them; the gas boost cut short by a pause; leaving a run from a
// pause panel over a game.
#include "app/AppOptions.h"
#include "app/Driver.h"
#include "app/DriverAdapter.h"
#include "app/GameApp.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "game/rewards/FDPanel.h"
#include "game/rewards/RainAnime.h"
#include "game/run/BoatControllers.h"
#include "game/run/GameController.h"
#include "game/ui/PanelNames.h"
#include "game/ui/UIManager.h"
#include "tests/engine/store/StoreTestSupport.h"

#include <cctype>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace tw {
namespace {

// A step: a driver line, or one of the checks below; what it should leave.
//   driver line    -> "<time scale> moves|still": the boat's score over 0.5 s, a few frames after
//                     the line (a reply is taken and a panel opens on the frames after it)
//   "?panels"      -> the live, shown panels, front last
//   "?boat"        -> the boat's state
//   "?rain"        -> "rain <seconds left> bags|no bags" (bags on screen), or "no rain"
//   "fill props"   -> taps the prop game until its bar is full; then as a driver line
struct Step {
    const char* line;
    const char* want;
};

struct Sequence {
    const char* name;
    std::vector<Step> steps;
};

// From the start into a run under way, 2 s in.
const std::vector<Step> kIntoRun = {
    {"seconds 4.5", "1 still"},
    {"host reply callImgArr none", "1 still"},
    {"click MainPanel/playOneBtn", "1 moves"},
    {"seconds 1.5", "1 moves"},
};

// Each sequence continues from kIntoRun in a game of its own. The scale and the movement tell
// different things: "0 still" is a run that is held, "1 still" is time running while the boat
// stays, as on the home screen, and 1.5 is the gas boost. A driver line also costs three frames
// and half a second for its check, about 0.55 s, which counts towards the times in the steps after
// it. The "?" checks only look and take no time.
const Sequence kSequences[] = {
    {"settings in a run hold it until closed",
     {{"click GamePanel/settingBtn", "0 still"},
      {"seconds 2", "0 still"},
      {"click SettingPanel/closeBtn", "1 moves"},
      {"seconds 1", "1 moves"}}},
    {"the side-bar offer in a run holds it until closed",
     {{"host reply callChannel {\"showSideCard\":true}", "1 moves"},
      {"click GamePanel/sidebarBrn", "0 still"},
      {"click SidebarPanel/closeBtn", "1 moves"}}},
    {"settings, the background, home: nothing of the run is left on the home screen",
     {{"click GamePanel/settingBtn", "0 still"},
      {"app background", "0 still"},
      {"app foreground", "0 still"},
      {"?panels", "GamePanel SettingPanel PausePanel"},
      {"click PausePanel/resumeBtn", "0 still"},
      {"app background", "0 still"},
      {"app foreground", "0 still"},
      {"click PausePanel/homeBtn", "1 still"},
      {"host reply callImgArr none", "1 still"},
      {"seconds 4", "1 still"},
      {"?panels", "MainPanel"}}},
    {"a game under the pause panel: resume leaves the game holding the run",
     {{"host reply operate Random props", "0 still"},
      {"app background", "0 still"},
      {"app foreground", "0 still"},
      {"?panels", "GamePanel FDPanel PausePanel"},
      {"click PausePanel/resumeBtn", "0 still"},
      {"?panels", "GamePanel FDPanel"},
      {"seconds 5", "0 still"},
      {"click FDPanel/closeBtn", "1 moves"}}},
    {"the rain waits under the pause panel and home closes it without a prize",
     {{"host reply operate Lucky bag rain", "0 still"},
      {"click FDYPanel/OpenForm/openBtn", "0 still"},
      {"?rain", "rain 19 bags"},
      {"app background", "0 still"},
      {"app foreground", "0 still"},
      {"?rain", "rain 19 no bags"},
      {"seconds 3", "0 still"},
      {"?rain", "rain 19 no bags"},
      {"click PausePanel/homeBtn", "1 still"},
      {"?rain", "no rain"},
      {"host reply callImgArr none", "1 still"},
      {"seconds 4", "1 still"},
      {"?panels", "MainPanel"}}},
    {"the rain goes on where it stopped after resume",
     {{"host reply operate Lucky bag rain", "0 still"},
      {"click FDYPanel/OpenForm/openBtn", "0 still"},
      {"app background", "0 still"},
      {"app foreground", "0 still"},
      {"seconds 2", "0 still"},
      {"click PausePanel/resumeBtn", "0 still"},
      {"?rain", "rain 18 bags"}, // a second of play: half before the pause, half after
      {"seconds 1", "0 still"},
      {"?rain", "rain 17 bags"}}},
    {"restart from a pause panel over the rain starts a fresh run without the rain",
     {{"host reply operate Lucky bag rain", "0 still"},
      {"click FDYPanel/OpenForm/openBtn", "0 still"},
      {"app background", "0 still"},
      {"app foreground", "0 still"},
      {"click PausePanel/restartBtn", "1 still"},
      {"?rain", "no rain"},
      {"host reply callImgArr none", "1 still"},
      {"seconds 4", "1 moves"},
      {"?panels", "GamePanel"}}},
    {"a prize answer during the rain leaves the run held until the rain closes",
     {{"host reply operate Random props", "0 still"},
      {"host video hold", "0 still"},
      {"fill props", "1 moves"},
      {"host reply operate Lucky bag rain", "0 still"},
      {"host reply callMsg ok", "0 still"},
      {"?panels", "GamePanel FDYPanel TipsPanel"},
      {"click TipsPanel/getBtn", "0 still"},
      {"seconds 5", "0 still"},
      {"click FDYPanel/closeBtn", "1 moves"}}},
    {"a prize answer over the run holds it until the tip is collected",
     {{"host reply operate Random props", "0 still"},
      {"host video hold", "0 still"},
      {"fill props", "1 moves"},
      {"host reply callMsg ok", "0 still"},
      {"click TipsPanel/getBtn", "1 moves"}}},
    {"a revive answer during a game revives a boat that waits for the game",
     {{"seconds 7", "1 still"},
      {"?panels", "GamePanel LostPanel"},
      {"app background", "0 still"},
      {"app foreground", "1 still"},
      {"host video hold", "1 still"},
      {"click LostPanel/reviveBtn", "1 still"},
      {"host reply operate Random props", "0 still"},
      {"host reply callMsg ok", "0 still"},
      {"?boat", "reviving"},
      {"seconds 5", "0 still"},
      {"?boat", "reviving"},
      {"click FDPanel/closeBtn", "1 still"},
      {"seconds 1.5", "1 moves"},
      {"?boat", "running"}}},
    {"a wheel answer during a run waits for the home screen",
     {{"click GamePanel/pauseBtn", "0 still"},
      {"click PausePanel/homeBtn", "1 still"},
      {"host reply callImgArr none", "1 still"},
      {"seconds 4", "1 still"},
      {"call Canvas ShowPanel TurnPanel", "1 still"},
      {"host video hold", "1 still"},
      {"click TurnPanel/form/adDrawBtn", "1 still"},
      {"click TurnPanel/form/closeBtn", "1 still"},
      {"click MainPanel/playOneBtn", "1 moves"},
      {"host reply callMsg ok", "1 moves"},
      {"?panels", "GamePanel"},
      {"seconds 25", "1 still"},
      {"?boat", "ended"},
      {"?panels", "GamePanel LostPanel"},
      {"click LostPanel/homeBtn", "1 still"},
      {"host reply callImgArr none", "1 still"},
      {"seconds 4", "1 still"},
      {"?panels", "MainPanel TurnPanel"}}},
    {"a wheel answer over the run-over panel waits for the home screen",
     {{"click GamePanel/pauseBtn", "0 still"},
      {"click PausePanel/homeBtn", "1 still"},
      {"host reply callImgArr none", "1 still"},
      {"seconds 4", "1 still"},
      {"call Canvas ShowPanel TurnPanel", "1 still"},
      {"host video hold", "1 still"},
      {"click TurnPanel/form/adDrawBtn", "1 still"},
      {"click TurnPanel/form/closeBtn", "1 still"},
      {"click MainPanel/playOneBtn", "1 moves"},
      {"seconds 25", "1 still"},
      {"?panels", "GamePanel LostPanel"},
      {"host reply callMsg ok", "1 still"},
      {"?panels", "GamePanel LostPanel"},
      {"click LostPanel/restartBtn", "1 still"},
      {"seconds 1", "1 still"},
      {"?panels", "MainPanel TurnPanel"}}},
    {"a gas boost cut by a pause goes on after it",
     {{"call Boat0 FillUpGas", "1.5 moves"},
      {"click GamePanel/pauseBtn", "0 still"},
      {"seconds 1", "0 still"},
      {"click PausePanel/resumeBtn", "1.5 moves"},
      {"seconds 0.5", "1 moves"},
      {"?boat", "running"}}},
};

// GoogleTest finds this by the argument's namespace, so it has to stay beside Sequence. Failures
// then show the name instead of the struct's raw bytes.
void PrintTo(const Sequence& s, std::ostream* os) { *os << s.name; }

// Streams drop trailing zeros, so 1.0f gives "1" and 1.5f gives "1.5", the form in which the steps
// write the scale.
std::string Scale(float s) {
    std::ostringstream out;
    out << s;
    return out.str();
}

class HeldRun : public ::testing::TestWithParam<Sequence> {
protected:
    void SetUp() override {
        // The scripted host lets the steps decide when and what the host answers. The data folder
        // is a new temporary one, so nothing stored by an earlier game has an effect.
        std::vector<std::string> args = {"tidewake", "--headless", "--host", "scripted",   "--lang",
                                         "en",       "--script",   "-",      "--data-dir", data_.path().string()};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        std::string error;
        auto options = AppOptions::Parse(int(argv.size()), argv.data(), error);
        // When an assertion fails in SetUp, GoogleTest skips the test body, so the steps never
        // meet a game or driver that was not made.
        ASSERT_TRUE(options) << error;
        game_ = std::make_unique<GameApp>(*options);
        ASSERT_TRUE(game_->Start(error)) << error;
        adapter_ = std::make_unique<DriverAdapter>(*game_);
        driver_ = std::make_unique<Driver>(*adapter_, out_);
    }

    float Score() {
        const BoatControllers* boat = game_->world().FindObjectOfType<BoatControllers>();
        // NAN stands for a world without a boat; Play counts it as still.
        return boat ? boat->score : NAN;
    }

    std::string BoatState() {
        BoatStatus s;
        // Without a game controller the status stays as it was constructed, and so does the state
        // returned here.
        if (auto* gc = game_->world().FindObjectOfType<GameController>()) gc->FillBoatStatus(s);
        return s.state;
    }

    std::string ShownPanels() {
        std::string out;
        // Panels that are live but switched off are left out. The canvas order is kept, so
        // "GamePanel SettingPanel PausePanel" means that the pause panel is in front.
        for (const auto& p : UIManager::Instance().LivePanels())
            if (p.active) out += (out.empty() ? "" : " ") + p.name;
        return out;
    }

    std::string Rain() {
        const RainAnime* rain = game_->world().FindObjectOfType<RainAnime>();
        // The object alone proves nothing: it may be switched off, or its panel may already be on
        // the way to destruction, which IsLive reports as not live.
        if (!rain || !rain->gameObject().activeInHierarchy() || !UIManager::Instance().IsLive(Panels::FDY))
            return "no rain";
        return "rain " + std::to_string(rain->timeLeft()) + (rain->bagCount() > 0 ? " bags" : " no bags");
    }

    // Taps through the driver as a player would, at most ten times, and stops as soon as the game
    // is no longer playing. If ten taps are not enough, the expected result of the step shows it.
    void FillProps() {
        for (int tap = 0; tap < 10; ++tap) {
            UIManager& ui = UIManager::Instance();
            // IsLive is asked first because GetPanel would create a hidden panel when there is
            // none. The pointer is fetched anew for each tap, as the tap before may have closed
            // the panel.
            const FDPanel* props = ui.IsLive<FDPanel>() ? ui.GetPanel<FDPanel>() : nullptr;
            if (!props || !props->Playing()) return;
            Run("click FDPanel/form/openBtn");
        }
    }

    void Run(const std::string& line) {
        std::string error;
        // A failed ASSERT returns from this function only. The callers go on, so the test asks
        // HasFatalFailure after each step.
        ASSERT_TRUE(driver_->RunLine(line, error)) << line << ": " << error;
    }

    std::string Play(const Step& step) {
        const std::string line = step.line;
        // The checks return before any frame is played, so they see the game exactly as the last
        // step left it.
        if (line == "?panels") return ShownPanels();
        if (line == "?rain") return Rain();
        if (line == "?boat") return BoatState();
        if (line == "fill props")
            FillProps();
        else
            Run(line);
        Run("frames 3");
        const float before = Score();
        Run("seconds 0.5");
        const float after = Score();
        // NAN differs from everything, itself included, so without the two isfinite tests a world
        // with no boat would be reported as moving.
        const bool moved = std::isfinite(before) && std::isfinite(after) && after != before;
        // The scale is read after the half second, so a step tells what still holds then. "1.5
        // moves" after the gas call means that the boost was still on about 0.55 s later.
        return Scale(Time::timeScale()) + (moved ? " moves" : " still");
    }

    // The order of these members matters, since they are destroyed from the last to the first: the
    // driver goes before the adapter it uses, the adapter before the game, and the data folder
    // after the game that was started on it.
    test::TempDir data_;
    std::ostringstream out_;
    std::unique_ptr<GameApp> game_;
    std::unique_ptr<DriverAdapter> adapter_;
    std::unique_ptr<Driver> driver_;
};

TEST_P(HeldRun, EachStepLeavesTheRunAsThePlayerSeesIt) {
    const Sequence& seq = GetParam();
    std::vector<std::string> got, want;
    // The way into the run is checked step by step like the sequence itself, so a broken start
    // shows up there and not as a puzzling result later.
    for (const std::vector<Step>* part : {&kIntoRun, &seq.steps})
        for (const Step& step : *part) {
            // The driver line is put in front of both texts, so a difference names its step.
            // Comparing the whole lists at the end keeps the later steps visible after a wrong
            // one.
            got.push_back(std::string(step.line) + " -> " + Play(step));
            want.push_back(std::string(step.line) + " -> " + step.want);
            // A line that the driver refuses makes the steps after it meaningless. The test stops
            // and prints what it has so far, because the comparison at the end is not reached.
            if (HasFatalFailure()) {
                ADD_FAILURE() << ::testing::PrintToString(got);
                return;
            }
        }
    EXPECT_EQ(got, want) << seq.name;
}

// GoogleTest does not allow spaces or punctuation in these names, so only letters and digits are
// kept: "the rain goes on where it stopped after resume" becomes
// "theraingoesonwhereitstoppedafterresume". Names in the table must still differ after that.
std::string Named(const ::testing::TestParamInfo<Sequence>& info) {
    std::string name;
    for (const char* c = info.param.name; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    return name;
}

// Each sequence becomes a separate test with its own fixture, and so its own game and data folder.
// The panel manager is shared by the whole process; it starts over with a new canvas once the old
// one is gone.
INSTANTIATE_TEST_SUITE_P(Sequences, HeldRun, ::testing::ValuesIn(kSequences), Named);

} // namespace
} // namespace tw
