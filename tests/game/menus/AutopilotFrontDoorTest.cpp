// The autopilot around the run: it plays from the home screen's button, revives by video while
// the host grants it, restarts from the run-over panel when no video came, and ends at the stamina
// panel (asking once for its video) when stamina runs out.
#include "FrontDoorFixture.h"

#include "game/run/Autopilot.h"

namespace tw::test {
namespace {

class AutopilotFrontDoor : public FrontDoorFixture {
protected:
    void SetUp() override {
        FrontDoorFixture::SetUp();
        World::RegisterScene("Game", [this] {
            run = BuildMiniRun();
            CreateGameObject("MenuScene").AddComponent<MenuScene>();
            CreateGameObject("Autopilot").AddComponent<Autopilot>(); // as the app adds it
        });
    }
    void CrashAndWait() {
        Hit(run);
        Seconds(1.0); // the run-over panel comes up
    }
};

TEST_F(AutopilotFrontDoor, PlaysRevivesRestartsAndStopsAtTheStaminaPanel) {
    Returning(1);
    OpenHome();
    host.Deliver("callImgArr", "none");
    Seconds(1.0);
    EXPECT_EQ(State(), "running") << "play pressed";
    EXPECT_EQ(BrawnManager::Instance().Brawns(), 0);

    CrashAndWait();
    Commands();
    Seconds(1.0);
    EXPECT_EQ(Commands().front(), "TestADShowVideo buy");
    EXPECT_EQ(State(), "reviving");
    Seconds(5.0); // back on the river, the revive shield runs out

    host.SetVideoPolicy(ScriptedHost::VideoPolicy::Fail);
    CrashAndWait();
    Seconds(2.0); // revive asked for and refused, then restart: the run scene again
    EXPECT_EQ(world->activeScene(), "Game");
    EXPECT_EQ(State(), "idle");
    Seconds(1.5);
    EXPECT_EQ(LivePanels(), (Strings{"MainPanel", "BrawnPanel"}));
    Commands();
    Seconds(3.0);
    EXPECT_EQ(Commands(), Strings{}) << "the stamina video was asked for once";
    EXPECT_EQ(State(), "idle");
}

TEST_F(AutopilotFrontDoor, AGrantedStaminaVideoTakesItOnIntoTheNextRun) {
    Returning(0);
    OpenHome();
    host.Deliver("callImgArr", "none");
    Seconds(2.5);
    EXPECT_EQ(BrawnManager::Instance().Brawns(), 9);
    EXPECT_EQ(State(), "running");
}

} // namespace
} // namespace tw::test
