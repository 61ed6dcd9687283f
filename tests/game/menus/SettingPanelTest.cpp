// The settings: the audio switch (both stored volumes and the run's own switch, kept through the
// next run), the channel's logout, e-mail and oppo settings, and the exit and logout confirmations.
#include "FrontDoorFixture.h"

#include <unistd.h>

#include <filesystem>

#include "engine/audio/AudioListener.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/menus/ExitPanel.h"
#include "game/menus/LogoutPanel.h"
#include "game/menus/SettingPanel.h"

namespace tw::test {
namespace {

// Opens the settings panel with clicks on the home screen and plays the host's part by delivering
// JSON replies, then compares visible buttons, stored values and commands sent back. SetUp leaves
// each test on the home screen with the start-up commands already drained. Commands() hands over
// what has gathered since its last call, so a bare call to it marks the point from which the next
// comparison counts. Panels fade, so time must pass before one counts as shown or gone.
class Settings : public FrontDoorFixture {
protected:
    void SetUp() override {
        FrontDoorFixture::SetUp();
        Returning(5);
        OpenHome();
        host.Deliver("callImgArr", "none");
        Seconds(0.6); // the scene's invitation to the host goes out
        Commands();
    }
    SettingPanel* Open() {
        // The click only starts the opening; a frame passes before the panel is looked up. The
        // result is null when no such panel is live.
        Click("MainPanel/settingBtn");
        Frames(1);
        return Live<SettingPanel>();
    }
    // An unset reference counts as not shown instead of being dereferenced.
    static bool Shown(const Ref<Button>& b) { return b && b->gameObject().activeSelf(); }
    // Which audio buttons show: music-on, music-off, sound-on, sound-off ("open" switches on).
    static std::vector<bool> Audio(SettingPanel& s) {
        // The order matters to all expectations below. With audio offered, one button of each pair
        // shows, so {true, false, true, false} means that both music and sound are off.
        return {Shown(s.musicOpenBtn), Shown(s.musicCloseBtn), Shown(s.soundOpenBtn), Shown(s.soundCloseBtn)};
    }
};

TEST_F(Settings, TheAudioSwitchTurnsEverythingAndStaysOffThroughTheNextRun) {
    struct Case {
        float music, sound;
        std::vector<bool> shown;
    };
    // Each volume picks its own pair of buttons: music 1 with sound 0 shows music-off and
    // sound-on, giving {false, true, true, false}.
    const Case cases[] = {
        {0.0f, 0.0f, {true, false, true, false}},
        {0.5f, 1.0f, {false, true, false, true}}, // not exactly 0 counts as on
        {1.0f, 0.0f, {false, true, true, false}},
    };
    for (const Case& c : cases) {
        BrawnManager::Instance().SetMusicValue(c.music);
        BrawnManager::Instance().SetSoundValue(c.sound);
        SettingPanel* s = Open();
        EXPECT_EQ(Audio(*s), c.shown) << c.music << " " << c.sound;
        UIManager::Instance().HidePanel<SettingPanel>();
        // Lets the fade-out end, so the next row does not meet a panel still on its way out.
        Seconds(0.6);
    }

    // Music must be on for its off button to be clickable. Sound is still 0 from the last row.
    BrawnManager::Instance().SetMusicValue(1.0f);
    SettingPanel* s = Open();
    Click("SettingPanel/musicCloseBtn");
    EXPECT_EQ(Audio(*s), (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(Keys::MusicValue.Get(), 0.0f);
    EXPECT_EQ(Keys::SoundValue.Get(), 0.0f);
    // The run's switch is an integer key apart from the two volumes, and one press has to change
    // all three as well as the listener.
    EXPECT_EQ(Keys::SFX.Get(), 0);
    EXPECT_EQ(AudioListener::volume(), 0.0f);

    OpenHome(); // the run scene again: its controller reads the stored switch
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    EXPECT_EQ(run.gc->soundBTN->sprite, run.gc->soundOFF);

    // The panel is opened and looked up again after the scene change; the earlier pointer is not
    // reused.
    s = Open();
    Click("SettingPanel/musicOpenBtn");
    EXPECT_EQ(Audio(*s), (std::vector<bool>{false, true, false, true}));
    EXPECT_EQ(Keys::MusicValue.Get(), 1.0f);
    EXPECT_EQ(Keys::SoundValue.Get(), 1.0f);
    EXPECT_EQ(Keys::SFX.Get(), 1);
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    // The run's own button changes its picture with the press, without the scene being opened
    // again.
    EXPECT_EQ(run.gc->soundBTN->sprite, run.gc->soundON);
}

TEST_F(Settings, TheChannelDecidesLogoutTheEmailLineAndTheAudioButtons) {
    struct Case {
        Language language;
        const char* reply;
        bool logout, mail;
        const char* mailText;
        bool audio;
    };
    // A field absent from the reply counts as false, so the oppo_rpk row hides both logout and
    // mail. The mail text is written even while hidden, which leaves the bare "Email: " when there
    // is no address.
    const Case cases[] = {
        {Language::English, R"({"showLogout":true,"showMail":true,"mail":"help@tidewake.example"})", true, true,
         "Email: help@tidewake.example", true},
        {Language::Chinese, R"({"showLogout":false,"showMail":true,"mail":"a@b.c","channelName":"vivo"})", false, true,
         "客服邮箱:a@b.c", true},
        {Language::English, R"({"showMail":false,"mail":"","channelName":"oppo"})", false, false, "Email: ", false},
        {Language::English, R"({"channelName":"oppo_rpk"})", false, false, "Email: ", false},
        {Language::English, R"({"channelName":"oppo_o_rpk"})", false, false, "Email: ", false},
        {Language::English, R"({"channelName":"xiaomi"})", false, false, "Email: ", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        LanguageManager::mLanguage = c.language;
        SettingPanel* s = Open();
        // Both start hidden, so a row that expects them shown proves that the reply did it.
        EXPECT_FALSE(Shown(s->logoutBtn));
        EXPECT_FALSE(s->email->gameObject().activeSelf());
        host.Deliver("callChannel", c.reply);
        Frames(1);
        EXPECT_EQ(Shown(s->logoutBtn), c.logout);
        EXPECT_EQ(s->email->gameObject().activeSelf(), c.mail);
        EXPECT_EQ(s->email->text, c.mailText);
        const std::vector<bool> audio = Audio(*s);
        // Two of the four buttons show when audio is allowed, one from each pair, whatever the
        // volumes are.
        EXPECT_EQ(std::count(audio.begin(), audio.end(), true), c.audio ? 2 : 0);
        if (!c.audio) {
            UIManager::Instance().ShowPanel<SettingPanel>(); // shown again: still hidden
            EXPECT_EQ(Audio(*s), (std::vector<bool>{false, false, false, false}));
        }
        // Overwrites the row's reply; otherwise its logout and mail settings could carry over and
        // break the next row's check that both start hidden.
        host.Deliver("callChannel", R"({"showLogout":false,"showMail":false,"mail":"","channelName":"test"})");
        UIManager::Instance().HidePanel<SettingPanel>();
        Seconds(0.6);
    }
}

TEST_F(Settings, ShowAndHideTellTheHost) {
    Commands();
    Open();
    EXPECT_EQ(Commands(), (Strings{"TestADShowNative 101", "TestADShowNative 101"})); // the button, the panel
    QuietSounds();
    // The host is told by the press itself: no frame passes before the comparison.
    Click("SettingPanel/closeBtn");
    EXPECT_EQ(Commands(), Strings{"ADShowNative 106"});
    EXPECT_EQ(Sounds(), Strings{"Sounds/Button"});
}

TEST_F(Settings, ExitAsksTheHostFirstThenSavesAndQuits) {
    Open();
    Click("SettingPanel/exitBtn");
    Frames(1);
    ExitPanel* exit = Live<ExitPanel>();
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->panelCanvasGroup->alpha, 0.0f) << "unseen until the host answers";
    EXPECT_FALSE(exit->panelCanvasGroup->blocksRaycasts);
    // Drains what opening sent, so the 101 below can only come from the host's answer.
    Commands();
    host.Deliver("callChannel", R"({"showExit":true})");
    Seconds(0.4);
    EXPECT_EQ(Commands(), Strings{"ADShowNative 101"});
    EXPECT_EQ(exit->panelCanvasGroup->alpha, 1.0f);

    Click("ExitPanel/noBtn");
    Seconds(0.6);
    EXPECT_EQ(Live<ExitPanel>(), nullptr);
    // Declining sends the host nothing, unlike closing the settings panel, which sends 106.
    EXPECT_EQ(Commands(), Strings{});

    Click("SettingPanel/exitBtn");
    host.Deliver("callChannel", R"({"showExit":true})");
    Seconds(0.4);
    // The process id in the folder name keeps test processes running at the same time apart.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("tw-exit-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(Store::Instance().Open(dir));
    Keys::Gems.Set(4); // a value not yet saved
    Click("ExitPanel/yesBtn");
    // The second press is refused, so the quit command is sent once.
    EXPECT_FALSE(TryClick("ExitPanel/yesBtn"));
    // The 101 belongs to the second showing of the dialog, as nothing was drained since it opened.
    EXPECT_EQ(Commands(), (Strings{"ADShowNative 101", "ADShowQuit "}));
    {
        // A second Store reads the file itself; the shared one would give 4 from memory even
        // without a save.
        Store onDisk; // what another process would find
        ASSERT_TRUE(onDisk.Open(dir));
        EXPECT_EQ(onDisk.GetInt("TidewakeGems", 0), 4) << "saved before the host quits";
    }
    Store::Instance().Close();
    std::filesystem::remove_all(dir);
}

TEST_F(Settings, WithoutTheHostsExitDialogTheGameExitsAtOnce) {
    Open();
    Click("SettingPanel/exitBtn");
    Commands();
    host.Deliver("callChannel", R"({"showExit":false})");
    Frames(1);
    // The refusal alone sends the quit: there is no yes press and no 101, and the panel then goes
    // away by itself.
    EXPECT_EQ(Commands(), Strings{"ADShowQuit "});
    Seconds(0.6);
    EXPECT_EQ(Live<ExitPanel>(), nullptr);
}

TEST_F(Settings, LogoutAsksTheHostAndStaysOpen) {
    Open();
    // The logout button stays hidden until a reply allows it, so this must come before the click.
    host.Deliver("callChannel", R"({"showLogout":true})");
    Frames(1);
    Commands();
    Click("SettingPanel/logoutBtn");
    Frames(1);
    EXPECT_EQ(Commands(), Strings{"ADShowNative 101"});
    Click("LogoutPanel/yesBtn");
    EXPECT_EQ(Commands(), Strings{"onLogout "});
    // Longer than a fade-out, so a panel that had begun to close would be gone by the next check.
    // Yes only passes the request on; No is what closes the panel.
    Seconds(0.6);
    EXPECT_NE(Live<LogoutPanel>(), nullptr);
    Click("LogoutPanel/noBtn");
    EXPECT_EQ(Commands(), Strings{"ADShowNative 106"});
    Seconds(0.6);
    EXPECT_EQ(Live<LogoutPanel>(), nullptr);
}

} // namespace
} // namespace tw::test
