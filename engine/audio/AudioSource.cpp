/*
 * Plays one main voice and up to eight overlapping one-shots through the backend of the current
 * world's AudioSystem. Play and PlayOneShot start voices and put the source on the system's list
 * through Track; from then on the system calls Sync at the end of each frame, until no voice is
 * live. Voices are held only as ids, so each use asks the backend whether they still run. Without
 * a current world or an AudioSystem, the playback calls do nothing.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

namespace tw {

AudioSystem* AudioSource::System() { return World::HasCurrent() ? World::Current().GetSystem<AudioSystem>() : nullptr; }

bool AudioSource::Live(AudioBackend& backend, VoiceId v) { return v && backend.State(v) != VoiceState::Stopped; }

// Both factors are clamped before multiplying: volume 0.5 with scale 3 gives 0.5, not 1. NaN is
// caught first because std::clamp would let it through.
float AudioSource::Effective(float scale) const {
    if (mute || std::isnan(volume) || std::isnan(scale)) return 0.0f;
    return std::clamp(volume, 0.0f, 1.0f) * std::clamp(scale, 0.0f, 1.0f);
}

// Records the fields as already sent, since the new voice started with them. A source already
// tracked returns early and keeps its old pushed values, so a volume changed since the last Sync
// still reaches its older voices.
void AudioSource::Track(AudioSystem& system) {
    if (tracked_) return;
    pushedVolume_ = volume;
    pushedMute_ = mute;
    pushedLoop_ = loop;
    system.Track(*this);
    tracked_ = true;
}

void AudioSource::Play() {
    AudioSystem* system = System();
    if (!system || !clip || !isActiveAndEnabled()) return;
    AudioBackend& backend = system->backend();
    if (clip->arriving) {
        // The flag keeps repeated Play calls from queuing the source again. Returning here also
        // leaves startTime_ in place for the later Play.
        if (!waiting_) system->Wait(*this);
        waiting_ = true;
        return;
    }
    waiting_ = false;
    if (voice_) backend.Stop(voice_);
    voice_ = backend.Play(clip, Effective(1.0f), loop, startTime_);
    startTime_ = 0.0f;
    if (voice_) Track(*system);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    AudioSystem* system = System();
    if (!system || !oneShot || oneShot->arriving || !isActiveAndEnabled()) return;
    AudioBackend& backend = system->backend();
    OneShot* slot = &shots_[0];
    for (OneShot& s : shots_) {
        if (!Live(backend, s.voice)) {
            slot = &s;
            break;
        }
        // Orders count up from 1, so the lowest is the oldest: with all eight live and orders 9,
        // 2, 3 to 8, the shot with order 2 is replaced.
        if (s.order < slot->order) slot = &s;
    }
    backend.Stop(slot->voice); // all busy: the oldest makes room
    slot->scale = volumeScale;
    slot->order = ++shotCount_;
    slot->voice = backend.Play(oneShot, Effective(volumeScale), false, 0.0f);
    if (slot->voice) Track(*system);
}

void AudioSource::Pause() {
    if (AudioSystem* system = System()) {
        system->backend().SetPaused(voice_, true);
        for (OneShot& s : shots_) system->backend().SetPaused(s.voice, true);
    }
}

void AudioSource::UnPause() {
    if (AudioSystem* system = System()) {
        system->backend().SetPaused(voice_, false);
        for (OneShot& s : shots_) system->backend().SetPaused(s.voice, false);
    }
}

void AudioSource::Stop() {
    waiting_ = false;
    if (AudioSystem* system = System()) {
        system->backend().Stop(voice_);
        for (OneShot& s : shots_) system->backend().Stop(s.voice);
    }
    // tracked_ stays set, because the source is still on the system's list; the next Sync takes it
    // off, and a Play before then does not list it twice.
    Forget();
}

bool AudioSource::isPlaying() const {
    AudioSystem* system = System();
    if (!system) return false;
    AudioBackend& backend = system->backend();
    if (backend.State(voice_) == VoiceState::Playing) return true;
    for (const OneShot& s : shots_)
        if (backend.State(s.voice) == VoiceState::Playing) return true;
    return false;
}

float AudioSource::time() const {
    AudioSystem* system = System();
    if (system && Live(system->backend(), voice_)) return system->backend().Position(voice_);
    return startTime_;
}

// A live voice seeks at once. Otherwise the place is kept for the next Play, limited to the clip's
// length: 5 on a 3-second clip becomes 3.
void AudioSource::SetTime(float seconds) {
    seconds = std::isnan(seconds) ? 0.0f : std::max(0.0f, seconds);
    AudioSystem* system = System();
    if (system && Live(system->backend(), voice_))
        system->backend().Seek(voice_, seconds);
    else
        startTime_ = clip ? std::min(seconds, clip->length) : seconds;
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

bool AudioSource::Sync(AudioBackend& backend) {
    if (!Live(backend, voice_)) voice_ = {};
    bool any = bool(voice_);
    for (OneShot& s : shots_) {
        if (!Live(backend, s.voice)) s.voice = {};
        any = any || bool(s.voice);
    }
    if (!any) {
        // Returning false makes the system drop this source from its list, so the flag must be
        // cleared for the next Track to add it again.
        tracked_ = false;
        return false;
    }
    if (volume != pushedVolume_ || mute != pushedMute_) {
        backend.SetVolume(voice_, Effective(1.0f));
        for (OneShot& s : shots_) backend.SetVolume(s.voice, Effective(s.scale));
    }
    if (loop != pushedLoop_) backend.SetLoop(voice_, loop);
    pushedVolume_ = volume;
    pushedMute_ = mute;
    pushedLoop_ = loop;
    return true;
}

void AudioSource::Forget() {
    voice_ = {};
    for (OneShot& s : shots_) s.voice = {};
}

} // namespace tw
