// The prize wheel: the stop angle for a start angle and a draw, a spin that lands on its segment
// whatever the start, segment 8 never drawn, the paid spin with exactly its price and with too
// little, the buttons through a spin, the five spins of a video (also when the wheel was closed
// while the video played), a pending video, and a spin landed at once.
#include "game/rewards/TurnPanel.h"

#include "RewardFixture.h"
#include "engine/render/UISprites.h"
#include "engine/ui/Button.h"
#include "game/rewards/GetCoinsPanel.h"
#include "game/rewards/RewardPrizes.h"

#include <array>
#include <cmath>

namespace tw::test {
namespace {

class Wheel : public RewardWorld {
protected:
    // The extra 0.1 s carries a wait past the end of the spin, so the landing has been handled
    // when the checks run.
    static constexpr double kSpin = TurnPanel::kSpinSeconds + 0.1;

    TurnPanel* Open() { return Show<TurnPanel>(); }
    static Transform& WheelOf(TurnPanel& p) { return p.turnTable->transform(); }
    // "ad coin close": which buttons take taps ("-" for a refused one).
    static std::string Buttons(TurnPanel& p) {
        auto s = [](const Ref<Button>& b, const char* name) { return b->interactable ? std::string(name) : "-"; };
        return s(p.adDrawBtn, "ad") + " " + s(p.coinDrawBtn, "coin") + " " + s(p.closeBtn, "close");
    }
    static float AngleGap(float a, float b) {
        const float d = std::fmod(std::fabs(a - b), 360.0f);
        return std::min(d, 360.0f - d);
    }
};

TEST_F(Wheel, TheTurnAndTheStopAngleForAStartAngleAndADraw) {
    struct Case {
        int fullTurns;
        int dwId;
        float start;
        float turn;
    };
    // Each turn equals 360 * (fullTurns + 1) + start - 45 * (dwId - 1). For the first row that is
    // 1800 + 90 - 270 = 1620.
    const Case cases[] = {
        {4, 7, 90.0f, 1620.0f}, // from segment 3 to segment 7
        {4, 1, 0.0f, 1800.0f},
        {5, 1, 0.0f, 2160.0f},
        {5, 5, 359.0f, 2339.0f},
    };
    for (const Case& c : cases) {
        const float turn = TurnPanel::TurnDegrees(c.fullTurns, c.dwId, c.start);
        EXPECT_FLOAT_EQ(turn, c.turn);
        // The turn is subtracted because a clockwise spin lowers the z angle: 90 - 1620 is -1530,
        // the same direction as 270, where segment 7 rests.
        EXPECT_LT(AngleGap(c.start - turn, 45.0f * float(c.dwId - 1)), 1e-3f);
    }
}

TEST_F(Wheel, ASpinStopsOnItsSegmentWhateverTheStartAndPaysItsPrize) {
    TurnPanel* panel = Open();
    for (float start : {0.0f, 90.0f, 200.5f, 315.0f}) {
        SCOPED_TRACE(start);
        WheelOf(*panel).SetLocalEulerAngles({0.0f, 0.0f, start});
        // Balances are taken anew for each start angle, since prizes from the earlier passes stay
        // in them.
        const int32_t coins = Coins(), stamina = Stamina();
        panel->PlayDraw();
        Seconds(2.0);
        EXPECT_TRUE(panel->Spinning());
        EXPECT_GT(AngleGap(TurnPanel::WheelAngle(WheelOf(*panel)), start), 1.0f) << "it turns";
        // Together with the 2 s above this makes one kSpin; the split gives a look at the wheel in
        // mid-turn.
        Seconds(kSpin - 2.0);
        ASSERT_FALSE(panel->Spinning());
        EXPECT_LT(AngleGap(TurnPanel::WheelAngle(WheelOf(*panel)), 45.0f * float(panel->drawn() - 1)), 0.05f);
        const Prize prize = *RewardPrizes::Wheel(panel->drawn());
        // A prize changes one balance only, so the other is expected to differ by 0.
        EXPECT_EQ(Coins() - coins, prize.type == RewardPrizes::kCoins ? prize.count : 0);
        EXPECT_EQ(Stamina() - stamina, prize.type == RewardPrizes::kStamina ? prize.count : 0);
        EXPECT_EQ(TipCount(), std::to_string(prize.count));
        EXPECT_EQ(TipIcon(), prize.type == RewardPrizes::kStamina ? sprites::IconStamina : sprites::IconCoin);
        Collect();
    }
}

// Clockwise all the way, a little each frame (no jump from a wrapped angle), slow at both ends.
TEST_F(Wheel, ASpinTurnsSmoothlyOneWay) {
    TurnPanel* panel = Open();
    WheelOf(*panel).SetLocalEulerAngles({0.0f, 0.0f, 135.0f});
    panel->PlayDraw();
    float last = TurnPanel::WheelAngle(WheelOf(*panel)), turned = 0.0f, fastest = 0.0f;
    std::vector<float> steps;
    while (panel->Spinning()) {
        Frames(1);
        const float now = TurnPanel::WheelAngle(WheelOf(*panel));
        // Adding 540 and taking 180 off again wraps the difference into -180 to 180. Going from 5
        // to 355 gives 190 - 180 = 10 degrees clockwise, not -350.
        float step = std::fmod(last - now + 540.0f, 360.0f) - 180.0f; // clockwise degrees this frame
        ASSERT_GE(step, -1e-3f);
        steps.push_back(step);
        turned += step;
        fastest = std::max(fastest, step);
        last = now;
    }
    EXPECT_LT(fastest, 30.0f);
    EXPECT_LT(steps.front(), 2.0f) << "it starts slowly";
    // Reads the step before the final one, so the frame that lands the wheel is not judged.
    EXPECT_LT(steps[steps.size() - 2], 2.0f) << "and comes to rest";
    // The number of full turns is inferred from the distance. From 135 degrees, four turns reach
    // at most 1800 + 135 = 1935 (segment 1) and five at least 2160 + 135 - 270 = 2025 (segment 7);
    // 1980 lies midway.
    const int fullTurns = turned > 1980.0f ? 5 : 4; // four turns stay below 1935 degrees, five start at 2025
    EXPECT_NEAR(turned, TurnPanel::TurnDegrees(fullTurns, panel->drawn(), 135.0f), 0.5f);
}

TEST_F(Wheel, SegmentEightIsNeverDrawn) {
    TurnPanel* panel = Open();
    std::array<int, 9> seen{};
    int32_t coins = 0, stamina = 0;
    for (int i = 0; i < 350; ++i) {
        panel->PlayDraw();
        panel->ClearTween();
        ASSERT_GE(panel->drawn(), 1);
        ASSERT_LE(panel->drawn(), 7);
        ++seen[size_t(panel->drawn())];
        const Prize p = *RewardPrizes::Wheel(panel->drawn());
        (p.type == RewardPrizes::kCoins ? coins : stamina) += p.count;
    }
    for (int k = 1; k <= 7; ++k) EXPECT_GT(seen[size_t(k)], 20) << k;
    EXPECT_EQ(seen[8], 0);
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(Stamina(), 5 + stamina);
}

TEST_F(Wheel, APaidSpinWithExactlyItsPriceAndTheButtonsUntilTheTipIsCollected) {
    BrawnManager::Instance().SetCoins(500);
    TurnPanel* panel = Open();
    EXPECT_EQ(panel->price->text, "X500");
    EXPECT_EQ(Buttons(*panel), "ad coin close");
    Commands();
    Click("TurnPanel/form/coinDrawBtn");
    // The price and the prize in one grant, at the tap: the spin only shows it.
    const std::optional<Prize> prize = RewardPrizes::Wheel(panel->drawn());
    ASSERT_TRUE(prize);
    EXPECT_EQ(Coins(), prize->type == RewardPrizes::kCoins ? prize->count : 0);
    EXPECT_EQ(Store::Instance().GetInt("TidewakeTestCoins"), Coins());
    EXPECT_EQ(Buttons(*panel), "- - -");
    Seconds(kSpin);
    EXPECT_FALSE(panel->Spinning());
    EXPECT_EQ(Buttons(*panel), "- - -") << "until the tip is collected";
    EXPECT_NE(TipCount(), "");
    Collect();
    EXPECT_EQ(Buttons(*panel), "ad coin close");
    EXPECT_EQ(Commands(), (Strings{"ADShowNative 101"})) << "the tip's placement only";
}

TEST_F(Wheel, ATipClosedFromElsewhereStillFreesTheWheel) {
    TurnPanel* panel = Open();
    panel->PlayDraw();
    panel->ClearTween();
    Frames(1);
    // Hides the tip directly instead of collecting it, so the buttons must come back by the
    // closing alone.
    UIManager::Instance().HidePanel<TipsPanel>();
    Seconds(0.6);
    EXPECT_EQ(Buttons(*panel), "ad coin close");
}

TEST_F(Wheel, TooFewCoinsOpenTheFreeCoinsPanelAndSpinNothing) {
    // One coin short of the 500 price, the nearest balance that must be refused.
    BrawnManager::Instance().SetCoins(499);
    TurnPanel* panel = Open();
    Click("TurnPanel/form/coinDrawBtn");
    EXPECT_EQ(Coins(), 499);
    EXPECT_FALSE(panel->Spinning());
    EXPECT_NE(Live<GetCoinsPanel>(), nullptr);
}

TEST_F(Wheel, AVideoPlaysFiveSpinsOneTipAtATime) {
    TurnPanel* panel = Open();
    Commands();
    Click("TurnPanel/form/adDrawBtn");
    Frames(1);
    EXPECT_EQ(Commands(), Strings{"TestADShowVideo Draws"});
    Strings counts;
    for (int spin = 0; spin < TurnPanel::kSeriesSpins; ++spin) {
        SCOPED_TRACE(spin);
        EXPECT_TRUE(panel->Spinning());
        EXPECT_EQ(Buttons(*panel), "- - -");
        Seconds(kSpin);
        EXPECT_FALSE(panel->Spinning()) << "the next spin waits for the tip";
        counts.push_back(TipCount());
        EXPECT_NE(counts.back(), "");
        // Cleared before each Collect, so the log read after the loop holds only what followed the
        // fifth tip.
        Log::Clear();
        Collect();
    }
    EXPECT_FALSE(panel->Spinning());
    const Strings log = LogTexts();
    EXPECT_NE(std::find(log.begin(), log.end(), "结束抽奖"), log.end());
    EXPECT_EQ(Buttons(*panel), "ad coin close");
    EXPECT_EQ(counts.size(), 5u);
}

TEST_F(Wheel, APendingVideoRefusesTheSpinsButNotTheCloseButton) {
    BrawnManager::Instance().SetCoins(1000);
    TurnPanel* panel = Open();
    host.SetVideoPolicy(ScriptedHost::VideoPolicy::Hold);
    Click("TurnPanel/form/adDrawBtn");
    EXPECT_EQ(Buttons(*panel), "- - close");
    EXPECT_FALSE(TryClick("TurnPanel/form/coinDrawBtn"));
    panel->PlayTurn(); // a bound control that bypasses the button is refused too
    EXPECT_EQ(Coins(), 1000);
    Commands();
    host.Deliver("callFail", "");
    Frames(1);
    EXPECT_EQ(Alerts(), Strings{"No spins this time!"});
    EXPECT_EQ(Buttons(*panel), "ad coin close");
    EXPECT_FALSE(panel->Spinning());
}

TEST_F(Wheel, AWheelClosedWhileItsVideoPlaysOpensAgainToPlayTheFiveSpins) {
    Open();
    host.SetVideoPolicy(ScriptedHost::VideoPolicy::Hold);
    Click("TurnPanel/form/adDrawBtn");
    Click("TurnPanel/form/closeBtn");
    Seconds(0.6);
    ASSERT_EQ(Live<TurnPanel>(), nullptr);
    host.Deliver("callMsg", "ok");
    Frames(1);
    // The first panel is gone by now, so the pointer is looked up again after the answer has
    // opened the wheel.
    TurnPanel* panel = Live<TurnPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->gameObject().activeSelf());
    int tips = 0;
    for (int spin = 0; spin < TurnPanel::kSeriesSpins; ++spin) {
        Seconds(kSpin);
        if (TipCount() != "") ++tips;
        Collect();
    }
    EXPECT_EQ(tips, 5);
    EXPECT_EQ(Buttons(*panel), "ad coin close");
}

TEST_F(Wheel, ClearTweenLandsASpinAtOnceWithItsPrize) {
    BrawnManager::Instance().SetCoins(500);
    TurnPanel* panel = Open();
    panel->PlayTurn();
    Seconds(1.0);
    ASSERT_TRUE(panel->Spinning());
    // Taken after the price has emptied the coins, so Coins() + Stamina() - stamina below equals
    // the prize count whichever kind was drawn.
    const int32_t stamina = Stamina();
    Click("TurnPanel/form/turnTable"); // a tap on the turning wheel
    EXPECT_FALSE(panel->Spinning());
    EXPECT_LT(AngleGap(TurnPanel::WheelAngle(WheelOf(*panel)), 45.0f * float(panel->drawn() - 1)), 0.05f);
    const Prize prize = *RewardPrizes::Wheel(panel->drawn());
    EXPECT_EQ(Coins() + Stamina() - stamina, prize.count);
    // The prize is already in the balances; the tip is checked a frame later.
    Frames(1);
    EXPECT_EQ(TipCount(), std::to_string(prize.count));
}

// A video's answer that comes while a paid spin turns lands that spin first (its prize is paid),
// then plays the five spins.
TEST_F(Wheel, AnAnswerDuringAPaidSpinNeverLosesIt) {
    BrawnManager::Instance().SetCoins(500);
    TurnPanel* panel = Open();
    panel->PlayTurn();
    Seconds(1.0);
    const int32_t stamina = Stamina();
    // Calls the answer handler directly, with no video requested, to place it exactly in mid-spin.
    TurnPanel::OnVideo(true);
    EXPECT_GT(Coins() + Stamina() - stamina, 0) << "the paid spin's prize";
    EXPECT_TRUE(panel->Spinning()) << "the first of the five";
    // The spin now turning has already been taken off the five.
    EXPECT_EQ(panel->spinsLeft(), 4);
}

// The spins a video gives are owed in the store until each is played: a wheel gone in the middle of
// a series (a scene change, the app killed) plays the rest at its next opening, each once.
TEST_F(Wheel, TheSpinsOfAVideoStillOwedPlayAtTheNextOpening) {
    TurnPanel* panel = Open();
    const int32_t before = Coins() + Stamina();
    TurnPanel::OnVideo(true);
    EXPECT_EQ(Keys::WheelSpinsOwed.Get(), 4) << "the first spin is paid and counted off";
    int32_t paid = RewardPrizes::Wheel(panel->drawn())->count;
    Seconds(kSpin);
    Collect();
    Frames(1);
    EXPECT_EQ(Keys::WheelSpinsOwed.Get(), 3);
    paid += RewardPrizes::Wheel(panel->drawn())->count;
    Hide<TurnPanel>();
    ASSERT_EQ(Live<TurnPanel>(), nullptr);
    EXPECT_EQ(Coins() + Stamina() - before, paid) << "two spins paid";

    panel = Open();
    int spins = 0;
    for (; spins < 6 && (panel->Spinning() || Keys::WheelSpinsOwed.Get() > 0); ++spins) {
        paid += RewardPrizes::Wheel(panel->drawn())->count;
        Seconds(kSpin);
        Collect();
        Frames(1);
    }
    EXPECT_EQ(spins, 3);
    EXPECT_FALSE(Store::Instance().HasKey(Keys::WheelSpinsOwed.name));
    EXPECT_EQ(Coins() + Stamina() - before, paid) << "five spins, each paid once";
    EXPECT_EQ(Buttons(*panel), "ad coin close");
}

} // namespace
} // namespace tw::test
