#pragma once
// GameApp: the running game — the world with its systems, the store, the host, the content. The
// window loop, the headless loop and the driver (through DriverAdapter) all step it.
#include "app/AppOptions.h"
#include "engine/core/World.h"

#include <SDL.h>
#include <memory>
#include <string>

namespace tw {

class HostBridge;
class SdlInputBackend;
class Window;
class HostTransport;
class ScriptedHost;
class SessionRecorder;

class GameApp {
public:
    explicit GameApp(const AppOptions& options);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    // Opens the store, builds the systems, registers the content and loads the first scene.
    bool Start(std::string& error);
    // Records the session from Start on (call before Start).
    void Record(std::unique_ptr<SessionRecorder> recorder);
    World& world() { return *world_; }
    bool quitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }
    // Saves and checkpoints the store (quit, going to the background).
    void SaveAndCheckpoint();
    // The windowed game: events, frames and presents until the window closes or the game quits.
    int RunWindowLoop();
    // One turn of that loop: the events, then a frame and a present unless in the background. False
    // once the window closed or the game quit. The browser's animation frame calls it on the web.
    bool RunOneFrame();

    // One frame of a fixed real time, for the driver and the headless loop. With an offscreen
    // window its events are still drained and the frame presented.
    void Frame(double realSeconds);
    // The app going to the background (true) or coming back, as the platform reports it.
    void Background(bool background);
    // The scripted host (--host scripted), or null with the desktop host.
    ScriptedHost* scriptedHost() { return scriptedHost_; }
    // The session recorder (--record), or null.
    SessionRecorder* recorder() { return recorder_.get(); }

private:
    void StepWorld(double realSeconds);
    void StartRecording();
    bool OpenWindow(std::string& error);
    void OnSdlEvent(const SDL_Event& e);
    void StartHost();
    void RegisterContent();

    AppOptions options_;
    // Destroyed in reverse: the world (whose objects hold host callbacks) before the bridge and host.
    std::unique_ptr<Window> window_; // GL objects of the world need the context: it goes last
    std::unique_ptr<SdlInputBackend> sdlInput_;
    std::unique_ptr<SessionRecorder> recorder_; // outlives the world, whose input it hears
    std::unique_ptr<HostTransport> host_;
    std::unique_ptr<HostTransport> recordingTransport_; // between host_ and the bridge when recording
    ScriptedHost* scriptedHost_ = nullptr;
    std::unique_ptr<HostBridge> bridge_;
    std::unique_ptr<World> world_;
    bool quitRequested_ = false;
};

} // namespace tw
