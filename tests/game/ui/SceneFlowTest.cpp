/*
 * Plays scene changes and loading panels in a world stepped by fixed frames of 1/60 s, and checks
 * what is drawn, logged and sent to the host at given moments. The fixture adds a stub run scene
 * and a journal to UiWorld; a test shows a panel or loads a scene, delivers or withholds the
 * host's picture, then steps until a condition holds. Durations come from frame counts or the
 * world's clock, so no test waits in real time. Reading the log or the host commands also empties
 * them: each expectation covers what came since the previous read, and a bare call discards
 * earlier lines.
 */
#include "UiTestWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/content/ui/Kit.h"
#include "game/profile/BrawnManager.h"
#include "game/ui/BasePanel.h"
#include "game/ui/Fader.h"
#include "game/ui/Initiate.h"
#include "game/ui/LoadPanel.h"
#include "game/ui/SceneNames.h"
#include "game/ui/StartPanel.h"
#include "game/ui/UIManager.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace tw::test {
namespace {

constexpr glm::vec4 kBlack{0, 0, 0, 1};
constexpr glm::vec4 kWhite{1, 1, 1, 1};

// A panel with no behaviour of its own, used to have something on screen when a scene change
// begins. The name has to match the template that SetUp registers as "UI/PausePanel".
class LeftoverPanel : public BasePanel {
public:
    static constexpr const char* kPanelName = "PausePanel";
    void Init() override {}
};

GameObject& BuildLeftover(Transform* parent) {
    GameObject& root = Kit::PanelRoot(parent, LeftoverPanel::kPanelName);
    Kit::Shade(&root.transform());
    // Init is empty, so the builder itself gives the panel its form transform, here the root's
    // own.
    root.AddComponent<LeftoverPanel>().formTransForm = root.GetComponent<RectTransform>();
    return root;
}

// A small PNG, as the host would send it.
std::string PngBytes(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 40, 40, 255));
    // IMG_SavePNG writes to a path, so the picture goes through a temporary file. The process id
    // in its name keeps test processes running side by side from overwriting each other's picture.
    const auto file = std::filesystem::temp_directory_path() / ("tw-ui-picture-" + std::to_string(getpid()) + ".png");
    IMG_SavePNG(s, file.string().c_str());
    SDL_FreeSurface(s);
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    // The whole file is copied into memory here, before it is removed; the returned string no
    // longer depends on it.
    bytes << in.rdbuf();
    std::filesystem::remove(file);
    return bytes.str();
}

class Scenes : public UiWorld {
protected:
    std::vector<std::string> journal;

    void SetUp() override {
        UiWorld::SetUp();
        // The base set-up registers the UI's templates and scenes, so these two registrations come
        // after it. The stub holds a single object, enough to tell that the run scene was loaded
        // without playing a run.
        World::RegisterScene("Game", [] { CreateGameObject("GameStub"); });
        World::RegisterTemplate("UI/PausePanel", BuildLeftover);
        BrawnManager::Instance().tempLevelId = 1;
    }

    // The action given to GoMain adds one journal entry, so a non-empty journal means that the
    // loading has finished, and its size tells how often. The pointer is good only while the panel
    // lives; tests that go on past its fade-out hold a Ref instead.
    LoadPanel* ShowLoadPanel() {
        LoadPanel* p = UIManager::Instance().ShowPanel<LoadPanel>();
        p->GoMain([this] { journal.push_back("action at " + std::to_string(world.time().frameCount)); });
        return p;
    }
    // Frames until `done` holds (at most `limit`), counting them.
    template <class F>
    int FramesUntil(F done, int limit = 2000) {
        // The condition is tested before the first step, so one that already holds returns 0.
        // Reaching the limit is not a failure here: the count comes back equal to the limit (2000
        // frames are about 33 s), and the caller's next expectation has to notice.
        int n = 0;
        while (!done() && n < limit) {
            Frames(1);
            ++n;
        }
        return n;
    }
};

