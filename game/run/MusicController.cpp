/*
 * Keeps one music object across scene loads. Awake claims the shared reference or destroys the
 * newcomer's object; Update then waits for the run scene and calls Play once.
 */
#include "game/ui/SceneNames.h"
#include "game/run/MusicController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/ui/SceneNames.h"

namespace tw {

Ref<MusicController> MusicController::instance_;

MusicController* MusicController::Instance() { return instance_.get(); }

void MusicController::Awake() {
    // An instance already being destroyed does not count, so a newcomer can take its place.
    if (MusicController* other = instance_.get(); other && other != this && !other->IsDestroying()) {
        Destroy(&gameObject());
        return;
    }
    instance_ = this;
    myMusic = GetComponent<AudioSource>();
    if (AudioSource* music = myMusic.get()) music->loop = true;
    DontDestroyOnLoad(gameObject());
}

void MusicController::Update() {
    if (started || IsDestroying()) return;
    AudioSource* music = myMusic.get();
    if (!music || World::Current().activeScene() != Scenes::Run) return;
    music->Play();
    started = true;
    Log::Info("music: playing");
}

} // namespace tw
