#include "app/GameApp.h"

#include "app/RecordingTransport.h"
#include "app/SessionRecorder.h"

#include "engine/core/AppLifecycle.h"
#include "engine/core/Automation.h"
#include "engine/core/Log.h"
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
#include "engine/input/Input.h"
#include "engine/input/InputEvents.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Key.h"
#include "engine/store/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/UISystem.h"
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
#include "game/run/BoatStatus.h"
#include "game/run/GameController.h"
#include "game/run/RunHooks.h"
#include "game/run/RunAutomation.h"
#include "game/run/RunPlatform.h"
#include "game/ui/Initiate.h"
#include "game/ui/PanelFocus.h"
#include "game/ui/RunHolds.h"
#include "game/ui/SceneNames.h"
#include "game/ui/UIManager.h"

#include <cmath>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <nlohmann/json.hpp>

namespace tw {

using Json = nlohmann::ordered_json;

GameApp::GameApp(const AppOptions& options) : options_(options) {}

GameApp::~GameApp() {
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
    if (!options_.script.empty()) WallClock::Set(DateTime::FromParts(2026, 1, 1, 12, 0, 0));
    Screen::SetSize(options_.width, options_.height);
    Resources::SetRoot(TW_ASSETS_DIR);
    Store::Instance().Open(options_.dataDir); // falls back to memory only, and says so
    if (!options_.lang.empty()) SetDeviceLocalesOverride(std::vector<std::string>{options_.lang});
    if (!options_.headless && !OpenWindow(error)) return false;
    world_ = std::make_unique<World>();
    GameSystems systems(*world_);
    systems.ConnectPointer();
    if (window_) {
        auto& gl = world_->AddSystem<GLRenderer>();
        if (!gl.Init(*world_, &error)) return false;
        if (options_.windowed()) SdlMixerBackend::Install(systems.audio);
    }
    StartHost();
    RegisterContent();
    if (options_.autopilot)
        world_->sceneLoaded.Add([](const std::string& scene) {
            if (scene == Scenes::Run) CreateGameObject("Autopilot").AddComponent<Autopilot>();
        });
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
    h.lang = LanguageManager::LanguageForLocales(DeviceLocales()) == Language::Chinese ? "zh" : "en";
    h.platform = options_.platform;
    h.autopilot = options_.autopilot;
    recorder_->WriteHeader(h);
}

// Every frame of the game, windowed, headless or driven, goes through here.
void GameApp::StepWorld(double realSeconds) {
    if (recorder_) recorder_->BeginFrame();
    world_->Step(realSeconds);
    if (recorder_) recorder_->EndFrame(realSeconds);
}

void GameApp::RegisterContent() {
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
    if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_Q && (e.key.keysym.mod & KMOD_CTRL)) {
        RequestQuit();
        return;
    }
    sdlInput_->HandleEvent(e);
}

int GameApp::RunWindowLoop() {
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
        scriptedHost_ = scripted.get();
        host_ = std::move(scripted);
    } else {
        auto desktop = std::make_unique<DesktopHost>(DesktopHost::Options{options_.channelFile, options_.picturesDir});
        desktop->quitRequested.Add([this] { RequestQuit(); });
        host_ = std::move(desktop);
        DesktopHost::CreateView(*world_);
    }
    if (recorder_) recordingTransport_ = std::make_unique<RecordingTransport>(*host_, *recorder_);
    bridge_ = std::make_unique<HostBridge>(recordingTransport_ ? *recordingTransport_ : *host_);
}

void GameApp::SaveAndCheckpoint() {
    Store::Instance().Save();
    Store::Instance().Checkpoint();
}

// A driver frame: a fixed real time. With an offscreen window, its events are still drained and
// each frame is presented as in a window, so the driver's work never piles up behind it.
void GameApp::Frame(double realSeconds) {
    if (window_) window_->PollEvents([this](const SDL_Event& e) { OnSdlEvent(e); });
    StepWorld(realSeconds);
    if (window_) window_->Present();
}

std::string GameApp::Click(const std::string& path) {
    std::string error;
    if (!world_->GetSystem<UISystem>()->Click(path, &error)) return error;
    if (recorder_) recorder_->Command("click " + path);
    return {};
}

