// The SDL backends, run with SDL's offscreen video and dummy audio drivers (no display or sound card).
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/sdl/SdlMixerBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvents.h"
#include "engine/input/InputSystem.h"
#include "engine/input/sdl/SdlInputBackend.h"
#include "engine/systems/StandardSystems.h"
#include "tests/engine/audio/TestWav.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace tw {
namespace {

// Hands made-up SDL events straight to the backend, then steps the world once so that Input shows
// them as a frame would. Only the test that opens the backend starts SDL's video.
class SdlInputTest : public ::testing::Test {
protected:
    // Queued events and the log outlive a single test, so both start empty. The 1000 by 2000
    // screen sets the scale for the pixel positions expected below.
    SdlInputTest() {
        InputEvents::Clear();
        Log::Clear();
        Screen::SetSize(1000, 2000);
    }
    ~SdlInputTest() override { InputEvents::Clear(); }

    // SDL gives finger positions as fractions of the window, from the top left. The touch id only
    // has to differ from SDL_MOUSE_TOUCHID, which marks touches made from the mouse.
    static SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID finger) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 7;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    // Only the scancode is filled in, so a lookup by keycode would find nothing here.
    static SDL_Event KeyEvent(Uint32 type, SDL_Scancode code, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = code;
        e.key.repeat = repeat;
        return e;
    }

    World world;
    StandardSystems systems{world};
    SdlInputBackend backend;
};

TEST_F(SdlInputTest, FingersMapToPixelsFromTheBottomLeftWithSmallIds) {
    // SDL's ids can be any number; they become 0 and 1 in order of arrival. The position is 0.25 *
    // 1000 = 250 and (1 - 0.25) * 2000 = 1500, since y is turned to grow upwards.
    backend.HandleEvent(Finger(SDL_FINGERDOWN, 0.25f, 0.25f, 9001));
    backend.HandleEvent(Finger(SDL_FINGERDOWN, 0.5f, 0.5f, 42));
    world.Step(1.0 / 60);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(250, 1500));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    // Lifted a little lower than it was pressed: the ended touch must report the new place, (1 -
    // 0.3) * 2000 = 1400.
    backend.HandleEvent(Finger(SDL_FINGERUP, 0.25f, 0.3f, 9001));
    world.Step(1.0 / 60);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(250, 1400));
    backend.HandleEvent(Finger(SDL_FINGERDOWN, 0.1f, 0.1f, 5)); // id 0 is free again
    world.Step(1.0 / 60);
    // Index and id are separate: the finger still held keeps id 1 but is now listed first.
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
}

TEST_F(SdlInputTest, MouseIsOneTouchAndItsFakeTouchesAreIgnored) {
    backend.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200));
    SDL_Event fakeTouch = Finger(SDL_FINGERDOWN, 0.1f, 0.1f, 1);
    fakeTouch.tfinger.touchId = SDL_MOUSE_TOUCHID;
    backend.HandleEvent(fakeTouch);
    backend.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_TOUCH_MOUSEID)); // mouse made from a touch
    world.Step(1.0 / 60);
    // Three presses came in and one counts. Letting the mouse event made from a touch through
    // would also have moved the pointer to (5, 1995).
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(100, 1800));
    backend.HandleEvent(Mouse(SDL_MOUSEBUTTONUP, 110, 200));
    world.Step(1.0 / 60);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(110, 1800));
}

TEST_F(SdlInputTest, KeysByScancodeWithoutRepeatsAndFocusLossReleasesAll) {
    backend.HandleEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_LEFT));
    backend.HandleEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT));
    backend.HandleEvent(Finger(SDL_FINGERDOWN, 0.5f, 0.5f, 1));
    world.Step(1.0 / 60);
    EXPECT_TRUE(Input::GetKeyDown(Key::Left));
    EXPECT_TRUE(Input::GetKey(Key::LeftShift));
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
    // The key is still held and SDL repeats it. Taken as a new press, it would make GetKeyDown
    // true a second time.
    backend.HandleEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_LEFT, 1));
    world.Step(1.0 / 60);
    EXPECT_FALSE(Input::GetKeyDown(Key::Left));
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // The test sends no key or finger release of its own, so the backend must make them: keys go
    // up, while the touch is canceled rather than ended.
    backend.HandleEvent(focus);
    world.Step(1.0 / 60);
    EXPECT_TRUE(Input::GetKeyUp(Key::Left));
    EXPECT_FALSE(Input::GetKey(Key::LeftShift));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    backend.HandleEvent(Finger(SDL_FINGERUP, 0.5f, 0.5f, 1)); // its finger was let go already
    world.Step(1.0 / 60);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(Log::Pending().empty());
}

