/*
 * Tests the game's single sound player, BKMusic, in a small UI world: its creation, scene loads,
 * one-shot sounds, the voice loop, and the music and button sources. Each test calls the player,
 * steps frames or seconds, then reads what the calls left behind: temp objects found by tag, the
 * stored sound and music values, the listener volume, host commands and log lines. Those values
 * and the volume are shared outside the player, so the fixture sets them before each test.
 */
#include "UiTestWorld.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/store/Store.h"
#include "game/profile/BrawnManager.h"
#include "game/profile/StoredKeys.h"
#include "game/ui/BKMusic.h"
#include "game/ui/SceneNames.h"

#include <optional>
#include <string>

namespace tw::test {
namespace {

class Sound : public UiWorld {
protected:
    BKMusic* music = nullptr;
    AudioSource* bgm = nullptr;
    AudioSource* button = nullptr;

    void SetUp() override {
        UiWorld::SetUp();
        AudioListener::SetVolume(1.0f);
        Random::Seed(7);
        // Both start at 0, so the 1.0 the creation test reads can only have been written by the
        // player as it woke.
        BrawnManager::Instance().SetSoundValue(0.0f);
        BrawnManager::Instance().SetMusicValue(0.0f);
        GameObject& go = CreateGameObject("BKMusic");
        // Holds Awake back until SetUp returns, so the player wakes with its sources and voice
        // list already filled in.
        BuildScope build;
        music = &go.AddComponent<BKMusic>();
        bgm = &CreateGameObject("bgm", &go.transform()).AddComponent<AudioSource>();
        button = &CreateGameObject("btn0", &go.transform()).AddComponent<AudioSource>();
        button->clip = AudioClip::Load("Sounds/Button");
        music->bgmSource = bgm;
        music->BtnSources = {button};
        music->talkVoiceRes = {"Voice1", "Voice2", "Voice3", "Voice4"};
    }
    // StopSounds leaves the static listener volume at 0, which would otherwise carry over into
    // tests of other fixtures.
    void TearDown() override { AudioListener::SetVolume(1.0f); }