TEST_F(Scenes, FaderLoadsAtFullCoverThenClearsAndRemovesItself) {
    World::RegisterScene("FadeTarget", [] { CreateGameObject("TargetThing"); });
    // Stays negative if no scene loads while a fader exists, which fails the full-cover check
    // below.
    float alphaAtLoad = -1.0f;
    world.sceneLoaded.Add([&](const std::string&) {
        if (Fader* f = world.FindObjectOfType<Fader>()) alphaAtLoad = f->alpha;
    });
    Initiate::Fade("FadeTarget", kBlack, 2.0f);

    // The frame of the load still counts as before, because loadFrame is set earlier in the same
    // pass. The first list must therefore never fall and the second never rise.
    std::vector<float> before, after;
    int frame = 0, loadFrame = -1, goneFrame = -1;
    for (; frame < 400 && goneFrame < 0; ++frame) {
        Frames(1);
        auto cmds = ui.overlay().commands();
        const bool loaded = world.activeScene() == "FadeTarget";
        if (loaded && loadFrame < 0) loadFrame = frame;
        // This comes ahead of the drawing checks, so the frame in which the fader disappears is
        // not held to drawing exactly one full-screen rectangle. If the fader never goes,
        // goneFrame stays -1 and the clearing time below comes out negative and fails.
        if (!world.Find("Fader")) {
            goneFrame = frame;
            break;
        }
        ASSERT_EQ(cmds.size(), 1u);
        EXPECT_EQ(cmds[0].rect, (Rect{0, 0, 1080, 1920}));
        EXPECT_EQ(glm::vec3(cmds[0].color), glm::vec3(0.0f));
        (loadFrame < 0 || frame == loadFrame ? before : after).push_back(cmds[0].color.a);
    }
    EXPECT_GE(alphaAtLoad, 1.0f) << "the scene loads only under a full cover";
    // About 72 frames to darken (72 / 60 = 1.2), and as many again to clear; the tolerance of 0.1
    // s is 6 frames either way.
    EXPECT_NEAR(loadFrame / 60.0, 1.2, 0.1);
    EXPECT_NEAR((goneFrame - loadFrame) / 60.0, 1.2, 0.1);
    EXPECT_TRUE(std::is_sorted(before.begin(), before.end()));
    // Read backwards, a falling series is a rising one; equal neighbours pass in both directions.
    EXPECT_TRUE(std::is_sorted(after.rbegin(), after.rend()));
    ASSERT_NE(world.Find("TargetThing"), nullptr) << "the new scene stays";
    Frames(1);
    EXPECT_TRUE(ui.overlay().commands().empty());
}

TEST_F(Scenes, AFadeToASceneThatDoesNotExistClearsAgainOverTheCurrentScene) {
    World::RegisterScene("Here", [] { CreateGameObject("HereThing"); });
    world.LoadScene("Here");
    Frames(1);
    LogTexts();
    Initiate::Fade("Nowhere", kBlack, 2.0f);
    // The same two halves of 1.2 s as in a fade that finds its scene, so the failed load neither
    // shortens nor prolongs it. The limit of 600 frames is 10 s.
    const int frames = FramesUntil([&] { return !world.Find("Fader"); }, 600);
    EXPECT_NEAR(frames / 60.0, 2.4, 0.1) << "darkens, then clears again";
    EXPECT_EQ(LogTexts(), std::vector<std::string>{"scene: no scene named Nowhere"});
    EXPECT_EQ(world.activeScene(), "Here");
    EXPECT_NE(world.Find("HereThing"), nullptr);
    Frames(1);
    EXPECT_TRUE(ui.overlay().commands().empty()) << "nothing covers the screen";
}

