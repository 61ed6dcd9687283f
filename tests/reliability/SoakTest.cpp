// Soak: the whole game, headless, played for a long stretch of simulated time by the autopilot
// through the front door, with this test steering it through every path around a run: crashes
// (the Left key held against the pilot), revives by video, restarts from the run-over and the pause
// panels, pauses, the app going to the background, the home screen, the settings, and every reward
// panel the build registers, opened by name and through the home screen's entrances, with the host
// answering videos yes and no. Built with the sanitizers, a report ends the process; at the end
// LeakSanitizer checks for leaks, and the samples taken at the same moment of every lap (back on the
// home screen) must show no growth: the same object counts, and live heap and resident memory
// without a trend.
//
// TW_SOAK_SECONDS sets the simulated seconds; CI runs the default, 900: a lap takes about 90 s with
// every reward panel, and growth is judged on the laps after the first four (one of each way round
// the run, two of each way round the home screen). An hour:
//   TW_SOAK_SECONDS=3600 build/ci/tests/reliability/tw_reliability_tests --gtest_filter='Soak.*'
#include "app/AppOptions.h"
#include "app/Driver.h"
#include "app/DriverAdapter.h"
#include "app/GameApp.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UISystem.h"
#include "game/host/HostBridge.h"
#include "game/profile/BrawnManager.h"
#include "game/run/Autopilot.h"
#include "game/ui/ComingSoon.h"
#include "game/ui/Fader.h"
#include "game/ui/UIManager.h"
#include "tests/engine/store/StoreTestSupport.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <malloc.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
// The sanitizer allocator's count of bytes in use (GCC ships no header for it).
extern "C" size_t __sanitizer_get_current_allocated_bytes();

// Leak detection on; a quarantine of freed memory of 16 MiB (a minute or two of the game's frees,
// against 256 MiB by default), so that resident memory settles within the warm-up laps and its
// trend says something. ASAN_OPTIONS still overrides both.
extern "C" const char* __asan_default_options() { return "detect_leaks=1:quarantine_size_mb=16"; }
#endif

namespace tw {
namespace {

using test::TempDir;
using Json = nlohmann::json;

// The reward panels by the names their templates carry; those this build has not registered yet
// are skipped, so each joins the soak the day its template lands.
const char* const kRewardPanels[] = {"GetCoinsPanel", "BrawnPanel", "SignPanel", "TurnPanel",
                                     "GirdPanel",     "FDPanel",    "FDYPanel",  "TipsPanel"};
// The home screen's entrances to them (a missing screen answers with a message).
const char* const kEntrances[] = {"coinsBtn", "brawnBtn", "signBtn", "turnBtn", "girdBtn", "packBtn", "drawBtn"};
// The games the host may start at any moment.
const char* const kHostGames[] = {"Random props", "Lucky bag rain"};

double SoakSeconds() {
    const char* env = std::getenv("TW_SOAK_SECONDS");
    const double s = env ? std::atof(env) : 0.0;
    return s > 0.0 ? s : 900.0;
}

// Bytes the program holds on its heap right now: the sanitizer allocator's own count, else malloc's.
size_t LiveHeapBytes() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

size_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * size_t(sysconf(_SC_PAGESIZE));
}

struct Sample {
    int lap;
    double at; // simulated seconds
    size_t objects, colliders, tweens, heap, rss;
};

// Least-squares slope of `value` over the samples, per sample.
double Slope(const std::vector<Sample>& s, size_t Sample::*value) {
    const double n = double(s.size());
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double x = double(i), y = double(s[i].*value);
        sx += x, sy += y, sxx += x * x, sxy += x * y;
    }
    const double d = n * sxx - sx * sx;
    return d > 0 ? (n * sxy - sx * sy) / d : 0.0;
}

// A small PNG, as the host sends for a panel's background.
std::string SmallPicture(const std::filesystem::path& file) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 96, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 40, 160, 220, 255));
    IMG_SavePNG(s, file.c_str());
    SDL_FreeSurface(s);
    return test::ReadBytes(file);
}

