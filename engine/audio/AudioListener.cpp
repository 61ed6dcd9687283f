/*
 * Holds the process-wide volume and pause in two globals and hands each new value at once to the
 * current world's audio system, if there is one.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

namespace tw {
namespace {
float g_volume = 1.0f;
bool g_paused = false;

void ApplyToCurrentWorld() {
    if (!World::HasCurrent()) return;
    if (auto* audio = World::Current().GetSystem<AudioSystem>()) audio->ApplyListener();
}
} // namespace

float AudioListener::volume() { return g_volume; }

void AudioListener::SetVolume(float volume) {
    // clamp would let NaN through, as it is neither below 0 nor above 1.
    g_volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    ApplyToCurrentWorld();
}

bool AudioListener::pause() { return g_paused; }

void AudioListener::SetPause(bool paused) {
    g_paused = paused;
    ApplyToCurrentWorld();
}

} // namespace tw
