#pragma once
// AudioSystem: the world's sound service. It owns the backend (silent until the platform installs a
// real one), applies the listener's volume and pause, and at the end of each frame pushes sources'
// field changes and lets ended voices go, and starts the sources that waited for their clips once
// the sounds have come (AudioClip::Arrived).
//
//   tw::StandardSystems systems(world);           // adds it: silent, positions follow real time
//   tw::SdlMixerBackend::Install(audio);          // windowed: SDL_mixer, or stays silent
#include "engine/audio/AudioBackend.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

#include <memory>
#include <vector>

namespace tw {

class AudioSource;

class AudioSystem : public WorldSystem {
public:
    // Starts with a SilentAudioBackend on the current world's real time (realtimeSinceStartup).
    AudioSystem();
    ~AudioSystem() override;

    AudioBackend& backend() { return *backend_; }
    // Replaces the backend; whatever played on the old one stops.
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    const RealClock& realClock() const { return clock_; }

    // Sends AudioListener's volume and pause to the backend if they changed (AudioListener calls it).
    void ApplyListener();

    void OnEndFrame(World&) override;

private:
    friend class AudioSource;
    void Track(AudioSource& source);
    void Wait(AudioSource& source);
    void PlayWaiting();

    RealClock clock_;
    std::unique_ptr<AudioBackend> backend_;
    std::vector<Ref<AudioSource>> sources_; // sources with live voices
    std::vector<Ref<AudioSource>> waiting_; // sources asked to play a clip still arriving
    uint32_t arrivals_ = 0;                 // AudioClip::Arrivals() when they were last tried
    float appliedVolume_ = -1.0f;
    int appliedPause_ = -1;
};

} // namespace tw
