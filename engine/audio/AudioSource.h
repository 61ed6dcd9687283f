#pragma once
// AudioSource: plays clips from a game object. Field changes (volume, mute, loop) take effect by the
// end of the frame; Play, Pause, Stop act at once. A disabled source (or one on an inactive object)
// stops and cannot play.
//
//   auto& music = go.AddComponent<tw::AudioSource>();
//   music.clip = tw::AudioClip::Load("Sounds/Music");
//   music.loop = true;
//   music.playOnAwake = true;             // plays when enabled
//   source.PlayOneShot(tw::AudioClip::Load("Sounds/Coin"), 0.8f);   // overlaps, never loops
#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"

#include <array>
#include <memory>

namespace tw {

class AudioSystem;

class AudioSource : public Component {
public:
    static constexpr size_t kMaxOneShots = 8; // a further one-shot replaces the oldest

    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;
    bool mute = false;
    bool loop = false;
    bool playOnAwake = false;

    // From the start (or from SetTime's place), restarting if playing. A clip still arriving plays
    // once it has come, unless Stop (or disabling) comes first.
    void Play();
    void Pause(); // also pauses its one-shots
    void UnPause();
    void Stop(); // also stops its one-shots
    // Playing its clip or any one-shot; false while paused. A listener pause does not change it.
    bool isPlaying() const;
    // Seconds into the clip; setting it seeks (0 rewinds), or sets where the next Play starts.
    float time() const;
    void SetTime(float seconds);
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AudioSystem;
    struct OneShot {
        VoiceId voice;
        float scale = 1.0f;
        uint32_t order = 0; // when it started, to find the oldest
    };

    static AudioSystem* System();
    static bool Live(AudioBackend& backend, VoiceId v);
    float Effective(float scale) const;
    void Track(AudioSystem& system);
    // Pushes field changes to the backend and drops ended voices; false once nothing is playing.
    bool Sync(AudioBackend& backend);
    void Forget(); // the backend was replaced: its voices are gone

    VoiceId voice_;
    std::array<OneShot, kMaxOneShots> shots_{};
    uint32_t shotCount_ = 0;
    float startTime_ = 0.0f;
    float pushedVolume_ = 1.0f;
    bool pushedMute_ = false;
    bool pushedLoop_ = false;
    bool tracked_ = false;
    bool waiting_ = false; // Play was asked for while its clip was still arriving
};

} // namespace tw