TEST_F(SdlInputTest, ControllerStickAndDpadDriveTheAxes) {
    SDL_Event axis{};
    axis.type = SDL_CONTROLLERAXISMOTION;
    axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    // The lowest value of SDL's signed 16-bit range, one step further from zero than the highest.
    // The result must still be exactly 1, with the sign turned because SDL's y axis points down.
    axis.caxis.value = -32768; // pushed up
    backend.HandleEvent(axis);
    SDL_Event pad{};
    pad.type = SDL_CONTROLLERBUTTONDOWN;
    pad.cbutton.button = SDL_CONTROLLER_BUTTON_DPAD_LEFT;
    pad.cbutton.state = SDL_PRESSED;
    backend.HandleEvent(pad);
    world.Step(1.0 / 60);
    EXPECT_EQ(Input::GetAxis("Vertical"), 1.0f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
}

// Face and menu buttons become gamepad buttons; a press and release between two frames is still
// seen pressed in the first and released in the next.
TEST_F(SdlInputTest, ControllerButtonsAreGamepadButtons) {
    auto button = [](Uint32 type, Uint8 b) {
        SDL_Event e{};
        e.type = type;
        e.cbutton.button = b;
        e.cbutton.state = type == SDL_CONTROLLERBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        return e;
    };
    backend.HandleEvent(button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_START));
    backend.HandleEvent(button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_PADDLE1)); // not asked for
    backend.HandleEvent(button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A));
    // Pressed and released before a single Step. Applied at once, the release would hide the press
    // from the first frame, so it has to wait for the second.
    backend.HandleEvent(button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A));
    world.Step(1.0 / 60);
    EXPECT_TRUE(Input::GetGamepadButtonDown(GamepadButton::A));
    EXPECT_TRUE(Input::GetGamepadButton(GamepadButton::Start));
    world.Step(1.0 / 60);
    EXPECT_FALSE(Input::GetGamepadButton(GamepadButton::A));
    EXPECT_FALSE(Input::GetGamepadButtonDown(GamepadButton::A));
    EXPECT_TRUE(Input::GetGamepadButton(GamepadButton::Start));
    // The held-back release was used up by the second frame, so nothing waits for a third.
    EXPECT_TRUE(InputEvents::Pending().empty());
}

TEST_F(SdlInputTest, OpensUnderTheOffscreenDriver) {
    // The last argument 0 keeps a driver already chosen in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    backend.Open();
    // With these hints at "0" SDL does not turn touches into mouse events or the reverse, so one
    // press is not reported twice.
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_TOUCH_MOUSE_EVENTS), "0");
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_MOUSE_TOUCH_EVENTS), "0");
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_ACCELEROMETER_AS_JOYSTICK), "0");
    SDL_Event e;
    while (SDL_PollEvent(&e)) backend.HandleEvent(e);
    // Close comes while SDL is still running; SDL_Quit then shuts down what this test started.
    backend.Close();
    SDL_Quit();
}

// Runs the real mixer against small WAV files written to a temporary folder. Tests call Install
// themselves because SDL reads the driver's name from the environment, which must be set first.
// Time passes only through world.Step, so clip positions can be worked out exactly.
class SdlMixerTest : public ::testing::Test {
protected:
    SdlMixerTest() : dir("tw_sdl_mixer_test") {
        Resources::SetRoot(dir.path);
        // The cache is shared between tests, and a clip of the same name could otherwise come from
        // an earlier test's folder. Volume and pause are shared in the same way.
        AudioClip::ClearCache();
        AudioListener::SetVolume(1.0f);
        AudioListener::SetPause(false);
        test::WriteWav(dir.path / "Sounds/Blip.wav", 11025, 44100, 2); // 0.25 s
        // Comes last, so that messages from the setup do not count in a test's log checks.
        Log::Clear();
    }
    ~SdlMixerTest() override { AudioClip::ClearCache(); }

