/*
 * Makes voices audible through SDL_mixer while a silent timeline decides their state and position.
 * Play registers the voice with the timeline first, then looks for an output: the single music
 * stream for a long clip, else a cached chunk on a free channel. The other controls update the
 * timeline and then repeat the change on whichever output the voice has, if it has one. Update has
 * to run regularly: it frees the outputs of voices the timeline reports as stopped, and restarts
 * looping voices whose sound has run out.
 */
#include "engine/audio/sdl/SdlMixerBackend.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace tw {
namespace {
#if SDL_MIXER_VERSION_ATLEAST(2, 6, 0)
constexpr bool kHasMasterVolume = true;
#else
constexpr bool kHasMasterVolume = false;
#endif

bool g_mixerOpen = false; // SDL_mixer is one device per process

// Maps 0..1 to SDL_mixer's 0..128, so 0.5 gives 64. The clamp matters below zero too: SDL_mixer
// takes a negative volume as a query and changes nothing.
int ToMix(float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
} // namespace

bool SdlMixerBackend::Install(AudioSystem& audio) {
    std::string error;
    auto backend = Open(audio.realClock(), &error);
    if (!backend) {
        Log::Warning("audio: no audio device (" + error + "); playing silently");
        return false;
    }
    audio.SetBackend(std::move(backend));
    return true;
}

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open(RealClock clock, std::string* error) {
    auto fail = [error](std::string why) {
        if (error) *error = std::move(why);
        return nullptr;
    };
    if (g_mixerOpen) return fail("the mixer is already open");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail(SDL_GetError());
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // Copied before the subsystem is shut down, since SDL keeps its error text in shared
        // storage that later calls may overwrite.
        std::string why = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail(why);
    }
    // Set only once the device is open; the destructor clears it, so a new backend can be opened
    // after this one is destroyed.
    g_mixerOpen = true;
    Mix_AllocateChannels(kChannels);
    std::unique_ptr<SdlMixerBackend> backend(new SdlMixerBackend(std::move(clock)));
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // The device may not have opened with the requested format, and chunks are converted to the
    // actual one, so Start needs these values for its byte offsets. 16-bit stereo gives 16 / 8 * 2
    // = 4 bytes per frame.
    if (Mix_QuerySpec(&frequency, &format, &channels) && frequency > 0 && channels > 0) {
        backend->frequency_ = frequency;
        backend->frameBytes_ = int(SDL_AUDIO_BITSIZE(format) / 8) * channels;
    }
    return backend;
}

SdlMixerBackend::SdlMixerBackend(RealClock clock) : timeline_(std::move(clock)) {}

// Playback stops before any samples are freed, because channels and their views point into the
// chunks' buffers. The device closes last, and the flag is cleared after that.
SdlMixerBackend::~SdlMixerBackend() {
    ReleaseStream();
    Mix_HaltChannel(-1);
    for (auto& [clip, loaded] : chunks_)
        if (loaded.chunk) Mix_FreeChunk(loaded.chunk);
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_mixerOpen = false;
}

Mix_Chunk* SdlMixerBackend::ChunkFor(const std::shared_ptr<AudioClip>& clip) {
    // The map is keyed by raw address, which a new clip can reuse after an old one dies. The weak
    // pointer tells the two apart, so a stale chunk is not played for the new clip.
    auto it = chunks_.find(clip.get());
    if (it != chunks_.end()) {
        if (it->second.clip.lock() == clip) return it->second.chunk;
        if (it->second.chunk) Mix_FreeChunk(it->second.chunk); // its clip is gone (no voice holds it)
        chunks_.erase(it);
    }
    Mix_Chunk* chunk = Mix_LoadWAV(clip->file.string().c_str());
    if (!chunk) Log::Warning("audio: cannot decode " + clip->name + " (" + Mix_GetError() + ")");
    chunks_[clip.get()] = {clip, chunk}; // a failure is remembered too: one line per clip
    return chunk;
}

// A channel whose sound has run out still belongs to its voice until it is released, so both
// conditions must hold.
int SdlMixerBackend::FreeChannel() const {
    for (int ch = 0; ch < kChannels; ++ch)
        if (!channels_[size_t(ch)].voice && !Mix_Playing(ch)) return ch;
    return -1;
}

int SdlMixerBackend::ChannelOf(VoiceId v) const {
    // Free channels hold a null voice, so without this check a null id would match the first free
    // channel.
    if (!v) return -1;
    for (int ch = 0; ch < kChannels; ++ch)
        if (channels_[size_t(ch)].voice == v) return ch;
    return -1;
}

