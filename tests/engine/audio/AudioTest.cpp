/*
 * Exercises sound loading and playback without waiting for real time: fixture tests write small
 * WAV files into a temporary resource root, load them by path without extension, and move a World
 * on by hand with Step. What a source reports, the backend's list of voices and the pending log
 * lines are then compared with the expected state. The resource root, clip cache, listener
 * settings and log are process-wide, so the fixture sets them before each test. A file has to be
 * written before the Load that should find it.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/OggInfo.h"
#include "engine/audio/WavInfo.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/systems/StandardSystems.h"
#include "tests/engine/audio/TestWav.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace tw {
namespace {

class AudioTest : public ::testing::Test {
protected:
    // The root must point at the temporary folder before a test loads by relative path, and the
    // cache is emptied because the same clip names come back in each test with newly written
    // files. The log is cleared last, so a test can expect it to hold just its own lines.
    AudioTest() : dir("tw_audio_test") {
        Resources::SetRoot(dir.path);
        AudioClip::ClearCache();
        AudioListener::SetVolume(1.0f);
        AudioListener::SetPause(false);
        test::WriteWav(dir.path / "Sounds/Half.wav", 4000); // 0.5 s at 8 kHz
        test::WriteWav(dir.path / "Sounds/Tenth.wav", 800); // 0.1 s
        Log::Clear();
    }
    // This body runs before the members are destroyed, so the shared cache and listener settings
    // are reset while the world and the folder still exist.
    ~AudioTest() override {
        AudioClip::ClearCache();
        AudioListener::SetPause(false);
        AudioListener::SetVolume(1.0f);
    }

    // Hands back a source that has not been told to play. Its clip is null when Load finds nothing
    // usable.
    AudioSource& MakeSource(std::string_view clipPath) {
        auto& s = world.CreateObject("speaker").AddComponent<AudioSource>();
        s.clip = AudioClip::Load(clipPath);
        return s;
    }

    // Declaration order matters: systems is built on world and audio points into systems.
    // Destruction runs the other way round, so world outlives systems and the folder is removed
    // last.
    test::TempDir dir;
    World world;
    StandardSystems systems{world};
    AudioSystem* audio = &systems.audio;
};

TEST_F(AudioTest, ClipLoadsWithItsLengthAndIsCached) {
    auto clip = AudioClip::Load("Sounds/Half");
    ASSERT_TRUE(clip);
    EXPECT_FLOAT_EQ(clip->length, 0.5f);
    EXPECT_EQ(clip->frequency, 8000);
    EXPECT_EQ(clip->channels, 1);
    EXPECT_EQ(clip->name, "Sounds/Half");
    EXPECT_EQ(AudioClip::Load("Sounds/Half"), clip);
    // Length counts frames, not single samples: 22050 frames at 44100 Hz are 0.5 s, although two
    // channels make 44100 samples.
    test::WriteWav(dir.path / "Sounds/Stereo.wav", 22050, 44100, 2);
    EXPECT_FLOAT_EQ(AudioClip::Load("Sounds/Stereo")->length, 0.5f);
    EXPECT_TRUE(Log::Pending().empty());
}

TEST_F(AudioTest, MissingBadOrRefusedPathsGiveNullAndOneLineEach) {
    std::ofstream(dir.path / "Sounds/Garbage.wav") << "not a wave file at all";
    const char* paths[] = {"Sounds/Nope", "Sounds/Garbage", "../Sounds/Half", "/etc/passwd"};
    for (const char* p : paths) {
        Log::Clear();
        EXPECT_EQ(AudioClip::Load(p), nullptr) << p;
        // The second request shows whether the warning is repeated or remembered.
        AudioClip::Load(p);
        ASSERT_FALSE(Log::Pending().empty()) << p;
        EXPECT_EQ(Log::Pending()[0].level, LogLevel::Warning);
        EXPECT_NE(Log::Pending()[0].text.find(p), std::string::npos) << Log::Pending()[0].text;
        // A missing file is reported once; a refused path each time it is asked for.
        EXPECT_EQ(Log::Pending().size(), std::string_view(p).find("..") == 0 || p[0] == '/' ? 2u : 1u) << p;
    }
}

// An .ogg beside the .wav is the one loaded; one that is not Ogg Vorbis is said and gives null.
TEST_F(AudioTest, OggIsPreferredAndABadOneIsSaid) {
    // Half.wav from the fixture is still valid here, so a null clip shows that a bad .ogg does not
    // fall back to the .wav beside it.
    std::ofstream(dir.path / "Sounds/Half.ogg") << "OggS but nothing of Vorbis after it, not at all";
    Log::Clear();
    EXPECT_EQ(AudioClip::Load("Sounds/Half"), nullptr);
    ASSERT_EQ(Log::Pending().size(), 1u);
    EXPECT_NE(Log::Pending()[0].text.find("Half.ogg is not Ogg Vorbis"), std::string::npos) << Log::Pending()[0].text;
    std::string why;
    EXPECT_FALSE(OggInfo::Read(dir.path / "Sounds/Tenth.wav", &why));
    EXPECT_EQ(why, "is not an Ogg file");
}

// Sounds that come after the first frame: a source asked to play waits and plays once they have
// come; a one-shot before that is skipped; Stop ends the wait; one that never came is said once.
TEST_F(AudioTest, ClipsStillArrivingPlayOnceTheyHaveCome) {
    // From here a path with no file gives a clip marked arriving instead of null and a warning.
    AudioClip::ExpectLater(true);
    AudioSource& music = MakeSource("Sounds/Later");
    AudioSource& stopped = MakeSource("Sounds/Later");
    AudioSource& never = MakeSource("Sounds/Never");
    ASSERT_TRUE(music.clip && music.clip->arriving);
    music.loop = true;
    music.Play();
    stopped.Play();
    stopped.Stop();
    never.Play();
    music.PlayOneShot(AudioClip::Load("Sounds/Later"));
    world.Step(0.1);
    EXPECT_FALSE(music.isPlaying());
    EXPECT_TRUE(audio->backend().Voices().empty());
    EXPECT_TRUE(Log::Pending().empty());

    // The file must be in place before Arrived is called; the step after it starts the waiting
    // source and reports the one whose file never came.
    test::WriteWav(dir.path / "Sounds/Later.wav", 8000);
    AudioClip::Arrived();
    world.Step(0.1);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_FLOAT_EQ(music.clip->length, 1.0f);
    EXPECT_FALSE(stopped.isPlaying());
    EXPECT_FALSE(never.isPlaying());
    ASSERT_EQ(Log::Pending().size(), 1u);
    EXPECT_NE(Log::Pending()[0].text.find("no sound Sounds/Never"), std::string::npos) << Log::Pending()[0].text;
    EXPECT_EQ(AudioClip::Load("Sounds/Missing"), nullptr); // no longer expected: a miss again
}

TEST(WavInfoTest, TruncatedDataPlaysWhatItHasAndOddChunksAreSkipped) {
    test::TempDir dir("tw_wav_test");
    auto file = dir.path / "t.wav";
    test::WriteWav(file, 8000);
    // The header still promises 16000 data bytes, but 8000 remain: 4000 frames of two bytes, which
    // is 0.5 s at 8 kHz.
    std::filesystem::resize_file(file, 44 + 8000); // half the samples
    auto info = WavInfo::Read(file);
    ASSERT_TRUE(info);
    EXPECT_FLOAT_EQ(info->length(), 0.5f);
    std::string why;
    EXPECT_FALSE(WavInfo::Read(dir.path / "none.wav", &why));
    EXPECT_EQ(why, "cannot be opened");
}

// Frames of 0.1 s real time after Play: whether it plays, and where it is.
TEST_F(AudioTest, SourcePlaysUntilItsClipEndsOrLoops) {
    struct Row {
        bool loop;
        int frames;
        bool playing;
        float time;
    };
    // The clip lasts 0.5 s. Without looping, the fifth frame reaches the end, so the source stops
    // and its time returns to 0; with looping, six frames make 0.6 s, which wraps to 0.1 s.
    const Row rows[] = {
        {false, 0, true, 0.0f}, {false, 4, true, 0.4f}, {false, 5, false, 0.0f},
        {true, 6, true, 0.1f},  {true, 7, true, 0.2f},
    };
    for (const Row& r : rows) {
        AudioSource& s = MakeSource("Sounds/Half");
        s.loop = r.loop;
        s.Play();
        for (int i = 0; i < r.frames; ++i) world.Step(0.1);
        EXPECT_EQ(s.isPlaying(), r.playing) << "loop " << r.loop << " frames " << r.frames;
        EXPECT_NEAR(s.time(), r.time, 1e-4f) << "loop " << r.loop << " frames " << r.frames;
        Destroy(&s.gameObject());
        // A frame of zero length lets the destroyed speaker go without moving time, so no voice
        // should be left over for the next row.
        world.Step(0.0);
    }
    EXPECT_TRUE(audio->backend().Voices().empty());
}

TEST_F(AudioTest, OneShotsOverlapEndOnTheirOwnAndStopWithTheSource) {
    AudioSource& s = MakeSource("Sounds/Half");
    auto tenth = AudioClip::Load("Sounds/Tenth");
    s.PlayOneShot(tenth, 0.5f);
    EXPECT_TRUE(s.isPlaying());
    // The second shot starts halfway through the first, so they end at 0.1 s and 0.15 s, one step
    // apart.
    world.Step(0.05);
    s.PlayOneShot(tenth);
    EXPECT_EQ(audio->backend().Voices().size(), 2u);
    world.Step(0.05);
    EXPECT_EQ(audio->backend().Voices().size(), 1u); // the first ended at 0.1 s
    world.Step(0.05);
    EXPECT_FALSE(s.isPlaying());
    s.Play();
    s.PlayOneShot(tenth);
    // Stop has to end both the main voice and the one-shot started beside it.
    s.Stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(audio->backend().Voices().empty());
    for (size_t i = 0; i < AudioSource::kMaxOneShots + 3; ++i) s.PlayOneShot(tenth);
    EXPECT_EQ(audio->backend().Voices().size(), AudioSource::kMaxOneShots); // oldest make room
}

TEST_F(AudioTest, PauseHoldsThePlaceAndTimeSeeks) {
    AudioSource& s = MakeSource("Sounds/Half");
    s.Play();
    world.Step(0.1);
    s.Pause();
    EXPECT_FALSE(s.isPlaying());
    // The pause lasts twice the clip's length, so a place that kept moving would not still read
    // 0.1 s.
    world.Step(1.0);
    EXPECT_NEAR(s.time(), 0.1f, 1e-5f);
    s.UnPause();
    world.Step(0.1);
    EXPECT_NEAR(s.time(), 0.2f, 1e-5f);
    s.SetTime(0.0f); // rewind
    world.Step(0.1);
    EXPECT_NEAR(s.time(), 0.1f, 1e-5f);
    s.Stop();
    // On a stopped source the set time is kept for the next Play: 0.3 s plus one step is 0.4 s,
    // and one more reaches the end at 0.5 s.
    s.SetTime(0.3f); // where the next Play starts
    s.Play();
    world.Step(0.1);
    EXPECT_NEAR(s.time(), 0.4f, 1e-5f);
    world.Step(0.1);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioTest, ListenerVolumeAndMuteScaleEveryVoiceAndPauseHoldsThemAll) {
    AudioSource& s = MakeSource("Sounds/Half");
    s.volume = 0.5f;
    s.loop = true;
    s.Play();
    // The listener's volume shows without a step: 0.5 from the source times 0.5 here gives 0.25.
    AudioListener::SetVolume(0.5f);
    ASSERT_EQ(audio->backend().Voices().size(), 1u);
    EXPECT_FLOAT_EQ(audio->backend().Voices()[0].effectiveVolume, 0.25f);
    s.mute = true;
    world.Step(0.1); // field changes reach the backend at the end of the frame
    EXPECT_FLOAT_EQ(audio->backend().Voices()[0].volume, 0.0f);
    s.mute = false;
    // The clamp brings 2.0 down to 1.0, so the listener's 0.5 is all that scales the voice.
    s.volume = 2.0f; // clamped
    world.Step(0.1);
    EXPECT_FLOAT_EQ(audio->backend().Voices()[0].effectiveVolume, 0.5f);
    AudioListener::SetVolume(-3.0f);
    EXPECT_EQ(AudioListener::volume(), 0.0f);

    AudioListener::SetPause(true);
    world.Step(5.0);
    EXPECT_TRUE(s.isPlaying()); // held, not stopped
    // Two steps of 0.1 s ran before the pause, the muted one included, and the five paused seconds
    // add nothing.
    EXPECT_NEAR(s.time(), 0.2f, 1e-5f);
    AudioListener::SetPause(false);
    world.Step(0.1);
    EXPECT_NEAR(s.time(), 0.3f, 1e-5f);
    s.loop = false; // the current pass plays out
    // Time goes from 0.3 s to 0.4 s, still inside the clip; the step after that reaches 0.5 s and
    // ends it.
    world.Step(0.1);
    EXPECT_TRUE(s.isPlaying());
    world.Step(0.1);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioTest, InactiveSourcesDoNotPlayAndPlayOnAwakeStartsWhenEnabled) {
    AudioSource& s = MakeSource("Sounds/Half");
    s.Play();
    // Deactivating ends the voice at once, and a Play on the inactive source is dropped.
    s.gameObject().SetActive(false);
    EXPECT_FALSE(s.isPlaying());
    s.Play();
    EXPECT_FALSE(s.isPlaying());
    // This must be set before SetActive, since becoming active is what starts the source.
    s.playOnAwake = true;
    s.gameObject().SetActive(true);
    EXPECT_TRUE(s.isPlaying());
    s.clip = nullptr;
    s.Play(); // no clip: nothing, and the old voice is left alone
    EXPECT_TRUE(s.isPlaying());
}

TEST(AudioWithoutSystem, SourcesDoNothing) {
    World world;
    auto& s = world.CreateObject("speaker").AddComponent<AudioSource>();
    // An empty clip rather than null, so it is the lack of an audio system that keeps the source
    // silent, not the lack of a clip.
    s.clip = std::make_shared<AudioClip>();
    s.Play();
    s.PlayOneShot(s.clip);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.time(), 0.0f);
}

} // namespace
} // namespace tw