    test::TempDir dir;
    World world; // destroyed first: its sources stop, then the mixer closes
    StandardSystems systems{world};
    AudioSystem* audio = &systems.audio;
};

TEST_F(SdlMixerTest, PlaysThroughTheDummyDriverOrFallsBackWithOneWarning) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    bool mixer = SdlMixerBackend::Install(*audio);
    // Either outcome can pass, so the report records which backend really ran.
    RecordProperty("backend", audio->backend().name());
    if (mixer) {
        EXPECT_STREQ(audio->backend().name(), "sdl_mixer");
        EXPECT_TRUE(Log::Pending().empty());
    } else {
        EXPECT_STREQ(audio->backend().name(), "silent");
        ASSERT_EQ(Log::Pending().size(), 1u);
        EXPECT_EQ(Log::Pending()[0].level, LogLevel::Warning);
    }
    auto& s = world.CreateObject("speaker").AddComponent<AudioSource>();
    s.clip = AudioClip::Load("Sounds/Blip");
    ASSERT_TRUE(s.clip);
    s.Play();
    s.PlayOneShot(s.clip, 0.5f);
    if (mixer) {
        // The cast holds only because Install returned true; after a fallback the backend is
        // another type.
        auto* m = static_cast<SdlMixerBackend*>(&audio->backend());
        EXPECT_GE(m->ChannelOf(audio->backend().Voices()[0].id), 0);
    }
    world.Step(0.1);
    EXPECT_TRUE(s.isPlaying());
    s.loop = true;
    AudioListener::SetVolume(0.5f);
    AudioListener::SetPause(true);
    world.Step(0.1);
    AudioListener::SetPause(false);
    // 0.2 plus the next step of 0.1 passes the clip's 0.25 s, so the loop brings it round to 0.05.
    s.SetTime(0.2f);
    world.Step(0.1);
    EXPECT_TRUE(s.isPlaying()); // looping past its end
    s.loop = false;
    world.Step(0.0); // the loop ends at the end of this frame, at 0.05 s into the clip
    // 0.05 + 0.15 = 0.2, still inside the clip. The 0.05 after it reaches 0.25, where the clip
    // ends.
    world.Step(0.15);
    EXPECT_TRUE(s.isPlaying());
    world.Step(0.05);
    EXPECT_FALSE(s.isPlaying());
    // The one-shot's voice must be gone too, not just the one started by Play.
    EXPECT_TRUE(audio->backend().Voices().empty());
}