std::string GameApp::Touch(const std::string& phase, float x, float y, int id) {
    glm::vec2 p = Input::FromTopLeft({x, y});
    if (phase == "down")
        InputEvents::TouchDown(p, id);
    else if (phase == "move")
        InputEvents::TouchMove(p, id);
    else
        InputEvents::TouchUp(id);
    return {};
}

std::string GameApp::Tilt(float x, float y, float z) {
    InputEvents::SetAcceleration({x, y, z});
    return {};
}

std::string GameApp::Key(bool down, const std::string& name) {
    auto key = KeyFromName(name);
    if (!key) return "no key named '" + name + "'";
    if (down)
        InputEvents::KeyDown(*key);
    else
        InputEvents::KeyUp(*key);
    return {};
}
std::string GameApp::HostVideo(const std::string& policy) {
    if (!scriptedHost_) return "host video needs --host scripted";
    auto p = ScriptedHost::PolicyFromName(policy);
    if (!p) return "host video wants success, fail or hold, not '" + policy + "'";
    scriptedHost_->SetVideoPolicy(*p);
    return {};
}

std::string GameApp::HostBytes(const std::string& kind, int slot, const std::string& payload) {
    if (!scriptedHost_) return "host bytes needs --host scripted";
    scriptedHost_->Deliver(kind, payload, slot);
    return {};
}

std::string GameApp::Pointer(float x, float y) {
    InputEvents::PointerMove(Input::FromTopLeft({x, y}));
    return {};
}

std::string GameApp::Gamepad(const std::string& part, float x, float y) {
    if (part == "dpad")
        InputEvents::SetGamepadDpad(int(x), int(y));
    else
        InputEvents::SetGamepadAxes(x, y);
    return {};
}

std::string GameApp::GamepadPress(bool down, const std::string& name) {
    auto button = GamepadButtonFromName(name);
    if (!button) return "no gamepad button named '" + name + "'";
    if (down)
        InputEvents::GamepadButtonDown(*button);
    else
        InputEvents::GamepadButtonUp(*button);
    return {};
}

std::string GameApp::ReleaseInput() {
    InputEvents::ReleaseAll();
    return {};
}

void GameApp::StateCommand(const std::string& line) {
    if (recorder_) recorder_->Command(line);
}

std::string GameApp::HostReply(const std::string& kind, const std::string& payload) {
    if (!scriptedHost_) return "host reply needs --host scripted";
    scriptedHost_->Deliver(kind, payload);
    return {};
}

std::string GameApp::Call(const std::string& path, const std::string& method, const std::vector<std::string>& args) {
    GameObject* go = world_->Find(path);
    if (!go) return "no active object at '" + path + "'";
    std::string error = Automation::Call(*go, method, args);
    if (error.empty() && recorder_) {
        std::string line = "call " + path + " " + method;
        for (const std::string& a : args) line += " " + a;
        recorder_->Command(line);
    }
    return error;
}

std::string GameApp::Dump(const std::string& what, std::string& json) {
    if (what == "store")
        json = DumpStore();
    else if (what == "log")
        json = DumpLog();
    else if (what == "scene")
        json = DumpScene();
    else if (what == "holds")
        json = DumpHolds();
    else if (what == "ui")
        json = DumpUi();
    else if (what == "panels")
        json = DumpPanels();
    else if (what == "boat")
        json = DumpBoat();
    else if (what == "focus")
        json = DumpFocus();
    else if (what == "host") {
        if (!scriptedHost_) return "dump host needs --host scripted";
        json = DumpHost();
    }
    else
        return "dump wants store, panels, ui, boat, focus, host, log, scene or holds, not '" + what + "'";
    return {};
}