    // A one-shot sound or voice line appears here as one tagged object, so the size is the number
    // of sounds still pending.
    std::vector<GameObject*> TempSounds() { return world.FindGameObjectsWithTag(BKMusic::kTempTag); }
    static float Length(const char* res) { return AudioClip::Load(res)->length; }
};

TEST_F(Sound, CreationSwitchesSoundOnAndSurvivesSceneLoads) {
    Frames(1); // the build scope closed: Awake has run
    EXPECT_EQ(BKMusic::Instance(), music);
    EXPECT_EQ(BrawnManager::Instance().SoundValue(), 1.0f);
    EXPECT_EQ(BrawnManager::Instance().MusicValue(), 1.0f);
    EXPECT_TRUE(music->gameObject().persistent());
}

// A launch after the settings' switch was turned off stays silent, so the switch (which shows
// the stored volumes) and the sound agree; a switch left on, or never touched, plays.
TEST_F(Sound, ALaunchFollowsTheStoredSoundSwitch) {
    // `sfx` is the stored switch, nullopt standing for a store without the key; `volume` is what
    // both values and the listener must hold after the launch.
    struct Case {
        std::optional<int32_t> sfx;
        float volume;
    };
    for (const Case& c : {Case{std::nullopt, 1.0f}, Case{1, 1.0f}, Case{0, 0.0f}}) {
        SCOPED_TRACE(c.sfx ? std::to_string(*c.sfx) : "absent");
        // The old player has to be gone before the next one wakes, since only one player stays
        // live; the frame lets the destruction finish.
        Destroy(&BKMusic::Instance()->gameObject());
        Frames(1);
        Store::Instance().DeleteAll();
        if (c.sfx) Keys::SFX.Set(*c.sfx);
        // 0.5 is neither expected result, so a launch that left any of the three volumes alone
        // would fail for every case.
        BrawnManager::Instance().SetSoundValue(0.5f);
        BrawnManager::Instance().SetMusicValue(0.5f);
        AudioListener::SetVolume(0.5f);
        music = &CreateGameObject("BKMusic").AddComponent<BKMusic>();
        Frames(1);
        ASSERT_EQ(BKMusic::Instance(), music);
        EXPECT_EQ(BrawnManager::Instance().SoundValue(), c.volume);
        EXPECT_EQ(BrawnManager::Instance().MusicValue(), c.volume);
        EXPECT_EQ(AudioListener::volume(), c.volume);
    }
}

TEST_F(Sound, EachVisitToTheStartSceneLeavesTheOnePlayerThereWas) {
    Frames(1);
    music->StopSounds(); // switched off in the settings: a later player must not switch it on again
    for (int visit = 0; visit < 3; ++visit) {
        world.LoadScene(Scenes::Start);
        Frames(2);
    }
    EXPECT_EQ(world.FindObjectsOfType<BKMusic>(true).size(), 1u);
    EXPECT_EQ(BKMusic::Instance(), music);
    EXPECT_EQ(music->bgmSource.get(), bgm);
    EXPECT_EQ(BrawnManager::Instance().SoundValue(), 0.0f);
    // The two are the fixture's own bgm and btn0.
    EXPECT_EQ(world.FindObjectsOfType<AudioSource>(true).size(), 2u) << "no sources of a second player";
}

TEST_F(Sound, OneShotObjectLivesForItsTimeWhateverTheClip) {
    ASSERT_GT(Length("Sounds/Music"), 2.0f) << "a clip longer than the object's life";
    struct Case {
        const char* res;
        float desTime;
    };
    for (const Case& c : {Case{"Sounds/Button", 1.0f}, Case{"Sounds/Music", 1.0f}, Case{"Sounds/Coin", 2.5f}}) {
        BrawnManager::Instance().SetSoundValue(0.0f); // silent, but the object comes and goes all the same
        music->PlaySound(c.res, c.desTime);
        std::vector<GameObject*> temp = TempSounds();
        ASSERT_EQ(temp.size(), 1u) << c.res;
        EXPECT_EQ(temp[0]->name(), "SoundTempObj");
        auto* source = temp[0]->GetComponent<AudioSource>();
        EXPECT_EQ(source->volume, 0.0f);
        EXPECT_EQ(source->clip, AudioClip::Load(c.res));
        // The Ref turns false once the object is destroyed, so it can be tested after the raw
        // pointers have gone stale.
        Ref<GameObject> ref = temp[0];
        // Brackets the end of life to a tenth of a second: with desTime 1.0 the object is there at
        // 0.95 s and gone at 1.05 s. It also leaves no temp object for the next case's count of
        // one.
        Seconds(c.desTime - 0.05);
        EXPECT_TRUE(ref) << c.res;
        if (c.res == std::string("Sounds/Music")) {
            EXPECT_TRUE(source->isPlaying()) << "still playing when cut off";
        }
        Seconds(0.1);
        EXPECT_FALSE(ref) << c.res;
    }
}

TEST_F(Sound, StopSoundsDuringAVoiceLoopRemovesEveryPendingSound) {
    Frames(1);
    music->PlayVoice();
    music->PlaySound1("Sounds/Music");
    music->PlaySound("Sounds/Button");
    Seconds(0.1);
    // One object from each of the three calls; the voice line is still its first, as 0.1 s is too
    // short for a second.
    EXPECT_EQ(TempSounds().size(), 3u);
    EXPECT_EQ(HostCommands(), std::vector<std::string>{"PlaySound Sounds/Music_true_0_0"});

    music->StopSounds();
    Frames(1);
    EXPECT_TRUE(TempSounds().empty());
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    EXPECT_EQ(BrawnManager::Instance().SoundValue(), 0.0f);
    EXPECT_EQ(BrawnManager::Instance().MusicValue(), 0.0f);
    EXPECT_TRUE(music->isStopVoice);
    // Long enough for a loop that was still running to have started another line.
    Seconds(10.0);
    EXPECT_TRUE(TempSounds().empty()) << "the voice loop ended";

    music->PlayVoice(); // cut off as soon as it starts, from now on
    Frames(1);
    EXPECT_TRUE(TempSounds().empty());

    music->stopSound1("Sounds/Music");
    music->OpenSounds();
    // The earlier check took the PlaySound command out of the list, so this also shows that
    // StopSounds, OpenSounds and the second PlayVoice sent the host nothing.
    EXPECT_EQ(HostCommands(), std::vector<std::string>{"StopSound Sounds/Music_true_0_0"});
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    EXPECT_EQ(BrawnManager::Instance().SoundValue(), 1.0f);
    EXPECT_EQ(BrawnManager::Instance().MusicValue(), 1.0f);
}

TEST_F(Sound, VoiceLinesFollowEachOtherOnGameTime) {
    Frames(1);
    music->PlayVoice();
    std::vector<GameObject*> lines = TempSounds();
    ASSERT_EQ(lines.size(), 1u);
    Ref<GameObject> first = lines[0];
    // The line is picked from the voice list, so the waits below are measured from its own clip.
    // With a 2 s clip the checks fall at 1.95 s, 2.05 s, 2.85 s and 3.05 s.
    const float length = first->GetComponent<AudioSource>()->clip->length;
    ASSERT_GT(length, 0.2f);

    Seconds(length - 0.05);
    EXPECT_EQ(TempSounds().size(), 1u);
    Seconds(0.1);
    EXPECT_EQ(TempSounds().size(), 2u) << "the next line has started";
    Seconds(0.8);
    EXPECT_TRUE(first) << "the finished line lingers 1 s";
    Seconds(0.2);
    EXPECT_FALSE(first);

    Time::SetTimeScale(0.0f); // game time: the loop holds while paused
    // Holding the count covers both halves: no new line starts and no finished line is removed
    // while time stands still.
    const size_t held = TempSounds().size();
    Seconds(20.0);
    EXPECT_EQ(TempSounds().size(), held);
    Time::SetTimeScale(1.0f);
}

TEST_F(Sound, MusicAndButtonSourcesReadTheSwitchesWhenPlayed) {
    Frames(1);
    // Changed after the player woke, and to two different values, so a volume cached at creation
    // or read from the wrong switch would show.
    BrawnManager::Instance().SetMusicValue(0.5f);
    BrawnManager::Instance().SetSoundValue(0.25f);
    LogTexts();
    music->PlayMusic("Sounds/Music");
    EXPECT_EQ(LogTexts(), std::vector<std::string>{"播放音乐Music"});
    EXPECT_TRUE(bgm->isPlaying());
    EXPECT_EQ(bgm->volume, 0.5f);
    EXPECT_EQ(bgm->clip, AudioClip::Load("Sounds/Music"));

    // Set the wrong way round on purpose: playing by index must clear both, or the click would
    // repeat or be silent.
    button->loop = true;
    button->mute = true;
    music->PlaySound(0);
    EXPECT_TRUE(button->isPlaying());
    EXPECT_EQ(button->volume, 0.25f);
    EXPECT_FALSE(button->loop);
    EXPECT_FALSE(button->mute);
    EXPECT_NEAR(button->time(), 0.0f, 1e-3f);

    // An int selects a place in BtnSources, not a clip path; with one entry there, only index 0
    // exists.
    music->PlaySound(3); // no such source: a warning, nothing else
    auto lines = Log::Take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Warning);
}

} // namespace
} // namespace tw::test