TEST_F(Scenes, LoadingBarFillsInThreePointTwoSecondsAfterTheHostAnswers) {
    LoadPanel* p = ShowLoadPanel();
    EXPECT_EQ(HostCommands(), (std::vector<std::string>{"onChannelInfo ", "ADShowNative 102", "CustomizeImg 2"}));
    EXPECT_FALSE(p->slider->gameObject().activeSelf());
    EXPECT_EQ(p->bgImg->color, kBlack);
    EXPECT_EQ(p->loadText->color.a, 0.0f);
    // Well short of the five seconds after which the panel stops waiting by itself, so the answer
    // below is what ends the wait.
    Seconds(3.0);
    EXPECT_TRUE(p->waitingForPicture());
    LogTexts();

    host.Deliver("callImgArr", "none");
    // Time is counted from the frame stepped next, the first one after the delivery. With a
    // delivery at frame 180 it starts at 181, and the bar should be full 192 frames later (3.2 *
    // 60), at 373; the tolerance of 0.04 s allows two frames either way.
    const uint64_t answered = world.time().frameCount + 1;
    Frames(1);
    EXPECT_EQ(LogTexts(), std::vector<std::string>{"未获得加载页面图片"});
    EXPECT_EQ(p->bgImg->color, kWhite) << "the loading panel turns its background on";
    // Together with the next wait this brackets the bar's appearance: still hidden after 0.1 s,
    // shown by 0.3 s.
    Seconds(0.1);
    EXPECT_FALSE(p->slider->gameObject().activeSelf());
    Seconds(0.2);
    EXPECT_TRUE(p->slider->gameObject().activeSelf());

    // Turns false once the panel is destroyed, which the raw pointer cannot show. The pointer is
    // still used below because the panel outlives its action by the length of its fade-out.
    Ref<LoadPanel> ref = p;
    const int waited = FramesUntil([&] { return !journal.empty(); });
    EXPECT_NEAR((world.time().frameCount - answered) / 60.0, 3.2, 0.04) << waited;
    EXPECT_FLOAT_EQ(p->slider->value, 1.0f);
    EXPECT_FLOAT_EQ(p->fillImg->color.a, 1.0f);
    EXPECT_FLOAT_EQ(p->loadText->color.a, 1.0f);
    EXPECT_EQ(HostCommands(), std::vector<std::string>{"ADShowNative 144"});
    Seconds(0.6);
    EXPECT_FALSE(ref);
    EXPECT_EQ(LogTexts(), std::vector<std::string>{"删除面板"});
    EXPECT_EQ(journal.size(), 1u);
}

TEST_F(Scenes, WithoutAnAnswerTheBarGoesOnAfterFiveSecondsOfRealTime) {
    ShowLoadPanel();
    LogTexts();
    // 4.9 s and then 0.2 s more put the end of the wait between 4.9 and 5.1 s.
    Seconds(4.9);
    EXPECT_TRUE(LogTexts().empty());
    Seconds(0.2);
    EXPECT_EQ(LogTexts(), std::vector<std::string>{"未获得加载页面图片"});
    FramesUntil([&] { return !journal.empty(); });
    // The clock can be read as it stands because the panel was shown before the first step: the
    // wait and the fill add up to 8.2 s.
    EXPECT_NEAR(world.time().unscaledTime, 5.0 + 3.2, 0.05);

    // The request was withdrawn when the wait gave up: an answer at last finds no one and changes nothing.
    EXPECT_EQ(bridge->WaitingPictures(), 0u);
    host.Deliver("callImgArr", "none");
    // Longer than a fill and a fade-out together, so a late answer that started the bar again
    // would have left a second journal entry by now.
    Seconds(5.0);
    EXPECT_EQ(journal.size(), 1u);
    EXPECT_EQ(LogTexts(),
              (std::vector<std::string>{"host: callImgArr with no picture request waiting; ignored", "删除面板"}));
}