std::string GameApp::DumpStore() const {
    Json store = Json::object();
    for (const StoreEntry& e : Store::Instance().Entries()) {
        switch (e.type) {
        case StoreType::Int: store[e.key] = {{"type", "int"}, {"value", e.i}}; break;
        case StoreType::Float: store[e.key] = {{"type", "float"}, {"value", e.f}}; break;
        case StoreType::String: store[e.key] = {{"type", "string"}, {"value", e.s}}; break;
        }
    }
    return Json{{"store", store}}.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string GameApp::DumpLog() const {
    Json lines = Json::array();
    for (const LogLine& l : Log::Take())
        lines.push_back({{"level", l.level == LogLevel::Warning ? "warning" : "info"}, {"text", l.text}});
    return Json{{"log", lines}}.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string GameApp::DumpUi() const {
    Json items = Json::array();
    for (const UIItem& it : world_->GetSystem<UISystem>()->Visible()) {
        Json j = {{"path", it.path}, {"kind", it.kind}};
        if (it.kind == "text") j["text"] = it.text;
        if (it.kind == "image") j["sprite"] = it.sprite;
        if (it.kind == "slider") j["value"] = it.value;
        j["visible"] = it.visible;
        if (it.kind == "button" || it.kind == "slider") j["interactable"] = it.interactable;
        items.push_back(std::move(j));
    }
    return Json{{"ui", items}}.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string GameApp::DumpPanels() const {
    Json panels = Json::array();
    for (const auto& p : UIManager::Instance().LivePanels()) panels.push_back({{"name", p.name}, {"active", p.active}});
    return Json{{"panels", panels}}.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Floats are rounded to 3 decimals so the dump reads cleanly and compares stably.
static double Round3(double v) { return std::round(v * 1000.0) / 1000.0; }

std::string GameApp::DumpBoat() const {
    BoatStatus s;
    if (auto* gc = world_->FindObjectOfType<GameController>()) gc->FillBoatStatus(s);
    Json boat = {{"state", s.state},          {"score", Round3(s.score)},
                 {"coins", s.coins},          {"gems", s.gems},
                 {"speed", Round3(s.speed)},  {"holdUpSpeed", Round3(s.holdUpSpeed)},
                 {"input", Round3(s.input)},  {"x", Round3(s.x)},
                 {"shield", s.shield},        {"magnet", s.magnet},
                 {"timeScale", Round3(s.timeScale)}};
    return Json{{"boat", boat}}.dump();
}

// The button the keys would press, its path, and whether its ring is shown.
std::string GameApp::DumpFocus() const {
    Json focus = Json::object();
    const PanelFocus* f = PanelFocus::Instance();
    const Button* b = f ? f->navigator().focused() : nullptr;
    focus["path"] = b ? Json(b->gameObject().Path()) : Json(nullptr);
    focus["shown"] = b && f->navigator().shown();
    return Json{{"focus", focus}}.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string GameApp::DumpHost() {
    Json cmds = Json::array();
    for (const HostCommand& c : scriptedHost_->TakeCommands()) cmds.push_back({{"method", c.method}, {"text", c.text}});
    return Json{{"host", cmds}}.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string GameApp::DumpScene() const {
    return Json{{"scene", {{"name", world_->activeScene()}, {"objects", world_->ObjectCount()}}}}.dump();
}

// What holds the run still, oldest first (the time scale is 0 while any is listed).
std::string GameApp::DumpHolds() const {
    Json holds = Json::array();
    for (std::string_view name : RunHolds::Names()) holds.push_back(name);
    return Json{{"holds", holds}}.dump();
}

std::string GameApp::Screenshot(const std::string& file) {
    auto* renderer = world_->GetSystem<RenderSystem>();
    if (!renderer) return "screenshot needs --offscreen (no renderer in --headless)";
    std::string error;
    if (!renderer->Screenshot(file, &error)) return "screenshot " + file + ": " + error;
    return {};
}

void GameApp::SaveStore() { SaveAndCheckpoint(); }

// SIGKILL, as the system sends it: no handler, no exit code of our own, no store save.
void GameApp::Kill() {
    if (recorder_) recorder_->Flush();
    std::cout.flush();
    std::fflush(nullptr);
    std::raise(SIGKILL);
}

void GameApp::Background(bool background) {
    if (recorder_) recorder_->Command(background ? "app background" : "app foreground");
    if (background) Store::Instance().RefreshBackup(); // a quiet moment: saves, checkpoints, refreshes the backup
    AudioListener::SetPause(background);
    AppLifecycle::SetBackground(background);
}

} // namespace tw
