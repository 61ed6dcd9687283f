#pragma once
// AudioListener: the volume and pause of everything the game plays (process-wide, as the player's
// settings are). Pause while the app is in the background; sources keep their place.
//
//   tw::AudioListener::SetVolume(settings.soundOn ? 1.0f : 0.0f);
//   tw::AudioListener::SetPause(true);   // app went to the background
namespace tw {

class AudioListener {
public:
    static float volume();
    static void SetVolume(float volume); // clamped to [0, 1]
    static bool pause();
    static void SetPause(bool paused);
};

} // namespace tw