// A request that timed out no longer takes the next answer: the next loading screen gets it, and
// its bar fills 3.2 s after it rather than after another wait.
TEST_F(Scenes, AfterAWaitThatGaveUpTheNextLoadingScreenTakesTheNextAnswer) {
    world.LoadScene(tw::Scenes::Start);
    FramesUntil([&] { return world.activeScene() == "Game"; });
    EXPECT_NEAR(world.time().unscaledTime, 5.0 + 3.2, 0.1) << "the start screen waited in vain";
    Seconds(0.6);
    EXPECT_EQ(bridge->WaitingPictures(), 0u);
    // Drops the start screen's commands, so that the next check sees only those of the loading
    // panel.
    HostCommands();

    ShowLoadPanel();
    EXPECT_EQ(HostCommands(), (std::vector<std::string>{"onChannelInfo ", "ADShowNative 102", "CustomizeImg 2"}));
    host.Deliver("callImgArr", PngBytes(6, 4));
    const uint64_t answered = world.time().frameCount + 1;
    FramesUntil([&] { return !journal.empty(); });
    EXPECT_NEAR((world.time().frameCount - answered) / 60.0, 3.2, 0.04);
    EXPECT_EQ(UIManager::Instance().GetPanel<LoadPanel>()->bgImg->sprite, "CustomizeImg2") << "the host's picture";
}

TEST_F(Scenes, APanelThatGoesWhileItWaitsWithdrawsItsRequest) {
    UIManager::Instance().ShowPanel<LoadPanel>()->GoMain([] {});
    // One step with the request open, to prove that it was waiting before the hide; otherwise the
    // zero below would show nothing.
    Frames(1);
    ASSERT_EQ(bridge->WaitingPictures(), 1u);
    UIManager::Instance().HidePanel<LoadPanel>();
    Seconds(1.0);
    EXPECT_FALSE(UIManager::Instance().IsLive<LoadPanel>());
    EXPECT_EQ(bridge->WaitingPictures(), 0u);
}

TEST_F(Scenes, ALoadingPanelShownAgainWhileItFadesOutStaysAndLoadsAgain) {
    Ref<LoadPanel> p = ShowLoadPanel();
    host.Deliver("callImgArr", "none");
    FramesUntil([&] { return !journal.empty(); }); // full: it starts to fade out
    // Part of the way into the fade-out, which is over within 0.6 s, so the panel still exists and
    // is shown again rather than built anew.
    Seconds(0.2);
    EXPECT_EQ(ShowLoadPanel(), p.get());
    // Checked before another frame is stepped: showing the panel again restores its opacity and
    // scale at once.
    EXPECT_FLOAT_EQ(p->panelCanvasGroup->alpha, 1.0f);
    EXPECT_EQ(p->formTransForm->transform().localScale(), glm::vec3(1.0f));
    host.Deliver("callImgArr", "none");
    // Long enough for the first fade-out to have ended, yet shorter than the 3.2 s of the second
    // fill, so only a hide left over from the first round could have removed the panel by now.
    Seconds(1.0);
    ASSERT_TRUE(p) << "the hide it replaced destroys nothing";
    FramesUntil([&] { return journal.size() == 2; });
    Seconds(0.6);
    EXPECT_FALSE(p);
    EXPECT_EQ(LogTexts(), (std::vector<std::string>{"未获得加载页面图片", "未获得加载页面图片", "删除面板"}));
}

TEST_F(Scenes, TheHostsPictureBecomesTheBackground) {
    LoadPanel* p = ShowLoadPanel();
    host.Deliver("callImgArr", PngBytes(6, 4));
    Frames(1);
    EXPECT_EQ(p->bgImg->sprite, "CustomizeImg2");
    EXPECT_EQ(p->bgImg->color, kWhite);
    const Sprite* s = SpriteLibrary::Find("CustomizeImg2");
    ASSERT_NE(s, nullptr);
    // The size matches the PNG delivered, so the sprite was made from the host's bytes.
    EXPECT_EQ(s->image.width, 6);
    EXPECT_EQ(s->image.height, 4);
    EXPECT_TRUE(LogTexts().empty());
}