class Soak : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<std::string> args = {
            "tidewake", "--headless", "--autopilot", "--host",     "scripted",           "--lang",
            "en",       "--seed",     "11",          "--data-dir", data_.path().string()};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        std::string error;
        auto options = AppOptions::Parse(int(argv.size()), argv.data(), error);
        ASSERT_TRUE(options) << error;
        picture_ = SmallPicture(data_ / "picture.png");
        WallClock::Set(DateTime::FromParts(2026, 1, 1, 12, 0, 0)); // a manual clock, as under a script
        game_ = std::make_unique<GameApp>(*options);
        ASSERT_TRUE(game_->Start(error)) << error;
        driver_ = std::make_unique<DriverAdapter>(*game_);
    }

    World& world() { return game_->world(); }

    // The host answers each picture request a few frames later, in turn with a picture and none;
    // it reports the channel on every other lap, and says nothing on the others.
    void AnswerHost() {
        const HostBridge* host = HostBridge::Current();
        if (!host) return;
        if (lap_ % 2 == 1 && host->WaitingChannelRequests() > 0)
            driver_->HostReply("callChannel", R"({"safeSize":24,"moreGames":true,"ysclBtn":true,"showSideCard":true})");
        if (host->WaitingPictures() == 0) {
            pictureWait_ = 0;
            return;
        }
        if (++pictureWait_ < 10) return;
        pictureWait_ = 0;
        driver_->HostReply("callImgArr", pictures_++ % 2 == 0 ? picture_ : "none");
    }

    // One frame, with the rules that hold at every moment of play.
    void Frame() {
        if (Autopilot* pilot = world().FindObjectOfType<Autopilot>()) pilot->startRuns = !holdPilot_;
        AnswerHost();
        game_->Frame(Driver::kFrame);
        simulated_ += Driver::kFrame;
        ASSERT_GE(BrawnManager::Instance().Brawns(), 0) << At();
        const float scale = Time::timeScale();
        ASSERT_TRUE(scale == 0.0f || scale == 1.0f || scale == 1.5f) << scale << At();
        std::set<std::string> names;
        for (const auto& p : UIManager::Instance().LivePanels())
            ASSERT_TRUE(names.insert(p.name).second) << p.name << At();
    }
    void Seconds(double s) {
        for (double t = 0; t < s - 1e-9 && !HasFatalFailure(); t += Driver::kFrame) Frame();
    }
    // Frames until `done` holds, at most `limit` simulated seconds; false when it never did.
    bool Until(const std::function<bool()>& done, double limit) {
        for (double t = 0; t < limit && !HasFatalFailure(); t += Driver::kFrame) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    // Where the soak is, for a failure's message: the lap, the time, the scene, the panels, the boat.
    std::string At() {
        std::string panels;
        for (const auto& p : UIManager::Instance().LivePanels()) panels += " " + p.name;
        return " (lap " + std::to_string(lap_) + ", " + std::to_string(int(simulated_)) + " s, scene " +
               world().activeScene() + ", panels" + panels + ", boat " + BoatState() + ")";
    }

    std::string BoatState() {
        std::string json;
        driver_->Dump("boat", json);
        return Json::parse(json)["boat"]["state"].get<std::string>();
    }
    bool Running() { return BoatState() == "running"; }
    bool Live(const std::string& panel) { return UIManager::Instance().IsLive(panel); }
    std::string Front() {
        auto panels = UIManager::Instance().LivePanels();
        return panels.empty() ? std::string() : panels.back().name;
    }
    bool Click(const std::string& path) { return driver_->Click(path).empty(); }
    // Clicks `path` once its panel has been up for a moment (its buttons take clicks from its first
    // frame, but do something only once it has run its Init), within `limit` seconds.
    bool ClickWhenReady(const std::string& path, double limit = 3.0) {
        const std::string panel = path.substr(0, path.find('/'));
        if (!Until([&] { return Live(panel); }, limit)) return false;
        Seconds(0.25);
        return Until([&] { return Click(path); }, limit);
    }
    // The buttons of `panel` a player can press now.
    std::vector<std::string> Buttons(const std::string& panel) {
        std::vector<std::string> out;
        for (const UIItem& it : world().GetSystem<UISystem>()->Visible())
            if (it.kind == "button" && it.visible && it.interactable && it.path.rfind(panel + "/", 0) == 0)
                out.push_back(it.path);
        return out;
    }
    void Video(bool watched) { ASSERT_EQ(driver_->HostVideo(watched ? "success" : "fail"), ""); }

    // Back at the home screen, settled: the run scene with its menu over the idle boat, no fade.
    bool AtHome() {
        return world().activeScene() == "Game" && Live("MainPanel") && Front() == "MainPanel" &&
               !world().FindObjectOfType<Fader>() && BoatState() == "idle";
    }
    void WaitForHome() {
        holdPilot_ = true;
        ASSERT_TRUE(Until([&] { return AtHome(); }, 30.0)) << "the home screen did not come back" << At();
        Seconds(1.5); // past the host picture's fade-in, which only a picture brings
    }

    // Presses the buttons of `panel`, two a second (a different one first on each visit, so each
    // gets its turn), until it has closed, closing first whatever opened over it. A panel may keep
    // its buttons busy for a while (a wheel's series of spins): it has two minutes.
    void Leave(const std::string& panel, int depth = 0) {
        ++visits_[panel];
        const double until = simulated_ + 120.0;
        for (int press = 0; Live(panel) && simulated_ < until && !HasFatalFailure(); ++press) {
            const std::string front = Front();
            if (front != panel && front != "MainPanel" && depth < 3) {
                Leave(front, depth + 1);
                continue;
            }
            const auto buttons = Buttons(panel);
            if (!buttons.empty()) Click(buttons[size_t(lap_ / 2 + press) % buttons.size()]);
            Seconds(0.5);
        }
        EXPECT_FALSE(Live(panel)) << panel << " is still open after two minutes of presses of its buttons" << At();
    }

    // The home screen's part of a lap, in turn: every reward panel by name and the host's games, or
    // the home screen's entrances (and on every fourth lap the settings). The host answers videos
    // yes for two laps, then no for two.
    void VisitHome() {
        Video(lap_ / 2 % 2 == 0);
        if (lap_ % 2 == 0) {
            for (const char* name : kRewardPanels) {
                if (!ComingSoon::HasPanel(name)) continue;
                UIManager::Instance().ShowPanel(name);
                Seconds(0.5);
                Leave(name);
                BackToHome();
            }
            for (const char* game : kHostGames) {
                ASSERT_EQ(driver_->HostReply("operate", game), "");
                Seconds(0.5);
                BackToHome();
            }
        } else {
            for (const char* entrance : kEntrances) {
                if (!ClickWhenReady(std::string("MainPanel/") + entrance)) {
                    ADD_FAILURE() << "MainPanel/" << entrance << " cannot be pressed" << At();
                    continue;
                }
                Seconds(0.5);
                BackToHome();
            }
        }
        if (lap_ % 4 == 3) VisitSettings("MainPanel/settingBtn");
        Video(true); // the pilot asks for videos on its own from here on
        BackToHome();
    }

    // Leaves whatever is open over the home screen, including what comes a moment after a panel
    // closed (a prize's tip once its video has been answered).
    void BackToHome() {
        for (int round = 0; round < 8 && !HasFatalFailure(); ++round) {
            Seconds(0.5);
            const std::string front = Front();
            if (front == "MainPanel") return;
            Leave(front);
        }
        EXPECT_EQ(Front(), "MainPanel") << "the home screen does not come back to the front" << At();
    }

    void VisitSettings(const std::string& entrance) {
        ASSERT_TRUE(ClickWhenReady(entrance)) << entrance << At();
        ASSERT_TRUE(Until([&] { return Live("SettingPanel"); }, 2.0)) << At();
        Seconds(0.5);
        for (const char* audio : {"musicCloseBtn", "musicOpenBtn"}) // off and on again
            if (Click(std::string("SettingPanel/") + audio)) Seconds(0.3);
        ASSERT_TRUE(ClickWhenReady("SettingPanel/closeBtn")) << At();
        ++visits_["SettingPanel"];
        Until([&] { return !Live("SettingPanel"); }, 2.0);
    }

    // The pilot presses play (or the scene starts the run itself after a restart).
    void StartRun() {
        holdPilot_ = false;
        ASSERT_TRUE(Until([&] { return Running(); }, 30.0)) << "no run started" << At();
        ++counts_["runs"];
    }
    void Play(double s) {
        Seconds(s);
        ASSERT_TRUE(Running()) << "the pilot crashed on its own, or the run stopped" << At();
    }
    // Holds A, which the pilot's Left/Right cannot cancel, until the boat crashes and the run-over
    // panel is up. The pilot answers it unless `hold`.
    void Crash(bool hold) {
        holdPilot_ = hold;
        ASSERT_EQ(driver_->Key(true, "A"), "");
        const bool crashed = Until([&] { return !Running(); }, 60.0);
        ASSERT_EQ(driver_->Key(false, "A"), "");
        ASSERT_TRUE(crashed) << "the boat did not crash" << At();
        ++counts_["crashes"];
        ASSERT_TRUE(Until([&] { return Live("LostPanel"); }, 5.0)) << "no run-over panel" << At();
    }
    // The pilot revives by video; the run goes on.
    void PilotRevives() {
        ASSERT_TRUE(Until([&] { return Running(); }, 10.0)) << "no revive" << At();
        ++counts_["revives"];
    }
    // The pilot's video fails; it restarts from the run-over panel into a new run.
    void PilotRestarts() {
        ASSERT_TRUE(Until([&] { return world().activeScene() == "Game" && !Live("LostPanel"); }, 10.0)) << At();
        ++counts_["restarts"];
        Video(true);
        StartRun();
    }
    void LostPanel(const char* button) {
        ASSERT_TRUE(ClickWhenReady(std::string("LostPanel/") + button)) << button << At();
    }
    void Pause() {
        ASSERT_TRUE(ClickWhenReady("GamePanel/pauseBtn")) << At();
        ASSERT_TRUE(Until([&] { return Live("PausePanel"); }, 2.0)) << At();
        ++counts_["pauses"];
        Seconds(1.0);
    }
    void PausePanel(const char* button) {
        ASSERT_TRUE(ClickWhenReady(std::string("PausePanel/") + button)) << button << At();
    }
    void Background() {
        driver_->Background(true);
        Seconds(0.5);
        driver_->Background(false);
        ++counts_["backgrounds"];
        Seconds(0.2);
        if (Live("PausePanel")) PausePanel("resumeBtn");
        ASSERT_TRUE(Until([&] { return Running(); }, 3.0)) << At();
    }

    // One lap, from the home screen back to it, along one of four ways round.
    void Lap() {
        VisitHome();
        if (HasFatalFailure()) return;
        StartRun();
        switch (lap_ % 4) {
        case 0: // pause and resume; a crash with a revive; a crash, then home
            Play(10);
            Pause();
            PausePanel("resumeBtn");
            Play(5);
            Crash(false);
            PilotRevives();
            Play(5);
            Crash(true);
            LostPanel("homeBtn");
            break;
        case 1: // the app in the background; a crash with no video, so a restart; home from pause
            Play(8);
            Background();
            Play(4);
            Video(false);
            Crash(false);
            PilotRestarts();
            Play(6);
            Pause();
            PausePanel("homeBtn");
            break;
        case 2: // restart from pause; restart from the run-over panel; then home
            Play(6);
            Pause();
            PausePanel("restartBtn");
            ++counts_["restarts"];
            StartRun();
            Play(6);
            Crash(true);
            LostPanel("restartBtn");
            ++counts_["restarts"];
            StartRun();
            Play(4);
            Crash(true);
            LostPanel("homeBtn");
            break;
        case 3: // a longer run with the HUD's settings; two revives in one run; then home
            Play(20);
            VisitSettings("GamePanel/settingBtn");
            if (Live("PausePanel")) PausePanel("resumeBtn");
            ASSERT_TRUE(Until([&] { return Running(); }, 3.0)) << At();
            for (int i = 0; i < 2; ++i) {
                Play(4);
                Crash(false);
                PilotRevives();
            }
            Play(4);
            Crash(true);
            LostPanel("homeBtn");
            break;
        }
        if (HasFatalFailure()) return;
        ++counts_["homes"];
        WaitForHome();
    }

    void TakeSample() {
        std::string drained;
        driver_->Dump("host", drained); // the scripted host's record of commands, as a script's dump takes it
        for (const LogLine& line : Log::Take())
            if (line.level == LogLevel::Warning) ++warnings_[line.text];
        samples_.push_back({lap_, simulated_, world().ObjectCount(), world().GetSystem<Physics>()->colliderCount(),
                            size_t(world().GetSystem<TweenSystem>()->ActiveCount()), LiveHeapBytes(), ResidentBytes()});
    }

    TempDir data_;
    std::unique_ptr<GameApp> game_;
    std::unique_ptr<DriverAdapter> driver_; // the driver's calls, as a script makes them
    std::string picture_;                   // a PNG's bytes
    int pictureWait_ = 0, pictures_ = 0;
    bool holdPilot_ = true; // the test, not the pilot, works the home screen and the run-over panel
    int lap_ = 0;
    double simulated_ = 0.0;
    std::vector<Sample> samples_;
    std::map<std::string, int> counts_, visits_, warnings_;
};

