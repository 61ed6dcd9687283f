#pragma once
// MusicController: the background music. It survives scene loads and starts its looping clip the
// first time the run scene "Game" is active; nothing here stops it (the audio switch mutes the
// listener). One plays per process: an instance made by a later load of its scene removes itself.
//
//   GameObject& go = CreateGameObject("MusicController");
//   go.AddComponent<AudioSource>().clip = AudioClip::Load("Sounds/Music");
//   go.AddComponent<MusicController>();
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace tw {

class AudioSource;

class MusicController : public Component {
private:
    Ref<AudioSource> myMusic;
    bool started = false;

public:
    void Awake() override;
    void Update() override;

    bool isStarted() const { return started; }
    // The instance that plays, or null.
    static MusicController* Instance();

private:
    static Ref<MusicController> instance_;
};

} // namespace tw
