#pragma once
// SdlMixerBackend: plays voices through SDL_mixer channels. Clips are loaded as Mix_Chunks from
// their WAV files on first play; a long clip (the music) streams from its file through the
// mixer's one music stream instead, so it is never decoded whole into memory. Play state and positions come from a SilentAudioBackend timeline
// (SDL_mixer cannot tell a chunk's position), so the game sees the same state with or without a
// device. Volume = source volume x listener volume (Mix_Volume per channel, Mix_MasterVolume).
//
//   tw::StandardSystems systems(world);
//   tw::SdlMixerBackend::Install(systems.audio);   // no device: one warning, and the game stays silent
#include "engine/audio/SilentAudioBackend.h"

#include <SDL_mixer.h>

#include <array>
#include <map>
#include <memory>
#include <string>

namespace tw {

class AudioSystem;

class SdlMixerBackend : public AudioBackend {
public:
    static constexpr int kChannels = 32;
    static constexpr float kStreamSeconds = 8.0f; // clips this long stream while the stream is free

    // Opens the audio device and puts the mixer into `audio`; on failure logs one warning and leaves
    // the silent backend in place. True when the mixer is in use.
    static bool Install(AudioSystem& audio);
    // Null (and *error set) when there is no audio device.
    static std::unique_ptr<SdlMixerBackend> Open(RealClock clock, std::string* error);
    ~SdlMixerBackend() override;

    const char* name() const override { return "sdl_mixer"; }
    VoiceId Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop, float startTime) override;
    void Stop(VoiceId v) override;
    void SetPaused(VoiceId v, bool paused) override;
    void SetVolume(VoiceId v, float volume) override;
    void SetLoop(VoiceId v, bool loop) override;
    void Seek(VoiceId v, float seconds) override;
    VoiceState State(VoiceId v) const override { return timeline_.State(v); }
    float Position(VoiceId v) const override { return timeline_.Position(v); }
    void SetMasterVolume(float volume) override;
    void SetPausedAll(bool paused) override;
    void Update() override;
    std::vector<VoiceInfo> Voices() const override { return timeline_.Voices(); }

    // The channel a voice plays on, or -1 (no free channel, or no chunk).
    int ChannelOf(VoiceId v) const;
    // True for the voice on the music stream.
    bool IsStreamed(VoiceId v) const { return v && v == stream_.voice; }

private:
    struct Channel {
        VoiceId voice;
        float volume = 1.0f;
        Mix_Chunk* chunk = nullptr; // the clip's whole chunk
        Mix_Chunk view{};           // the chunk from a sought position on (points into chunk)
        bool fromView = false;
    };
    struct LoadedChunk {
        std::weak_ptr<AudioClip> clip; // to tell a reused address from the clip it was loaded for
        Mix_Chunk* chunk = nullptr;
    };

    struct Stream {
        VoiceId voice;
        Mix_Music* music = nullptr;
        float volume = 1.0f;
    };

    explicit SdlMixerBackend(RealClock clock);
    bool PlayStream(VoiceId v, const AudioClip& clip, float volume, float startTime);
    void StartStream(float fromSeconds);
    void ReleaseStream();
    void ApplyStreamVolume();
    Mix_Chunk* ChunkFor(const std::shared_ptr<AudioClip>& clip);
    int FreeChannel() const;
    void Start(int ch, float fromSeconds);
    void Release(int ch);
    void ApplyVolume(int ch);

    SilentAudioBackend timeline_;
    std::array<Channel, kChannels> channels_{};
    std::map<const AudioClip*, LoadedChunk> chunks_;
    Stream stream_;
    int frequency_ = 44100;
    int frameBytes_ = 4;
    float master_ = 1.0f;
    bool pausedAll_ = false;
};

} // namespace tw