void SdlMixerBackend::ApplyVolume(int ch) {
    // Master volume must be applied only once. Where the mixer has its own, it is left out here;
    // otherwise volume 0.5 with master 0.5 gives 0.25, or 32 of 128.
    float v = channels_[size_t(ch)].volume * (kHasMasterVolume ? 1.0f : master_);
    Mix_Volume(ch, ToMix(v));
}

// Plays the channel's chunk from `fromSeconds`. A start past 0 plays a view into the chunk once;
// a looping voice goes back to the whole chunk when that view ends (see Update).
void SdlMixerBackend::Start(int ch, float fromSeconds) {
    Channel& c = channels_[size_t(ch)];
    bool loop = timeline_.IsLooping(c.voice);
    // Rounded down to a whole frame before scaling to bytes, so the view never begins in the
    // middle of a sample. At 44100 Hz and 4 bytes per frame, 0.5 s is frame 22050, byte 88200.
    Uint32 offset = Uint32(std::max(0.0, std::floor(double(fromSeconds) * frequency_))) * Uint32(frameBytes_);
    if (offset > 0 && offset < c.chunk->alen) {
        // The leading 0 marks the samples as not owned by the view: they belong to c.chunk, which
        // must outlive it.
        c.view = Mix_Chunk{0, c.chunk->abuf + offset, c.chunk->alen - offset, c.chunk->volume};
        c.fromView = true;
        Mix_PlayChannel(ch, &c.view, 0);
    } else {
        c.fromView = false;
        Mix_PlayChannel(ch, c.chunk, loop ? -1 : 0);
    }
    // A newly started channel plays at once, so a pause already in force has to be applied again.
    if (pausedAll_ || timeline_.IsPaused(c.voice)) Mix_Pause(ch);
}

void SdlMixerBackend::Release(int ch) {
    // Halt first: resetting the Channel also wipes the view the mixer may be playing from.
    Mix_HaltChannel(ch);
    channels_[size_t(ch)] = Channel{};
}

VoiceId SdlMixerBackend::Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop, float startTime) {
    VoiceId v = timeline_.Play(clip, volume, loop, startTime);
    if (!v) return v;
    // Only one voice can stream. With a 10 s clip on the stream, a second 10 s clip is loaded
    // whole as a chunk.
    if (clip->length >= kStreamSeconds && !stream_.voice && PlayStream(v, *clip, volume, startTime)) return v;
    Mix_Chunk* chunk = ChunkFor(clip);
    int ch = chunk ? FreeChannel() : -1;
    if (ch < 0) return v; // plays on in the timeline, unheard
    Channel& c = channels_[size_t(ch)];
    c.voice = v;
    c.volume = std::clamp(volume, 0.0f, 1.0f);
    c.chunk = chunk;
    ApplyVolume(ch);
    Start(ch, startTime);
    return v;
}

// A file the stream cannot open plays from a chunk instead.
bool SdlMixerBackend::PlayStream(VoiceId v, const AudioClip& clip, float volume, float startTime) {
    Mix_Music* music = Mix_LoadMUS(clip.file.string().c_str());
    if (!music) return false;
    // Filled in before the calls below, which read the voice, music and volume from stream_.
    stream_ = {v, music, std::clamp(volume, 0.0f, 1.0f)};
    ApplyStreamVolume();
    StartStream(startTime);
    return true;
}

void SdlMixerBackend::StartStream(float fromSeconds) {
    // Mix_PlayMusic counts plays, so 1 means once, whereas Mix_PlayChannel counts repeats, so 0
    // means once. The position can be set only after the music has started.
    Mix_PlayMusic(stream_.music, timeline_.IsLooping(stream_.voice) ? -1 : 1);
    if (fromSeconds > 0.0f) Mix_SetMusicPosition(double(fromSeconds));
    if (pausedAll_ || timeline_.IsPaused(stream_.voice)) Mix_PauseMusic();
}

void SdlMixerBackend::ReleaseStream() {
    if (!stream_.music) return;
    Mix_HaltMusic();
    Mix_FreeMusic(stream_.music);
    // An empty stream_ is what lets Play give the stream to the next long clip.
    stream_ = Stream{};
}

// The master volume reaches only the channels: the stream takes it in its own volume.
void SdlMixerBackend::ApplyStreamVolume() { Mix_VolumeMusic(ToMix(stream_.volume * master_)); }

void SdlMixerBackend::Stop(VoiceId v) {
    if (IsStreamed(v)) {
        ReleaseStream();
        timeline_.Stop(v);
        return;
    }
    int ch = ChannelOf(v);
    if (ch >= 0) Release(ch);
    timeline_.Stop(v);
}

