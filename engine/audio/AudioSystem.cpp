/*
 * Connects the sources to one replaceable backend and does the work due at the end of each frame.
 * Sources add themselves through Track when a voice starts, or through Wait when their clip is
 * still arriving. Both lists hold Refs, and entries whose source is gone are skipped or dropped.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioBackend.h"

#include <chrono>

namespace tw {
namespace {
RealClock ClockOfCurrentWorld() {
    if (World::HasCurrent()) {
        const TimeState* time = &World::Current().time(); // the world owns this system: it outlives it
        return [time] { return time->realtimeSinceStartup; };
    }
    auto start = std::chrono::steady_clock::now();
    return [start] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
}
} // namespace

// The backend is built from clock_, so clock_ must stay declared before backend_ in the class.
AudioSystem::AudioSystem() : clock_(ClockOfCurrentWorld()), backend_(std::make_unique<SilentAudioBackend>(clock_)) {
    sources_.reserve(32);
    ApplyListener();
}

AudioSystem::~AudioSystem() = default;

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend) return;
    for (auto& ref : sources_)
        if (AudioSource* s = ref.get()) {
            // Voice ids belong to the old backend, and an id does not say which backend gave it,
            // so they are cleared before the swap.
            s->Forget();
            s->tracked_ = false;
        }
    sources_.clear();
    backend_ = std::move(backend);
    // Neither -1 can equal a real volume or pause state, so ApplyListener sends both to the new
    // backend.
    appliedVolume_ = -1.0f;
    appliedPause_ = -1;
    ApplyListener();
}

void AudioSystem::ApplyListener() {
    float volume = AudioListener::volume();
    int pause = AudioListener::pause() ? 1 : 0;
    if (volume != appliedVolume_) backend_->SetMasterVolume(volume);
    if (pause != appliedPause_) backend_->SetPausedAll(pause != 0);
    appliedVolume_ = volume;
    appliedPause_ = pause;
}

void AudioSystem::Track(AudioSource& source) { sources_.push_back(&source); }

void AudioSystem::Wait(AudioSource& source) { waiting_.push_back(&source); }

void AudioSystem::PlayWaiting() {
    arrivals_ = AudioClip::Arrivals();
    std::vector<Ref<AudioSource>> waiting;
    // Play may call Wait and add to waiting_ again, so the loop runs over a list of its own.
    waiting.swap(waiting_);
    for (auto& ref : waiting) {
        AudioSource* s = ref.get();
        if (!s || !s->waiting_) continue;
        s->waiting_ = false;
        s->Play(); // waits again if its clip is still not there
    }
}

void AudioSystem::OnEndFrame(World&) {
    ApplyListener();
    // Must run before the erase below, since Play can add to sources_ through Track.
    if (AudioClip::Arrivals() != arrivals_) PlayWaiting();
    std::erase_if(sources_, [this](const Ref<AudioSource>& ref) {
        AudioSource* s = ref.get();
        return !s || !s->Sync(*backend_);
    });
    backend_->Update();
}

} // namespace tw
