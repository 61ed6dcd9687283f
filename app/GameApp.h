#pragma once
// GameApp: the running game — the world with its systems, the store, the host, the content — and
// the automation driver's view of it. The window loop and the headless loop both step it.
#include "app/AppOptions.h"
#include "app/DriverTarget.h"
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

class GameApp : public DriverTarget {
public:
    explicit GameApp(const AppOptions& options);
    ~GameApp() override;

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

    // DriverTarget
    void Frame(double realSeconds) override;
    std::string Click(const std::string& path) override;
    std::string Touch(const std::string& phase, float x, float y, int id) override;
    std::string Tilt(float x, float y, float z) override;
    std::string Key(bool down, const std::string& name) override;
    std::string HostVideo(const std::string& policy) override;
    std::string HostReply(const std::string& kind, const std::string& payload) override;
    std::string Call(const std::string& path, const std::string& method,
                     const std::vector<std::string>& args) override;
    std::string Dump(const std::string& what, std::string& json) override;
    std::string Screenshot(const std::string& file) override;
    void Background(bool background) override;
    void Kill() override;
    void SaveStore() override;
    std::string Pointer(float x, float y) override;
    std::string Gamepad(const std::string& part, float x, float y) override;
    std::string GamepadPress(bool down, const std::string& name) override;
    std::string ReleaseInput() override;
    std::string HostBytes(const std::string& kind, int slot, const std::string& payload) override;
    void StateCommand(const std::string& line) override;

private:
    void StepWorld(double realSeconds);
    void StartRecording();
    bool OpenWindow(std::string& error);
    void OnSdlEvent(const SDL_Event& e);
    std::string DumpStore() const;
    std::string DumpLog() const;
    std::string DumpScene() const;
    std::string DumpHolds() const;

    void StartHost();
    std::string DumpHost();
    std::string DumpUi() const;
    std::string DumpPanels() const;
    std::string DumpBoat() const;
    std::string DumpFocus() const;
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
