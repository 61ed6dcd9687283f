/*
 * Brings the game up from its options and advances it one frame at a time. Start sets the
 * process-wide state first (seed, clock, screen size, resources, store), then makes the window,
 * the world, the host and the content, and loads the first scene last. After that RunOneFrame,
 * with measured time, and Frame, with the caller's time, both go through StepWorld. A null window_
 * means headless and a null recorder_ means no recording, so code that touches either checks first
 * or runs only when it exists.
 */
#include "app/GameApp.h"

#include "app/RecordingTransport.h"
#include "app/SessionRecorder.h"

#include "engine/core/AppLifecycle.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Screen.h"
#include "engine/core/WallClock.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/sdl/SdlMixerBackend.h"
#include "engine/input/sdl/SdlInputBackend.h"
#include "engine/platform/Window.h"
#include "engine/render/gl/GLRenderer.h"
#include "engine/input/InputSystem.h"
#include "engine/store/Store.h"
#include "game/content/menus/MenuContent.h"
#include "game/content/rewards/RewardContent.h"
#include "game/content/run/RunScene.h"
#include "game/content/shop/ShopContent.h"
#include "game/content/ui/UiContent.h"
#include "game/host/DesktopHost.h"
#include "game/host/HostBridge.h"
#include "game/host/GameSystems.h"
#include "game/host/ScriptedHost.h"
#include "game/language/DeviceLocales.h"
#include "game/language/LanguageManager.h"
#include "game/run/Autopilot.h"
#include "game/run/RunHooks.h"
#include "game/run/RunAutomation.h"
#include "game/run/RunPlatform.h"
#include "game/ui/Initiate.h"
#include "game/ui/SceneNames.h"


namespace tw {

GameApp::GameApp(const AppOptions& options) : options_(options) {}

GameApp::~GameApp() {
    // Users go before what they use: the bridge holds a reference to the recording transport or
    // the host, and the recording transport holds one to the host. recorder_ is left to member
    // destruction, after this body, so it outlives both the world and the transport that refer to
    // it.
    world_.reset();
    bridge_.reset();
    recordingTransport_.reset();
    host_.reset();
    if (sdlInput_) sdlInput_->Close();
    sdlInput_.reset();
    window_.reset();
    Store::Instance().Close();
}

bool GameApp::Start(std::string& error) {
    Random::Seed(options_.seed);
    // A scripted run starts at a fixed noon, so what it reads from the clock does not depend on
    // when it is run.
    if (!options_.script.empty()) WallClock::Set(DateTime::FromParts(2026, 1, 1, 12, 0, 0));
    Screen::SetSize(options_.width, options_.height);
    Resources::SetRoot(TW_ASSETS_DIR);
    Store::Instance().Open(options_.dataDir); // falls back to memory only, and says so
    if (!options_.lang.empty()) SetDeviceLocalesOverride(std::vector<std::string>{options_.lang});
    // The window comes before the world because GLRenderer::Init below needs its GL context.
    // Headless runs skip OpenWindow and leave window_ null.
    if (!options_.headless && !OpenWindow(error)) return false;
    world_ = std::make_unique<World>();
    GameSystems systems(*world_);
    systems.ConnectPointer();
    if (window_) {
        auto& gl = world_->AddSystem<GLRenderer>();
        if (!gl.Init(*world_, &error)) return false;
        if (options_.windowed()) SdlMixerBackend::Install(systems.audio);
    }
    // Needs the world, since the desktop host creates its view in it.
    StartHost();
    RegisterContent();
    if (options_.autopilot)
        world_->sceneLoaded.Add([](const std::string& scene) {
            if (scene == Scenes::Run) CreateGameObject("Autopilot").AddComponent<Autopilot>();
        });
    // Comes before the first scene loads and before any step, so the header with the clock and the
    // stored values precedes every recorded frame.
    StartRecording();
    world_->LoadScene(Scenes::Bootstrap);
    return true;
}

void GameApp::Record(std::unique_ptr<SessionRecorder> recorder) { recorder_ = std::move(recorder); }

void GameApp::StartRecording() {
    if (!recorder_) return;
    if (auto* input = world_->GetSystem<InputSystem>()) input->SetObserver(recorder_.get());
    SessionRecorder::Header h;
    h.seed = options_.seed;
    h.width = options_.width;
    h.height = options_.height;
    // Records the language the locales resolve to rather than options_.lang, which may be empty:
    // anything but Chinese is written as "en".
    h.lang = LanguageManager::LanguageForLocales(DeviceLocales()) == Language::Chinese ? "zh" : "en";
    h.platform = options_.platform;
    h.autopilot = options_.autopilot;
    recorder_->WriteHeader(h);
}

// Every frame of the game, windowed, headless or driven, goes through here.
void GameApp::StepWorld(double realSeconds) {
    // BeginFrame marks the input already queued as coming from outside. Events queued during Step
    // count as the game's own and are not written, because the replay produces them again.
    if (recorder_) recorder_->BeginFrame();
    world_->Step(realSeconds);
    if (recorder_) recorder_->EndFrame(realSeconds);
}

void GameApp::RegisterContent() {
    // A platform name that Parse does not know falls back to Desktop.
    RunPlatform::Set(RunPlatform::Parse(options_.platform).value_or(RunPlatform::Kind::Desktop));
    RegisterRunContent();
    RegisterUiContent();
    RegisterMenuContent();
    RegisterRewardContent();
    RegisterShopContent();
    RegisterRunAutomation();
    RunHooks::Get().fade = Initiate::Fade;
    if (window_) RunHooks::Get().keepScreenOn = [] { SDL_DisableScreenSaver(); };
}

bool GameApp::OpenWindow(std::string& error) {
    SdlInputBackend::SetHints();
    WindowOptions wo;
    wo.width = options_.width;
    wo.height = options_.height;
    wo.offscreen = options_.offscreen;
    window_ = Window::Create(wo, &error);
    if (!window_) return false;
    window_->backgroundChanged.Add([this](bool background) { Background(background); });
    sdlInput_ = std::make_unique<SdlInputBackend>();
    sdlInput_->Open();
    return true;
}

void GameApp::OnSdlEvent(const SDL_Event& e) {
    // Ctrl+Q is kept from the game's input. The current frame still finishes, and the next
    // RunOneFrame returns false.
    if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_Q && (e.key.keysym.mod & KMOD_CTRL)) {
        RequestQuit();
        return;
    }
    sdlInput_->HandleEvent(e);
}