void SdlMixerBackend::SetPaused(VoiceId v, bool paused) {
    // Unpausing a voice during a global pause changes only the timeline; SetPausedAll(false) then
    // starts its sound.
    timeline_.SetPaused(v, paused);
    if (IsStreamed(v)) {
        if (paused)
            Mix_PauseMusic();
        else if (!pausedAll_)
            Mix_ResumeMusic();
        return;
    }
    int ch = ChannelOf(v);
    if (ch < 0) return;
    if (paused)
        Mix_Pause(ch);
    else if (!pausedAll_)
        Mix_Resume(ch);
}

void SdlMixerBackend::SetVolume(VoiceId v, float volume) {
    timeline_.SetVolume(v, volume);
    if (IsStreamed(v)) {
        stream_.volume = std::clamp(volume, 0.0f, 1.0f);
        ApplyStreamVolume();
        return;
    }
    int ch = ChannelOf(v);
    if (ch < 0) return;
    channels_[size_t(ch)].volume = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume(ch);
}

void SdlMixerBackend::SetLoop(VoiceId v, bool loop) {
    // Read before the timeline is changed, to tell a real change from a repeated call that should
    // not disturb the sound.
    bool was = timeline_.IsLooping(v);
    timeline_.SetLoop(v, loop);
    if (IsStreamed(v)) {
        if (was != loop) StartStream(timeline_.Position(v)); // the stream's passes are set when it starts
        return;
    }
    int ch = ChannelOf(v);
    if (ch < 0 || was == loop) return;
    if (loop) {
        Mix_ExpireChannel(ch, -1); // Update restarts it looping when the current pass ends
    } else if (const AudioClip* clip = timeline_.ClipOf(v)) {
        float left = std::max(0.0f, clip->length - timeline_.Position(v));
        // The channel may be repeating endlessly, so a time limit ends it with the current pass: a
        // 2 s clip at 1.25 s gets 750 ms. At least 1 ms is used because a value of zero or less
        // would remove the limit.
        Mix_ExpireChannel(ch, std::max(1, int(std::lround(left * 1000.0f))));
    }
}

void SdlMixerBackend::Seek(VoiceId v, float seconds) {
    timeline_.Seek(v, seconds);
    if (IsStreamed(v)) {
        StartStream(timeline_.Position(v));
        return;
    }
    int ch = ChannelOf(v);
    if (ch < 0) return;
    // Start overwrites the channel's view in place, so the mixer must have stopped using it.
    Mix_HaltChannel(ch);
    Start(ch, timeline_.Position(v));
}

void SdlMixerBackend::SetMasterVolume(float volume) {
    timeline_.SetMasterVolume(volume);
    // Stored before the volumes are reapplied, since ApplyStreamVolume and ApplyVolume read
    // master_.
    master_ = std::clamp(volume, 0.0f, 1.0f);
    if (stream_.voice) ApplyStreamVolume();
#if SDL_MIXER_VERSION_ATLEAST(2, 6, 0)
    Mix_MasterVolume(ToMix(master_));
#else
    for (int ch = 0; ch < kChannels; ++ch)
        if (channels_[size_t(ch)].voice) ApplyVolume(ch);
#endif
}

void SdlMixerBackend::SetPausedAll(bool paused) {
    timeline_.SetPausedAll(paused);
    pausedAll_ = paused;
    if (stream_.voice) {
        if (paused)
            Mix_PauseMusic();
        else if (!timeline_.IsPaused(stream_.voice))
            Mix_ResumeMusic();
    }
    for (int ch = 0; ch < kChannels; ++ch) {
        const Channel& c = channels_[size_t(ch)];
        if (!c.voice) continue;
        // Lifting the global pause leaves voices that were paused individually on hold.
        if (paused)
            Mix_Pause(ch);
        else if (!timeline_.IsPaused(c.voice))
            Mix_Resume(ch);
    }
}

void SdlMixerBackend::Update() {
    if (stream_.voice) {
        VoiceState state = timeline_.State(stream_.voice);
        if (state == VoiceState::Stopped)
            ReleaseStream();
        else if (state == VoiceState::Playing && !pausedAll_ && !Mix_PlayingMusic() &&
                 timeline_.IsLooping(stream_.voice))
            StartStream(0.0f);
    }
    for (int ch = 0; ch < kChannels; ++ch) {
        Channel& c = channels_[size_t(ch)];
        if (!c.voice) continue;
        VoiceState state = timeline_.State(c.voice);
        // The timeline alone decides when a voice is over; a channel that has gone quiet is not
        // released for that reason.
        if (state == VoiceState::Stopped) {
            Release(ch);
        } else if (state == VoiceState::Playing && !pausedAll_ && !Mix_Playing(ch) && timeline_.IsLooping(c.voice)) {
            // Reached, for example, when a looping 10 s clip started at 7 s has played its 3 s
            // view; from here the whole chunk repeats without further help.
            c.fromView = false;
            Mix_PlayChannel(ch, c.chunk, -1);
        }
    }
    timeline_.Update();
}

} // namespace tw
