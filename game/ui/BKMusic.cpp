/*
 * Plays the game's button sounds, effects, music and chained voice lines, with volumes taken from
 * the profile. Awake keeps one instance across scenes and sets the volumes from the stored switch.
 * Effects and voice lines each get a temporary tagged object, while buttons and music reuse fixed
 * sources. A voice line starts a routine that waits out its clip and calls PlayVoice again, so
 * lines follow one another until ClaerVoice stops the routines and removes the tagged objects.
 */
#include "game/ui/BKMusic.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/host/HostBridge.h"
#include "game/profile/BrawnManager.h"
#include "game/profile/StoredKeys.h"

namespace tw {

Ref<BKMusic> BKMusic::instance_;

namespace {
constexpr double kOneShotLife = 1.0; // seconds a finished voice line's object lingers

// The part after the last slash: "Sounds/Music" gives "Music", and a name without a slash comes
// back whole.
std::string_view ClipName(std::string_view res) {
    size_t slash = res.rfind('/');
    return slash == std::string_view::npos ? res : res.substr(slash + 1);
}
} // namespace

BKMusic* BKMusic::Instance() { return instance_.get(); }

void BKMusic::Awake() {
    // One player lives for the whole process, like the language manager: a scene loaded again
    // brings another, which goes with its object and leaves the switches as they are.
    if (BKMusic* first = instance_.get(); first && first != this) {
        Destroy(&gameObject());
        return;
    }
    instance_ = this;
    // The settings' switch is stored as "SFX": a launch plays what the switch shows.
    const float volume = Keys::SFX.Get() != 0 ? 1.0f : 0.0f;
    AudioListener::SetVolume(volume);
    BrawnManager& profile = BrawnManager::Instance();
    profile.SetSoundValue(volume);
    profile.SetMusicValue(volume);
    DontDestroyOnLoad(gameObject());
}

void BKMusic::OnDestroy() {
    // A duplicate removed by Awake also ends up here, and it must not clear the reference to the
    // instance that stays.
    if (instance_.get() == this) instance_.reset();
}

AudioSource& BKMusic::MakeTempSound(const std::shared_ptr<AudioClip>& clip, float volume, GameObject*& out) {
    GameObject& go = CreateGameObject(kTempName);
    // The tag is how ClaerVoice finds these objects again, whichever method made them.
    go.SetTag(kTempTag);
    auto& source = go.AddComponent<AudioSource>();
    source.clip = clip;
    source.volume = volume;
    out = &go;
    return source;
}

void BKMusic::PlaySound(std::string_view res, float desTime) {
    GameObject* go = nullptr;
    AudioSource& source = MakeTempSound(AudioClip::Load(res), BrawnManager::Instance().SoundValue(), go);
    source.Play();
    Destroy(go, desTime); // game time: whatever the clip's length
}

void BKMusic::PlaySound(int num) {
    // The sign is tested before the cast, since a negative number would turn into a huge index.
    if (num < 0 || size_t(num) >= BtnSources.size() || !BtnSources[size_t(num)]) {
        Log::Warning("BKMusic: no button source " + std::to_string(num));
        return;
    }
    AudioSource& s = *BtnSources[size_t(num)];
    // Each button has one source, so a repeated press rewinds and restarts its sound instead of
    // layering a second copy.
    s.Pause();
    s.SetTime(0.0f);
    s.volume = BrawnManager::Instance().SoundValue();
    s.mute = false;
    s.loop = false;
    s.Play();
}

void BKMusic::PlaySound1(std::string_view res) {
    GameObject* go = nullptr;
    AudioSource& source = MakeTempSound(AudioClip::Load(res), BrawnManager::Instance().SoundValue(), go);
    // A looping clip has no end to wait for, so no timed Destroy is set here; ClaerVoice's sweep
    // by tag removes the object.
    source.loop = true;
    source.Play();
    if (HostBridge* host = HostBridge::Current()) host->SendAudio(HostAudio::PlaySound, res, true, 0.0f, 0.0f);
}

void BKMusic::stopSound1(std::string_view res) {
    if (HostBridge* host = HostBridge::Current()) host->SendAudio(HostAudio::StopSound, res, true, 0.0f, 0.0f);
}

void BKMusic::PlayMusic(std::string_view res) {
    AudioSource* s = bgmSource.get();
    if (!s) {
        Log::Warning("BKMusic: no music source");
        return;
    }
    s->Pause();
    s->SetTime(0.0f);
    s->volume = BrawnManager::Instance().MusicValue();
    s->mute = false;
    s->clip = AudioClip::Load(res);
    s->Play();
    Log::Info("播放音乐" + std::string(ClipName(res)));
}

// Returns true only when the line plays on and the caller should schedule the next one. `line` is
// set in both cases.
bool BKMusic::StartLine(const std::shared_ptr<AudioClip>& clip, Ref<GameObject>& line) {
    GameObject* go = nullptr;
    AudioSource& source = MakeTempSound(clip, BrawnManager::Instance().SoundValue(), go);
    source.Play();
    line = go;
    if (isStopVoice || !clip) {
        // Cut off at once; a missing clip has no length to wait, so the loop ends with it.
        Destroy(go);
        return false;
    }
    return true;
}

void BKMusic::PlayVoice() {
    if (talkVoiceRes.size() < 4) {
        Log::Warning("BKMusic: talkVoiceRes needs four voice names");
        return;
    }
    // The upper bound is exclusive: indices 0 to 3 are drawn, and names after the fourth are never
    // picked.
    const std::string& name = talkVoiceRes[size_t(Random::Range(0, 4))];
    auto clip = AudioClip::Load("Sounds/" + name);
    Ref<GameObject> line;
    // StartLine returns false for a null clip, so clip->length is read only when there is a clip.
    if (StartLine(clip, line)) StartRoutine(NextVoiceLine(line, clip->length));
}

void BKMusic::PlayVoice(std::vector<std::shared_ptr<AudioClip>> audioClips) {
    if (audioClips.empty()) return;
    // Kept in a member because the routine needs the set again after the wait, when this call has
    // long returned.
    voiceClips_ = std::move(audioClips);
    auto clip = voiceClips_[size_t(Random::Range(0, int(voiceClips_.size())))];
    Ref<GameObject> line;
    if (StartLine(clip, line)) StartRoutine(NextClipLine(line, clip->length));
}

Routine BKMusic::NextVoiceLine(Ref<GameObject> line, double wait) {
    co_await WaitGameSeconds(wait); // the line's length
    // The next line starts first, and the finished one's object goes a second later. The reference
    // is checked because the object may have been destroyed during the wait.
    PlayVoice();
    if (GameObject* go = line.get()) Destroy(go, kOneShotLife);
}

Routine BKMusic::NextClipLine(Ref<GameObject> line, double wait) {
    co_await WaitGameSeconds(wait); // the line's length
    // The parameter is taken by value, so the call works on a copy and can move it back into
    // voiceClips_ without disturbing its own source.
    PlayVoice(voiceClips_);
    if (GameObject* go = line.get()) Destroy(go, kOneShotLife);
}

void BKMusic::ClaerVoice() {
    // Routines stop first, so none can start another line. The sweep then takes every temporary
    // sound, effects and loops as well as voices.
    StopAllRoutines();
    isStopVoice = true;
    for (GameObject* go : World::Current().FindGameObjectsWithTag(kTempTag)) Destroy(go);
}

void BKMusic::StopSounds() {
    // The listener silences what is already playing; the zeroed profile values make sounds started
    // later begin at volume 0.
    AudioListener::SetVolume(0.0f);
    BrawnManager& profile = BrawnManager::Instance();
    profile.SetMusicValue(0.0f);
    profile.SetSoundValue(0.0f);
    ClaerVoice();
}

// Restores volumes only: sounds that StopSounds destroyed do not come back, and a voice chain has
// to be started anew.
void BKMusic::OpenSounds() {
    AudioListener::SetVolume(1.0f);
    BrawnManager& profile = BrawnManager::Instance();
    profile.SetMusicValue(1.0f);
    profile.SetSoundValue(1.0f);
}

} // namespace tw