int GameApp::RunWindowLoop() {
    // A hidden window makes RunOneFrame return at once, so the wait of up to 100 ms keeps this
    // loop from spinning. The null argument leaves the event queued for the next PollEvents.
    while (RunOneFrame())
        if (window_->inBackground()) SDL_WaitEventTimeout(nullptr, 100); // no drawing while hidden
    SaveAndCheckpoint();
    return 0;
}

bool GameApp::RunOneFrame() {
    if (quitRequested_ || !window_->PollEvents([this](const SDL_Event& e) { OnSdlEvent(e); })) return false;
    if (window_->inBackground()) return true;
    const double dt = window_->BeginFrame();
    if (auto* gl = world_->GetSystem<GLRenderer>()) gl->NoteDisplayWait(window_->displayWait());
    StepWorld(dt);
    window_->EndFrame();
    return true;
}

void GameApp::StartHost() {
    if (options_.host == "scripted") {
        auto scripted = std::make_unique<ScriptedHost>();
        // Taken before the move; the object stays where it is, so the pointer is good for as long
        // as host_ owns it.
        scriptedHost_ = scripted.get();
        host_ = std::move(scripted);
    } else {
        auto desktop = std::make_unique<DesktopHost>(DesktopHost::Options{options_.channelFile, options_.picturesDir});
        desktop->quitRequested.Add([this] { RequestQuit(); });
        host_ = std::move(desktop);
        DesktopHost::CreateView(*world_);
    }
    // Wraps the host only if Record was called before Start; otherwise the bridge talks to host_
    // directly.
    if (recorder_) recordingTransport_ = std::make_unique<RecordingTransport>(*host_, *recorder_);
    bridge_ = std::make_unique<HostBridge>(recordingTransport_ ? *recordingTransport_ : *host_);
}

void GameApp::SaveAndCheckpoint() {
    Store::Instance().Save();
    Store::Instance().Checkpoint();
}

// A fixed frame. With an offscreen window, its events are still drained and each frame is
// presented as in a window, so the driver's work never piles up behind it.
void GameApp::Frame(double realSeconds) {
    if (window_) window_->PollEvents([this](const SDL_Event& e) { OnSdlEvent(e); });
    StepWorld(realSeconds);
    if (window_) window_->Present();
}

void GameApp::Background(bool background) {
    // Written straight away, while input lines wait for EndFrame, so it lands ahead of the next
    // frame's step.
    if (recorder_) recorder_->Command(background ? "app background" : "app foreground");
    if (background) Store::Instance().RefreshBackup(); // a quiet moment: saves, checkpoints, refreshes the backup
    AudioListener::SetPause(background);
    AppLifecycle::SetBackground(background);
}

} // namespace tw