// A long clip streams from its file; one stream at a time, so a second long clip takes a chunk.
TEST_F(SdlMixerTest, LongClipStreamsAndKeepsTheTimelinesState) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!SdlMixerBackend::Install(*audio)) GTEST_SKIP() << "no dummy audio driver";
    auto* m = static_cast<SdlMixerBackend*>(&audio->backend());
    test::WriteWav(dir.path / "Sounds/Tune.wav", 8000 * 10, 8000, 1); // 10 s
    test::WriteWav(dir.path / "Sounds/Other.wav", 8000 * 10, 8000, 1);
    auto& music = world.CreateObject("music").AddComponent<AudioSource>();
    music.clip = AudioClip::Load("Sounds/Tune");
    music.loop = true;
    music.Play();
    ASSERT_EQ(audio->backend().Voices().size(), 1u);
    // Kept by value, so the same voice can be asked about after it has stopped.
    const VoiceId tune = audio->backend().Voices()[0].id;
    EXPECT_TRUE(m->IsStreamed(tune));
    // A streamed voice plays as SDL_mixer's music, of which there is one, and not on a numbered
    // channel.
    EXPECT_EQ(m->ChannelOf(tune), -1);
    EXPECT_TRUE(Mix_PlayingMusic());

    auto& other = world.CreateObject("other").AddComponent<AudioSource>();
    other.clip = AudioClip::Load("Sounds/Other");
    other.Play();
    const VoiceId second = audio->backend().Voices()[1].id;
    EXPECT_FALSE(m->IsStreamed(second));
    EXPECT_GE(m->ChannelOf(second), 0);

    world.Step(0.5);
    music.Pause();
    // Pausing reaches the mixer without a Step in between.
    EXPECT_TRUE(Mix_PausedMusic());
    music.UnPause();
    EXPECT_FALSE(Mix_PausedMusic());
    music.SetTime(9.9f);
    // 9.9 + 0.3 = 10.2, which is 0.2 s into the second round. The stream must survive this under
    // the same voice id.
    world.Step(0.3); // past its end: it loops on
    EXPECT_TRUE(music.isPlaying());
    EXPECT_TRUE(m->IsStreamed(tune));
    music.volume = 0.5f;
    AudioListener::SetVolume(0.5f);
    // A step of no time lets the new volumes reach the mixer without moving the clip.
    world.Step(0.0);
    // Passing -1 only reads the volume. The source's 0.5 times the listener's 0.5 gives a quarter
    // of the maximum.
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 4);
    music.Stop();
    world.Step(0.0);
    EXPECT_FALSE(Mix_PlayingMusic());
    EXPECT_FALSE(m->IsStreamed(tune));
    // The text after << is evaluated only when the check fails, and then the log has an entry to
    // index.
    EXPECT_TRUE(Log::Pending().empty()) << Log::Pending()[0].text;
}

TEST_F(SdlMixerTest, NoAudioDeviceFallsBackToSilentWithOneWarning) {
    // A driver name SDL does not know makes opening fail even on a machine with a sound card.
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    EXPECT_FALSE(SdlMixerBackend::Install(*audio));
    // The variable belongs to the whole process, so it is set back before anything else can
    // inherit the bad name.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_STREQ(audio->backend().name(), "silent");
    ASSERT_EQ(Log::Pending().size(), 1u);
    EXPECT_NE(Log::Pending()[0].text.find("audio: no audio device"), std::string::npos);
    auto& s = world.CreateObject("speaker").AddComponent<AudioSource>();
    s.clip = AudioClip::Load("Sounds/Blip");
    s.Play();
    // The silent backend still keeps time: the 0.25 s clip is playing at 0.2 and over at 0.3.
    world.Step(0.2);
    EXPECT_TRUE(s.isPlaying());
    world.Step(0.1);
    EXPECT_FALSE(s.isPlaying());
}

// The build's generated sounds load as clips and decode in the mixer without a warning.
TEST_F(SdlMixerTest, GeneratedSoundsDecode) {
#ifdef TW_ASSETS_DIR
    const std::filesystem::path root = TW_ASSETS_DIR;
#else
    const std::filesystem::path root;
#endif
    // The path is empty when the build does not define TW_ASSETS_DIR. Skipping comes before the
    // mixer is installed and the resource root moved.
    if (root.empty() || !std::filesystem::is_directory(root / "Sounds")) GTEST_SKIP() << "no generated sounds";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!SdlMixerBackend::Install(*audio)) GTEST_SKIP() << "no dummy audio driver";
    Resources::SetRoot(root);
    auto& s = world.CreateObject("speaker").AddComponent<AudioSource>();
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(root / "Sounds")) {
        if (entry.path().extension() != ".wav") continue;
        // Clips are loaded by their path under the root without the extension, so
        // "Sounds/Blip.wav" is asked for as "Sounds/Blip".
        auto clip = AudioClip::Load("Sounds/" + entry.path().stem().string());
        ASSERT_TRUE(clip) << entry.path();
        EXPECT_GT(clip->length, 0.0f) << entry.path();
        s.PlayOneShot(clip);
        ++count;
    }
    // With no WAV file in the folder the loop checks nothing, and the test would pass without this
    // line.
    EXPECT_GT(count, 0);
    EXPECT_TRUE(Log::Pending().empty()) << Log::Pending()[0].text;
}

} // namespace
} // namespace tw
