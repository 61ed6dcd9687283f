// The time scale's one owner: holds by owner, not by kind; the run's speed whenever none is left;
// a hold given back by its owner's death; the app's trips to the background.
#include "game/ui/RunHolds.h"

#include "engine/core/AppLifecycle.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace tw::test {
namespace {

class RunHoldsTest : public ::testing::Test {
protected:
    void TearDown() override { RunHolds::SetRunSpeed(1.0f); }
    static std::vector<std::string> Names() {
        std::vector<std::string> out;
        for (std::string_view n : RunHolds::Names()) out.emplace_back(n);
        return out;
    }
    World world;
};

TEST_F(RunHoldsTest, AnyHoldStopsTheRunAndTheLastOneGoneGivesItsOwnSpeedBack) {
    RunHolds::SetRunSpeed(1.5f); // a boost
    RunHold pause(HoldKind::Pause);
    auto game = std::make_unique<RunHold>(HoldKind::BagRain);
    pause.Take();
    pause.Take(); // one owner, one hold
    game->Take();
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(Names(), (std::vector<std::string>{"pause", "bagRain"}));
    EXPECT_TRUE(RunHolds::HeldOtherThan(HoldKind::BagRain)) << "the rain waits behind the pause panel";

    pause.Release();
    EXPECT_EQ(Time::timeScale(), 0.0f) << "the game still holds";
    EXPECT_FALSE(RunHolds::HeldOtherThan(HoldKind::BagRain));
    RunHolds::SetRunSpeed(1.0f); // the boost ends while held: nothing runs yet
    EXPECT_EQ(Time::timeScale(), 0.0f);
    RunHolds::SetRunSpeed(1.5f);

    game.reset(); // its owner died without a release
    EXPECT_FALSE(RunHolds::Held());
    EXPECT_EQ(Time::timeScale(), 1.5f) << "the boost cut short goes on";
    pause.Release();
    EXPECT_EQ(Time::timeScale(), 1.5f);
}

TEST_F(RunHoldsTest, TwoOwnersOfOneKindAreTwoHolds) {
    RunHold leaving(HoldKind::Pause), shown(HoldKind::Pause); // a panel destroyed as its successor shows
    leaving.Take();
    shown.Take();
    leaving.Release();
    EXPECT_EQ(Time::timeScale(), 0.0f);
    shown.Release();
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(RunHoldsTest, TheAppInTheBackgroundHoldsTheRun) {
    AppLifecycle::SetBackground(true);
    EXPECT_EQ(Names(), std::vector<std::string>{"background"});
    EXPECT_EQ(Time::timeScale(), 0.0f);
    AppLifecycle::SetBackground(false);
    EXPECT_FALSE(RunHolds::Held());
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

} // namespace
} // namespace tw::test