TEST_F(Scenes, StartSceneShowsTheStartBarAndGoesToTheRunScene) {
    world.LoadScene(tw::Scenes::Start);
    Frames(3); // the scene, its start-up showing the panel, the panel's Init
    ASSERT_TRUE(UIManager::Instance().IsLive<StartPanel>());
    StartPanel* p = UIManager::Instance().GetPanel<StartPanel>();
    EXPECT_EQ(HostCommands(),
              (std::vector<std::string>{"onChannelInfo ", "ADShowNative 106", "ADShowNative 102", "CustomizeImg 1"}));
    LogTexts();
    host.Deliver("callImgArr", "none");
    Frames(1);
    EXPECT_EQ(LogTexts(), std::vector<std::string>{"未获得开始页面图片"});
    Seconds(1.0);
    EXPECT_EQ(p->bgImg->color, kBlack) << "the start panel keeps a plain background";
    FramesUntil([&] { return world.activeScene() == "Game"; });
    // Three frames of start-up and the one that takes the answer come before the fill: 4 / 60 +
    // 3.2 is about 3.27 s. The second spent checking the background lies within the fill and adds
    // nothing.
    EXPECT_NEAR(world.time().unscaledTime, 4.0 / 60 + 3.2, 0.05);
    EXPECT_EQ(HostCommands(), std::vector<std::string>{"ADShowNative 144"});
    Seconds(0.6);
    EXPECT_FALSE(UIManager::Instance().IsLive<StartPanel>());
}

TEST_F(Scenes, LoadSceneClearsAPausedRunAndReturnsToTheRunScene) {
    UIManager::Instance().ShowPanel<LeftoverPanel>();
    // Lets the panel settle on screen before time is stopped.
    Seconds(0.5);
    Time::SetTimeScale(0.0f); // a paused run
    world.LoadScene("LoadScene");
    Frames(2);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // Empties the log after the time scale is back, so the removal of the leftover panel must be
    // logged during the next half second.
    LogTexts();
    Seconds(0.5);
    EXPECT_FALSE(UIManager::Instance().IsLive<LeftoverPanel>()) << "its fade-out could finish";
    EXPECT_EQ(LogTexts(), std::vector<std::string>{"删除面板"});
    ASSERT_TRUE(UIManager::Instance().IsLive<LoadPanel>());

    host.Deliver("callImgArr", "none");
    FramesUntil([&] { return world.activeScene() == "Game"; });
    EXPECT_EQ(LogTexts(), (std::vector<std::string>{"未获得加载页面图片", "关卡:1"}));
    EXPECT_NE(world.Find("GameStub"), nullptr);
}

TEST_F(Scenes, BootstrapGoesThroughTheLogoIntoTheRunScene) {
    world.LoadScene(tw::Scenes::Bootstrap);
    std::vector<std::string> scenes;
    // Times are noted in tenths of a second, rounded: a load at 2.7 s is written as 27, which is
    // 1.5 s until the fade starts and 1.2 s until it covers the screen.
    world.sceneLoaded.Add([&](const std::string& s) {
        scenes.push_back(s + " at " + std::to_string(int(std::lround(world.time().time * 10))));
    });
    Frames(1);
    // Set to another value after the first frame, so finding 60 again shows that the start-up
    // sequence sets the rate itself.
    Time::SetTargetFrameRate(30);
    // Just past the 1.5 s at which the fade starts, so the fader must already exist.
    Seconds(1.6);
    EXPECT_EQ(Time::targetFrameRate(), 60);
    EXPECT_NE(world.Find("Fader"), nullptr);
    FramesUntil([&] { return !world.Find("Fader"); });
    // The logo on the next frame, the fade from 1.5 s after it, the run scene under the full cover.
    EXPECT_EQ(scenes, (std::vector<std::string>{"LoadChangeScene at 0", "Logo at 0", "Game at 27"}));
    EXPECT_NE(world.Find("BKMusic"), nullptr);
    EXPECT_NE(world.Find("LanguageManager"), nullptr);
    EXPECT_NE(world.Find("Canvas"), nullptr);
}

} // namespace
} // namespace tw::test
