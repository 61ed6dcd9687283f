#pragma once
// AudioBackend: what plays the sounds. The AudioSystem owns one; the SilentAudioBackend (headless,
// and the fallback without an audio device) keeps the same play state and positions as a real one.
// A voice is one playing instance of a clip; its id goes stale once it stops or ends.
#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tw {

struct VoiceId {
    uint32_t slot = 0;
    uint32_t generation = 0; // 0: no voice
    explicit operator bool() const { return generation != 0; }
    bool operator==(const VoiceId&) const = default;
};

enum class VoiceState { Stopped, Playing, Paused };

struct VoiceInfo {
    VoiceId id;
    std::string clip; // the clip's resource path
    VoiceState state = VoiceState::Stopped;
    float position = 0.0f;        // seconds into the clip
    float volume = 0.0f;          // as set on the voice (source volume, 0 when muted)
    float effectiveVolume = 0.0f; // volume x listener volume
    bool loop = false;
};

// Real seconds since some start; the world's realtimeSinceStartup.
using RealClock = std::function<double()>;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;

    // A null clip, or no room for another voice, gives an empty id.
    virtual VoiceId Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop, float startTime) = 0;
    virtual void Stop(VoiceId v) = 0;
    virtual void SetPaused(VoiceId v, bool paused) = 0;
    virtual void SetVolume(VoiceId v, float volume) = 0;
    virtual void SetLoop(VoiceId v, bool loop) = 0;
    virtual void Seek(VoiceId v, float seconds) = 0;

    virtual VoiceState State(VoiceId v) const = 0; // Stopped once it ended or was stopped
    virtual float Position(VoiceId v) const = 0;

    virtual void SetMasterVolume(float volume) = 0;
    virtual void SetPausedAll(bool paused) = 0;
    // Once a frame: lets go of voices that ended.
    virtual void Update() = 0;
    // Live voices, oldest slot first (tests, the driver).
    virtual std::vector<VoiceInfo> Voices() const = 0;
};

} // namespace tw
