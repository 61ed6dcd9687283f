#pragma once
// BKMusic: the interface sound player. One-shot effects live on temporary "SoundTempObj" objects
// tagged "TempSounds" (so every pending sound can be removed at once), plus a music source, indexed
// button sources and an optional loop of random voice lines. Every play reads its volume from the
// profile's switches at that moment. The first player survives scene changes and is Instance; a
// later one (its scene loaded again) removes its own object.
//
//   if (auto* m = tw::BKMusic::Instance()) m->PlaySound("Sounds/Button");
//   tw::BKMusic::Instance()->StopSounds();     // the settings panel's sound switch
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

class AudioClip;
class AudioSource;
class GameObject;

class BKMusic : public Component {
public:
    static constexpr const char* kTempName = "SoundTempObj";
    static constexpr const char* kTempTag = "TempSounds";

    Ref<AudioSource> bgmSource;
    std::vector<Ref<AudioSource>> BtnSources;
    std::vector<std::string> talkVoiceRes; // clip names under "Sounds/"; at least four
    bool isStopVoice = false;

    // The player in charge, or null.
    static BKMusic* Instance();

    // One shot on a temporary object destroyed after desTime seconds of game time.
    void PlaySound(std::string_view res, float desTime = 1.0f);
    // BtnSources[num] from its start.
    void PlaySound(int num);
    // A looping temporary sound (kept until ClaerVoice), mirrored to the host's audio.
    void PlaySound1(std::string_view res);
    void stopSound1(std::string_view res);
    void PlayMusic(std::string_view res);
    void PlayVoice();
    void PlayVoice(std::vector<std::shared_ptr<AudioClip>> audioClips);
    // Ends the voice loops, stops every later voice line and removes every temporary sound.
    void ClaerVoice();
    void StopSounds();
    void OpenSounds();

    void Awake() override;
    void OnDestroy() override;

private:
    AudioSource& MakeTempSound(const std::shared_ptr<AudioClip>& clip, float volume, GameObject*& out);
    // Plays one line; returns false when the loop must end here.
    bool StartLine(const std::shared_ptr<AudioClip>& clip, Ref<GameObject>& line);
    Routine NextVoiceLine(Ref<GameObject> line, double wait);
    Routine NextClipLine(Ref<GameObject> line, double wait);

    std::vector<std::shared_ptr<AudioClip>> voiceClips_; // the array a PlayVoice(audioClips) loop picks from
    static Ref<BKMusic> instance_;
};

} // namespace tw
