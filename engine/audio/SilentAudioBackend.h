#pragma once
// SilentAudioBackend: plays nothing, but keeps every voice's state and position as a real backend
// would, advancing with real time: a voice ends when its clip's length has passed (unless it
// loops), pausing holds its place. Used headless, as the fallback without an audio device, and by
// the SDL_mixer backend as its timeline.
//
//   SilentAudioBackend silent([&] { return world.time().realtimeSinceStartup; });
#include "engine/audio/AudioBackend.h"

#include <vector>

namespace tw {

class SilentAudioBackend : public AudioBackend {
public:
    static constexpr size_t kMaxVoices = 256;

    explicit SilentAudioBackend(RealClock clock);

    const char* name() const override { return "silent"; }
    VoiceId Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop, float startTime) override;
    void Stop(VoiceId v) override;
    void SetPaused(VoiceId v, bool paused) override;
    void SetVolume(VoiceId v, float volume) override;
    void SetLoop(VoiceId v, bool loop) override;
    void Seek(VoiceId v, float seconds) override;
    VoiceState State(VoiceId v) const override;
    float Position(VoiceId v) const override;
    void SetMasterVolume(float volume) override { master_ = volume; }
    void SetPausedAll(bool paused) override;
    void Update() override;
    std::vector<VoiceInfo> Voices() const override;

    float masterVolume() const { return master_; }
    bool pausedAll() const { return pausedAll_; }
    // The clip of a live voice (null when stale).
    const AudioClip* ClipOf(VoiceId v) const;
    bool IsLooping(VoiceId v) const;
    bool IsPaused(VoiceId v) const;

private:
    struct Slot {
        uint32_t generation = 1;
        bool live = false;
        std::shared_ptr<AudioClip> clip;
        float volume = 1.0f;
        bool loop = false;
        bool paused = false;
        double elapsedBase = 0.0; // seconds played up to resumedAt
        double resumedAt = 0.0;   // clock reading when elapsedBase was taken
    };

    Slot* Find(VoiceId v);
    const Slot* Find(VoiceId v) const;
    bool Running(const Slot& s) const { return s.live && !s.paused && !pausedAll_; }
    double Elapsed(const Slot& s) const;
    bool Ended(const Slot& s) const;
    void Rebase(Slot& s);
    void Free(uint32_t slot);

    RealClock clock_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    float master_ = 1.0f;
    bool pausedAll_ = false;
    bool fullReported_ = false;
};

} // namespace tw