TEST_F(Soak, PlayThroughEveryPathLeavesNoReportAndNoGrowth) {
    const double length = SoakSeconds();
    samples_.reserve(size_t(length / 10.0) + 8); // the test's own heap stays put
    WaitForHome();
    for (lap_ = 0; simulated_ < length && !HasFailure(); ++lap_) {
        TakeSample();
        Lap();
    }
    TakeSample();
    driver_->SaveStore();
    const auto kept = test::Describe(Store::Instance().Entries());
    game_.reset(); // the game closes as on quit

    std::printf("soak: %.0f simulated seconds, %d laps\n", simulated_, lap_);
    for (const auto& [what, n] : counts_) std::printf("soak: %s %d\n", what.c_str(), n);
    for (const auto& [panel, n] : visits_) std::printf("soak: visited %s %d times\n", panel.c_str(), n);
    for (const auto& [text, n] : warnings_) std::printf("soak: warning x%d: %s\n", n, text.c_str());
    std::printf("soak: lap at(s) objects colliders tweens heap(KiB) rss(KiB)\n");
    for (const Sample& s : samples_)
        std::printf("soak: %3d %7.0f %7zu %9zu %6zu %9zu %9zu\n", s.lap, s.at, s.objects, s.colliders, s.tweens,
                    s.heap >> 10, s.rss >> 10);
    if (HasFailure()) return;

    for (const char* what : {"runs", "crashes", "revives", "restarts", "pauses", "backgrounds", "homes"})
        EXPECT_GT(counts_[what], 0) << what;
    for (const char* name : kRewardPanels)
        EXPECT_TRUE(!ComingSoon::HasPanel(name) || visits_[name] > 0) << name << " was never visited";

#if defined(__SANITIZE_ADDRESS__)
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0) << "LeakSanitizer found leaks (see above)";
#endif
    Log::Clear();
    Store reopened;
    ASSERT_TRUE(reopened.Open(data_.path()));
    EXPECT_EQ(test::StoreLog(), std::vector<std::string>{}) << "the store after the soak";
    EXPECT_EQ(test::Describe(reopened.Entries()), kept) << "what the game held at quit is what it stored";

    // The first four laps, one of each way round, warm up (pools, caches, the allocator's own); from
    // then on, the home screen looks the same at the start of every lap.
    std::vector<Sample> settled;
    std::copy_if(samples_.begin(), samples_.end(), std::back_inserter(settled),
                 [](const Sample& s) { return s.lap >= 4; });
    ASSERT_GE(settled.size(), 3u) << "too short a soak to judge growth";
    for (const Sample& s : settled) {
        EXPECT_EQ(s.objects, settled.front().objects) << "objects at lap " << s.lap;
        EXPECT_EQ(s.colliders, settled.front().colliders) << "colliders at lap " << s.lap;
        EXPECT_EQ(s.tweens, settled.front().tweens) << "tweens at lap " << s.lap;
    }
    // No trend: what a line through the samples gains over the whole soak stays within a small
    // margin (noise of where in its pools the allocator happens to be).
    const double laps = double(settled.size());
    EXPECT_LT(Slope(settled, &Sample::heap) * laps, 32.0 * 1024) << "live heap grows";
    EXPECT_LT(Slope(settled, &Sample::rss) * laps, 8.0 * 1024 * 1024) << "resident memory grows";
}

} // namespace
} // namespace tw
