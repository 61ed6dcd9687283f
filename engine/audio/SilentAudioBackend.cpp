/*
 * Plays voices as arithmetic on a clock. An id names a slot and its generation, and Free raises
 * the generation, so Find does not take a stale id for the slot's next voice. Time played is a
 * stored base plus the clock time since resumedAt, and whatever changes how a voice runs calls
 * Rebase first. A voice past its end reads as stopped at once, but keeps its slot until Update or
 * Stop frees it.
 */
#include "engine/audio/SilentAudioBackend.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace tw {
namespace {
// Frame times summed in double land a hair either side of a clip's end; within this it has ended.
constexpr double kEndEpsilon = 1e-6;
} // namespace

SilentAudioBackend::SilentAudioBackend(RealClock clock) : clock_(std::move(clock)) {
    slots_.reserve(64);
    free_.reserve(64);
}

VoiceId SilentAudioBackend::Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop, float startTime) {
    if (!clip) return {};
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else if (slots_.size() < kMaxVoices) {
        index = uint32_t(slots_.size());
        slots_.emplace_back();
    } else {
        if (!fullReported_) Log::Warning("audio: more than 256 sounds at once; extra sounds are dropped");
        fullReported_ = true;
        return {};
    }
    // A reused slot still has its last voice's settings, so every field but generation is set
    // again.
    Slot& s = slots_[index];
    s.live = true;
    s.clip = clip;
    s.volume = std::clamp(volume, 0.0f, 1.0f);
    s.loop = loop;
    s.paused = false;
    s.elapsedBase = std::clamp(double(startTime), 0.0, double(clip->length));
    s.resumedAt = clock_();
    return {index, s.generation};
}

SilentAudioBackend::Slot* SilentAudioBackend::Find(VoiceId v) {
    if (!v || v.slot >= slots_.size()) return nullptr;
    Slot& s = slots_[v.slot];
    return (s.live && s.generation == v.generation) ? &s : nullptr;
}

const SilentAudioBackend::Slot* SilentAudioBackend::Find(VoiceId v) const {
    return const_cast<SilentAudioBackend*>(this)->Find(v);
}

// With base 2, resumedAt 10 and the clock at 13 this gives 5, or 2 while paused. max keeps a clock
// that steps back from shortening the time.
double SilentAudioBackend::Elapsed(const Slot& s) const {
    return s.elapsedBase + (Running(s) ? std::max(0.0, clock_() - s.resumedAt) : 0.0);
}

bool SilentAudioBackend::Ended(const Slot& s) const {
    double length = s.clip->length;
    // A clip without length ends at once, even when looping.
    if (length <= 0.0) return true;
    return !s.loop && Elapsed(s) >= length - kEndEpsilon;
}

void SilentAudioBackend::Rebase(Slot& s) {
    // Elapsed reads resumedAt, so the base is taken first. Callers change paused or pausedAll_
    // after this call, since those flags decide whether the time up to now counts.
    s.elapsedBase = Elapsed(s);
    s.resumedAt = clock_();
}

void SilentAudioBackend::Free(uint32_t index) {
    Slot& s = slots_[index];
    s.live = false;
    s.clip.reset();
    // Outdates the ids given out for this slot; on overflow it skips 0 and goes on at 1.
    if (++s.generation == 0) s.generation = 1;
    free_.push_back(index);
}

void SilentAudioBackend::Stop(VoiceId v) {
    // Find makes a second Stop do nothing; otherwise the index would enter free_ twice and two
    // voices would share a slot.
    if (Find(v)) Free(v.slot);
}

void SilentAudioBackend::SetPaused(VoiceId v, bool paused) {
    Slot* s = Find(v);
    if (!s || s->paused == paused) return;
    Rebase(*s);
    s->paused = paused;
}

void SilentAudioBackend::SetVolume(VoiceId v, float volume) {
    if (Slot* s = Find(v)) s->volume = std::clamp(volume, 0.0f, 1.0f);
}

void SilentAudioBackend::SetLoop(VoiceId v, bool loop) {
    Slot* s = Find(v);
    if (!s || s->loop == loop || Ended(*s)) return;
    // At 7 seconds into a 3 second loop the base becomes 1, leaving 2 to play; left at 7, the
    // voice would end at once.
    Rebase(*s);
    // Leaving a loop: the current pass plays to its end.
    if (!loop && s->clip->length > 0.0f) s->elapsedBase = std::fmod(s->elapsedBase, double(s->clip->length));
    s->loop = loop;
}

void SilentAudioBackend::Seek(VoiceId v, float seconds) {
    Slot* s = Find(v);
    if (!s) return;
    Rebase(*s);
    s->elapsedBase = std::clamp(double(seconds), 0.0, double(s->clip->length));
}

VoiceState SilentAudioBackend::State(VoiceId v) const {
    const Slot* s = Find(v);
    if (!s || Ended(*s)) return VoiceState::Stopped;
    return s->paused ? VoiceState::Paused : VoiceState::Playing;
}

float SilentAudioBackend::Position(VoiceId v) const {
    const Slot* s = Find(v);
    if (!s) return 0.0f;
    double length = s->clip->length;
    if (length <= 0.0) return 0.0f;
    double e = Elapsed(*s);
    return float(s->loop ? std::fmod(e, length) : std::min(e, length));
}

void SilentAudioBackend::SetPausedAll(bool paused) {
    if (paused == pausedAll_) return;
    for (Slot& s : slots_)
        if (s.live) Rebase(s);
    pausedAll_ = paused;
}

void SilentAudioBackend::Update() {
    // live is tested first because a freed slot has no clip, and Ended reads the clip's length.
    for (uint32_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].live && Ended(slots_[i])) Free(i);
}

std::vector<VoiceInfo> SilentAudioBackend::Voices() const {
    std::vector<VoiceInfo> out;
    for (uint32_t i = 0; i < slots_.size(); ++i) {
        const Slot& s = slots_[i];
        VoiceId id{i, s.generation};
        if (!s.live || Ended(s)) continue;
        out.push_back({id, s.clip->name, State(id), Position(id), s.volume, s.volume * master_, s.loop});
    }
    return out;
}

const AudioClip* SilentAudioBackend::ClipOf(VoiceId v) const {
    const Slot* s = Find(v);
    return s ? s->clip.get() : nullptr;
}

bool SilentAudioBackend::IsLooping(VoiceId v) const {
    const Slot* s = Find(v);
    return s && s->loop;
}

bool SilentAudioBackend::IsPaused(VoiceId v) const {
    const Slot* s = Find(v);
    return s && s->paused;
}

} // namespace tw
