// The lucky-bag games: the prop game's drain (a tap a second never fills a bar of 3, quick taps do,
// float-safe), its opening by the host paused and alone, the late close button, a video that pays
// once even after the game has closed, the shared prize table; the bag rain's countdown, bags that
// fall through untouched or are caught, bags cleared and counted only while the rain plays, no
// spawn points, bags on a layer above the run's strip across the whole width; a game closed over
// the pause panel leaving the run paused.
#include "RewardFixture.h"
#include "engine/render/UISprites.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/content/rewards/RewardContent.h"
#include "game/content/run/RunInterface.h"
#include "game/rewards/FDPanel.h"
#include "game/rewards/FDYPanel.h"
#include "game/rewards/JOperateFunction.h"
#include "game/rewards/LuckyBagGame.h"
#include "game/rewards/RainAnime.h"
#include "game/rewards/RewardPrizes.h"
#include "game/rewards/TapGauge.h"
#include "game/ui/RunHold.h"
#include "game/ui/PanelNames.h"

#include <cmath>

namespace tw::test {
namespace {

// The tap gauge is tested alone first, then both games are run inside a world with a scripted
// host. A game normally starts with an "operate" message, which leads to a tagged launcher object
// and then to the panel, and the run's time scale stays at 0 while it plays. Closing gives the run
// back at once, the launcher goes a frame later and the panel after its fade, so the checks step
// time in that order. A prize depends on the host's "callMsg" answer, not on the panel still being
// there.
TEST(TapGauge, ATapASecondNeverFillsABarOfThreeQuickTapsDo) {
    struct Case {
        const char* what;
        const char* steps; // t: a tap, d: a tenth of a second's drain
        bool full;
    };
    // Ten drains take away one tap's worth. So "ttdt" goes 2, 1.9, 2.9 and stays short of 3, while
    // "ttddddddddddtt" goes 2, about 1, about 3 and must count as full despite the rounding. The
    // gauge's tolerance has to accept the second and refuse the first.
    const Case cases[] = {
        {"three quick taps", "ttt", true},
        {"two quick taps", "tt", false},
        {"a tap a second", "tddddddddddtddddddddddtddddddddddt", false},
        {"three taps with a drain between", "ttdt", false},
        {"four taps, one second drained (2.9999998 as floats)", "ttddddddddddtt", true},
        {"the drain stops at zero", "dddddttt", true},
    };
    for (const Case& c : cases) {
        TapGauge g;
        g.btnMax = 3;
        // Holds the answer of the latest tap. The step strings all end in a tap, so the final
        // check is about that last one.
        bool full = false;
        for (const char* s = c.steps; *s; ++s) {
            if (*s == 't')
                full = g.Tap();
            else
                g.Drain();
            EXPECT_GE(g.btnNum, 0.0f) << c.what;
        }
        EXPECT_EQ(full, c.full) << c.what;
    }
}

// The pause panel as the run has it (it holds the run), for the games that open over it.
class StandInPausePanel : public BasePanel {
public:
    static constexpr const char* kPanelName = "PausePanel";
    void Init() override {}
    void ShowPanel() override {
        BasePanel::ShowPanel();
        hold_.Take();
    }
    void HidePanel(std::function<void()> done) override {
        // The hold is released before the base class starts hiding, so the run does not wait for
        // the panel to finish closing.
        hold_.Release();
        BasePanel::HidePanel(std::move(done));
    }

private:
    // The pause panel keeps a hold of its own, so a game that closes over it gives up its own hold
    // and the run stays stopped.
    RunHold hold_{HoldKind::Pause};
};

class LuckyBags : public RewardWorld {
protected:
    void SetUp() override {
        RewardWorld::SetUp();
        // This component receives the host's "operate" messages; it needs both launcher templates
        // before a test sends one.
        auto& op = CreateGameObject("JOperateFunction").AddComponent<JOperateFunction>();
        op.LBR = kLuckyBagRainTemplate;
        op.RP = kRandomPropsTemplate;
        World::RegisterTemplate("UI/PausePanel", [](Transform* parent) -> GameObject& {
            GameObject& root = CreateGameObject("PausePanel", parent);
            root.AddComponent<RectTransform>().Stretch();
            root.AddComponent<StandInPausePanel>();
            return root;
        });
    }
    void Operate(const char* name) {
        host.Deliver("operate", name);
        Frames(3); // the bridge hands it over, the launcher starts, the panel's first frame
    }
    // Gives null when no prop game is live after the message, so callers check the pointer before
    // using it.
    FDPanel* OpenProps() {
        Operate("Random props");
        return Live<FDPanel>();
    }
    FDYPanel* OpenRain() {
        Operate("Lucky bag rain");
        return Live<FDYPanel>();
    }
    static size_t Tagged(const char* tag) { return World::Current().FindGameObjectsWithTag(tag).size(); }
    std::vector<GameObject*> Bags() {
        std::vector<GameObject*> out;
        // rfind with position 0 is a prefix test. Bags already marked for destruction stay in the
        // object list for a while and are left out, so the count is of bags still in play.
        for (GameObject* go : world.objects())
            if (go->name().rfind("FDBtn", 0) == 0 && !go->IsDestroying()) out.push_back(go);
        return out;
    }
    void StartRain() {
        Click("FDYPanel/OpenForm/openBtn");
        Frames(2); // the rain form's first frame starts the rain
    }
};

TEST_F(LuckyBags, TheHostOpensThePropGamePausedAndAlone) {
    Time::SetTimeScale(1.5f); // a gas boost in the run behind
    FDPanel* panel = OpenProps();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(Tagged(LuckyBagGame::kPropsTag), 1u);
    EXPECT_GE(panel->gauge().btnMax, 3);
    EXPECT_LE(panel->gauge().btnMax, 7);
    EXPECT_EQ(panel->fdContext->text, FDPanel::Instruction(panel->variant()));
    // Variants 0 and 1 share the label "Open", so the label alone does not tell which one was
    // drawn; the active type object below does.
    const char* const labels[FDPanel::kVariants] = {"Open", "Open", "Pump", "Shake"};
    EXPECT_EQ(panel->fdBtnText->text, labels[panel->variant()]);
    for (int i = 0; i < FDPanel::kVariants; ++i)
        EXPECT_EQ(panel->FdTypeObj[size_t(i)]->activeSelf(), i == panel->variant());
    const Strings log = LogTexts();
    EXPECT_NE(std::find(log.begin(), log.end(), "接收到类型Random props,请求显示"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "随机道具事件处理"), log.end());

    // Neither a repeat of the same game, nor the other game, nor an unknown name may add a panel
    // or leave a second launcher behind.
    for (const char* second : {"Random props", "Lucky bag rain", "Something else"}) Operate(second);
    EXPECT_EQ(LivePanels(), Strings{"FDPanel"}) << "a second game waits for the first to close";
    EXPECT_EQ(Tagged(LuckyBagGame::kPropsTag) + Tagged(LuckyBagGame::kRainTag), 1u);
}

TEST_F(LuckyBags, TheTapsNeededRunFromThreeToSevenBothIncluded) {
    // Comparing the whole set checks both directions: a goal outside 3 to 7 adds an element, and a
    // goal that never comes up leaves one out. Both games put their goals into the same set.
    std::set<int32_t> goals;
    for (int i = 0; i < 40; ++i) {
        goals.insert(Show<FDPanel>()->gauge().btnMax);
        goals.insert(Show<FDYPanel>()->needed());
        Hide<FDPanel>();
        Hide<FDYPanel>();
    }
    EXPECT_EQ(goals, (std::set<int32_t>{3, 4, 5, 6, 7}));
}

TEST_F(LuckyBags, TheCloseButtonComesAfterFiveSecondsAndClosingPaysNothing) {
    FDPanel* panel = OpenProps();
    // The time scale is 0 during the game, so the button's delay has to run on unscaled time;
    // otherwise it would never appear. 4.8 seconds stops short of the fifth second, and 1.2 more
    // leaves room for the pop-in.
    Seconds(4.8);
    EXPECT_FALSE(TryClick("FDPanel/closeBtn")) << "still at scale 0";
    Seconds(1.2);
    const int32_t coins = Coins(), stamina = Stamina();
    Commands();
    Click("FDPanel/closeBtn");
    // Checked before another frame runs: the run goes on with the click itself, not when the
    // panel's fade ends.
    EXPECT_EQ(Time::timeScale(), 1.0f);
    Frames(1);
    EXPECT_EQ(Tagged(LuckyBagGame::kPropsTag), 0u) << "the launcher goes with the game";
    Seconds(0.6);
    EXPECT_EQ(Live<FDPanel>(), nullptr);
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(Stamina(), stamina);
    EXPECT_EQ(Commands(), Strings{}) << "no video";
    (void)panel;
}

TEST_F(LuckyBags, ATapASecondNeverFillsTheBarQuickTapsAskForTheVideoAndClose) {
    FDPanel* panel = OpenProps();
    Commands();
    for (int i = 0; i < 10; ++i) {
        Click("FDPanel/form/openBtn");
        // A second's drain cancels one tap, so each tap starts from about 0 and reaches about 1.
        // The extra 0.0001 allows for float residue.
        EXPECT_LE(panel->gauge().btnNum, 1.0001f);
        Seconds(1.0);
    }
    EXPECT_NE(Live<FDPanel>(), nullptr);
    EXPECT_EQ(panel->fdSlider->value, 0.0f) << "drained";
    Strings taps = Commands();
    // Ten copies of the same command, one for each tap; the trailing space is part of the text.
    EXPECT_EQ(taps, Strings(10, "onVibrateShort ")) << "a vibration a tap, no video";

    // No frame runs between these taps, so nothing drains and exactly the goal's number of taps
    // fills the bar.
    const int32_t goal = panel->gauge().btnMax;
    for (int i = 0; i < goal; ++i) Click("FDPanel/form/openBtn");
    const Strings cmds = Commands();
    EXPECT_EQ(cmds.back(), "ADShowVideo Random props") << "without the test flag";
    EXPECT_FALSE(panel->Playing()) << "the game closes at once, before the answer";
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // Taken before the frame that brings the answer, so the difference below is the video's prize
    // alone.
    const int32_t coins = Coins(), stamina = Stamina();
    Frames(1); // the host's answer
    EXPECT_EQ(Coins() + Stamina() - coins - stamina, std::stoi(TipCount()));
}

TEST_F(LuckyBags, AVideoAnswerAfterTheGameHasClosedPaysOnce) {
    host.SetVideoPolicy(ScriptedHost::VideoPolicy::Hold);
    FDPanel* panel = OpenProps();
    // The last tap closes the game, but the panel object lives on until its fade ends, so the loop
    // can still read the goal from it.
    for (int i = 0; i < panel->gauge().btnMax; ++i) panel->onBtn();
    Seconds(0.6);
    ASSERT_EQ(Live<FDPanel>(), nullptr);
    const int32_t coins = Coins(), stamina = Stamina();
    host.Deliver("callMsg", "ok");
    host.Deliver("callMsg", "ok");
    Frames(1);
    // An empty count would make stoi throw in the next check, so the test stops here if no tip
    // shows.
    ASSERT_NE(TipCount(), "");
    EXPECT_EQ(Coins() + Stamina() - coins - stamina, std::stoi(TipCount()));
    const Strings log = LogTexts();
    // The payout's log line is counted as well, so a second run of it would show up apart from the
    // balances.
    EXPECT_EQ(std::count(log.begin(), log.end(), "获得道具"), 1);
}

TEST_F(LuckyBags, ThePrizeTableWithItsTips) {
    // Each pair is type and count, with type 1 for coins and type 2 for stamina. Index 6, just
    // past the end, has no prize.
    const Prize table[] = {{1, 100}, {2, 1}, {1, 200}, {2, 2}, {1, 300}, {2, 3}};
    for (int i = 0; i < RewardPrizes::kLuckyBagOutcomes; ++i) EXPECT_EQ(*RewardPrizes::LuckyBag(i), table[i]) << i;
    EXPECT_FALSE(RewardPrizes::LuckyBag(6).has_value());
    std::set<std::string> seen;
    for (int i = 0; i < 40; ++i) {
        const int32_t coins = Coins(), stamina = Stamina();
        LuckyBagGame::GetReward();
        Frames(1);
        // No stamina prize is 0, so a changed stamina balance is enough to tell the two kinds
        // apart.
        const bool stam = Stamina() != stamina;
        EXPECT_EQ(TipIcon(), stam ? sprites::IconStamina : sprites::IconCoin);
        EXPECT_EQ(std::to_string(stam ? Stamina() - stamina : Coins() - coins), TipCount());
        seen.insert(TipCount());
        Collect();
    }
    // The six counts all differ, so seeing the six texts proves that each row of the table can be
    // drawn.
    EXPECT_EQ(seen, (std::set<std::string>{"1", "2", "3", "100", "200", "300"}));
}

TEST_F(LuckyBags, TheRainCountsDownFromNineteenThenEndsWithoutAPrize) {
    FDYPanel* panel = OpenRain();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    // The opening form comes first and the rain form stays hidden until the player presses its
    // button; no countdown runs before that.
    EXPECT_TRUE(panel->OpenForm->activeSelf());
    EXPECT_FALSE(panel->FDYForm->activeSelf());
    StartRain();
    RainAnime* rain = panel->rainAnime.get();
    EXPECT_EQ(rain->timeText->text, "19");
    EXPECT_TRUE(panel->Playing());
    Seconds(1.0);
    EXPECT_EQ(rain->timeText->text, "18");
    EXPECT_GT(Bags().size(), 0u);
    // From 19, one second and then eighteen more bring the text to 0.
    Seconds(18.0);
    EXPECT_EQ(rain->timeText->text, "0");
    const size_t created = Bags().size();
    Seconds(0.5);
    // Bags already falling may reach their end in this half second, so the count may drop but must
    // not grow.
    EXPECT_LE(Bags().size(), created) << "no bag appears once the countdown is at 0";
    const int32_t coins = Coins(), stamina = Stamina();
    // Cleared here so the end-of-rain line has to come from the next 0.6 seconds. The game ends
    // between 0.5 and 1.1 seconds after the text reaches 0.
    Log::Clear();
    Seconds(0.6);
    const Strings log = LogTexts();
    EXPECT_NE(std::find(log.begin(), log.end(), "红包雨结束"), log.end());
    EXPECT_FALSE(panel->Playing());
    Frames(1);
    EXPECT_EQ(Bags().size(), 0u);
    EXPECT_EQ(Tagged(LuckyBagGame::kRainTag), 0u);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    Seconds(0.6);
    EXPECT_EQ(Live<FDYPanel>(), nullptr);
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(Stamina(), stamina);
}

TEST_F(LuckyBags, BagsThatFallThroughUntouchedGoAndCountForNothing) {
    FDYPanel* panel = OpenRain();
    StartRain();
    ASSERT_FALSE(Bags().empty());
    // The Ref turns null once the bag is destroyed, which ends the loop; a plain pointer would
    // dangle. The limit of 300 frames, 5 seconds at 60 a second, stops the test if the bag never
    // goes.
    Ref<GameObject> first(Bags().front());
    float lowest = first->transform().position().y;
    for (int i = 0; i < 60 * 5 && first; ++i) {
        // Read before the frame is stepped, because the bag may be gone after it. Here y points
        // up, so a value below 0 is under the screen.
        lowest = std::min(lowest, first->transform().position().y);
        Frames(1);
    }
    EXPECT_FALSE(first) << "gone at the end of its fall";
    EXPECT_LT(lowest, 0.0f) << "below the bottom of the screen";
    EXPECT_EQ(panel->caught(), 0);
}

TEST_F(LuckyBags, CaughtBagsAskForTheVideoAndEveryCloseClearsTheRain) {
    FDYPanel* panel = OpenRain();
    StartRain();
    Commands();
    int caught = 0;
    while (caught < panel->needed()) {
        Seconds(0.5);
        std::vector<GameObject*> bags = Bags();
        ASSERT_FALSE(bags.empty());
        Click(bags.front()->name());
        ++caught;
        // The label is checked for all but the last bag, because that one closes the game.
        if (caught < panel->needed()) {
            EXPECT_EQ(panel->caught(), caught);
            EXPECT_EQ(panel->caughtText->text, std::to_string(caught) + "/" + std::to_string(panel->needed()));
        }
    }
    const Strings cmds = Commands();
    EXPECT_EQ(cmds.back(), "ADShowVideo Lucky bag rain");
    EXPECT_EQ(std::count(cmds.begin(), cmds.end(), "onVibrateShort "), caught);
    EXPECT_FALSE(panel->Playing());
    Frames(1);
    EXPECT_EQ(Bags().size(), 0u);
    EXPECT_EQ(world.Find("FDYRain"), nullptr) << "the bags' layer goes too";
    // Two seconds more, so that a spawn still scheduled when the game closed would show up.
    Seconds(2.0);
    EXPECT_EQ(Bags().size(), 0u) << "and no bag follows";
    EXPECT_NE(TipCount(), "") << "the watched video's prize";
}

TEST_F(LuckyBags, ATapOnABagCountsOnlyWhileTheRainPlays) {
    FDYPanel* panel = OpenRain();
    StartRain();
    EXPECT_FALSE(TryClick("FDYPanel/closeBtn")) << "not shown yet";
    Seconds(5.5);
    // The newest bag is taken, since older ones may be close to the end of their fall. Its button
    // is fetched before the close, when the bag is sure to be there.
    Button* button = Bags().back()->GetComponent<Button>();
    Click("FDYPanel/closeBtn");
    button->onClick.Invoke(); // a bag tapped in the frame its game closes
    EXPECT_EQ(panel->caught(), 0);
    Seconds(0.6);
    // GetPanel would create a missing panel, so a late tap's handler must not reach for the rain
    // panel that way.
    EXPECT_EQ(LivePanels(), Strings{}) << "no hidden rain panel is made";
    EXPECT_EQ(Bags().size(), 0u);
}

TEST_F(LuckyBags, NoSpawnPointsMeansNoBagsAndAWarning) {
    // GetPanel makes the panel without showing it, so the spawn points can be removed before the
    // rain starts.
    FDYPanel* panel = UIManager::Instance().GetPanel<FDYPanel>();
    panel->rainAnime->downPostions.clear();
    UIManager::Instance().ShowPanel<FDYPanel>();
    Frames(1);
    Warnings();
    StartRain();
    EXPECT_EQ(Warnings(), Strings{"RainAnime: no spawn points; no bags will fall"});
    Seconds(3.0);
    EXPECT_EQ(Bags().size(), 0u);
    // 19 less 3 seconds is 16: the countdown does not depend on bags being created.
    EXPECT_EQ(panel->rainAnime->timeText->text, "16") << "the countdown still ends the game";
}

TEST_F(LuckyBags, BagsFallAcrossTheWholeWidthOnALayerAboveTheRunStrip) {
    for (glm::ivec2 size : {glm::ivec2(1080, 1920), glm::ivec2(1280, 720)}) {
        SCOPED_TRACE(size.x);
        // Set before the game opens, so its layout and spawn points are made for this size.
        Screen::SetSize(size.x, size.y);
        FDYPanel* panel = OpenRain();
        StartRain();
        float left = 1e9f, right = -1e9f;
        for (const Ref<GameObject>& p : panel->rainAnime->downPostions) {
            left = std::min(left, p->transform().position().x);
            right = std::max(right, p->transform().position().x);
            EXPECT_GT(p->transform().position().y, float(size.y)) << "bags come in from above the top edge";
        }
        // At width 1080 the outermost spawn points must lie left of 108 and right of 972; at 1280,
        // left of 128 and right of 1152.
        EXPECT_LT(left, float(size.x) * 0.1f);
        EXPECT_GT(right, float(size.x) * 0.9f);
        Canvas* layer = Bags().front()->GetComponentInParent<Canvas>();
        ASSERT_NE(layer, nullptr);
        EXPECT_GT(layer->sortingOrder, kRunCanvasOrder);
        panel->onDele();
        Seconds(0.6);
    }
}

// At the run-over panel the run's end-of-run strip covers the bottom of the screen, on a canvas
// above the panels: no control of a game sits under it, in a tall or a wide window. While the
// strip is hidden the games use the whole screen.
TEST_F(LuckyBags, TheGamesControlsKeepAboveTheRunStripWhileItShows) {
    GameObject& canvas = CreateGameObject("RunCanvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>().sortingOrder = kRunCanvasOrder;
    GameObject& strip = CreateGameObject(Panels::EndOfRunStrip, &canvas.transform());
    auto& rt = strip.AddComponent<RectTransform>();
    // Anchored to the whole bottom edge, the strip runs from 40 to 440 units above it, so it is
    // 400 high with a margin of 40 at the sides.
    rt.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    rt.offsetMin = {40.0f, 40.0f};
    rt.offsetMax = {-40.0f, 440.0f};
    auto& look = strip.AddComponent<CanvasGroup>();
    for (glm::ivec2 size : {glm::ivec2(540, 960), glm::ivec2(1280, 720)}) {
        Screen::SetSize(size.x, size.y);
        float lowestShown[2] = {0.0f, 0.0f};
        // Shown has to come first: the hidden pass compares its lowest button with the one
        // recorded here, separately for each game.
        for (bool shown : {true, false}) {
            look.alpha = shown ? 1.0f : 0.0f;
            for (bool rain : {false, true}) {
                SCOPED_TRACE(std::to_string(size.x) + (shown ? " strip shown" : " strip hidden") +
                             (rain ? " rain" : " props"));
                BasePanel* panel = rain ? static_cast<BasePanel*>(OpenRain()) : static_cast<BasePanel*>(OpenProps());
                ASSERT_NE(panel, nullptr);
                Seconds(6.5);                             // popped in, close button shown
                const float stripTop = rt.ScreenRect().y; // pixels, y down
                float lowest = 0.0f;
                for (Button* b : panel->gameObject().GetComponentsInChildren<Button>()) {
                    const Rect r = b->gameObject().GetComponent<RectTransform>()->ScreenRect();
                    // Screen rectangles have y pointing down, so a button's lower edge is y plus
                    // height and the lowest button has the largest value.
                    lowest = std::max(lowest, r.y + r.height);
                    EXPECT_GT(r.y, 0.0f) << b->gameObject().Path();
                    if (shown) {
                        EXPECT_LT(r.y + r.height, stripTop) << b->gameObject().Path();
                    }
                }
                if (shown)
                    lowestShown[rain] = lowest;
                else
                    EXPECT_GT(lowest, lowestShown[rain]) << "the card moves down into the room the strip leaves";
                UIManager::Instance().HidePanel(rain ? "FDYPanel" : "FDPanel");
                // The closing panel needs this time to go, because a game still live would keep
                // the next one from opening.
                Seconds(0.6);
            }
        }
    }
}

TEST_F(LuckyBags, AGameClosedOverThePausePanelLeavesTheRunPaused) {
    UIManager::Instance().ShowPanel("PausePanel");
    FDPanel* props = OpenProps();
    Seconds(6.5);
    Click("FDPanel/closeBtn");
    // Two holds were on the run and the game has given up its own; the pause panel's hold keeps
    // the scale at 0.
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_FALSE(props->Playing());
    Frames(1);
    EXPECT_EQ(Tagged(LuckyBagGame::kPropsTag), 0u);
    LuckyBagGame::GetReward(); // a late prize leaves it paused too
    EXPECT_EQ(Time::timeScale(), 0.0f);

    // With the pause hold released as well, the rain's hold is the last one, and closing that game
    // must bring the scale back to 1.
    UIManager::Instance().HidePanel("PausePanel");
    Seconds(1.0);
    FDYPanel* rain = OpenRain();
    ASSERT_NE(rain, nullptr);
    rain->onDele();
    EXPECT_EQ(Time::timeScale(), 1.0f) << "without the pause panel the run goes on";
}

} // namespace
} // namespace tw::test
