/*
 * Carries out the driver's commands on a running GameApp: input goes to InputEvents, clicks and
 * calls to the world, host lines to the scripted host, and dumps are built as one-line JSON.
 * Methods that can fail return an error text, empty for success. Click, Call and StateCommand also
 * hand their line to the session recorder, if there is one, once the action has worked. The
 * scripted host and the renderer may be missing, and commands that need them are then refused with
 * an error.
 */
#include "app/DriverAdapter.h"

#include "app/GameApp.h"
#include "app/SessionRecorder.h"
#include "engine/core/Automation.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvents.h"
#include "engine/input/Key.h"
#include "engine/render/RenderSystem.h"
#include "engine/store/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/UISystem.h"
#include "game/host/ScriptedHost.h"
#include "game/run/BoatStatus.h"
#include "game/run/GameController.h"
#include "game/ui/PanelFocus.h"
#include "game/ui/RunHolds.h"
#include "game/ui/UIManager.h"

#include <cmath>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <nlohmann/json.hpp>

namespace tw {

using Json = nlohmann::ordered_json;

void DriverAdapter::Frame(double realSeconds) { app_.Frame(realSeconds); }

std::string DriverAdapter::Click(const std::string& path) {
    std::string error;
    if (!app_.world().GetSystem<UISystem>()->Click(path, &error)) return error;
    // Recorded only after the click worked, so a recording does not gain a line that failed here.
    if (SessionRecorder* r = app_.recorder()) r->Command("click " + path);
    return {};
}

std::string DriverAdapter::Touch(const std::string& phase, float x, float y, int id) {
    // Script positions count from the top left and are converted here. A lift passes no position
    // on, so x and y do not matter for "up".
    glm::vec2 p = Input::FromTopLeft({x, y});
    if (phase == "down")
        InputEvents::TouchDown(p, id);
    else if (phase == "move")
        InputEvents::TouchMove(p, id);
    else
        InputEvents::TouchUp(id);
    return {};
}

std::string DriverAdapter::Tilt(float x, float y, float z) {
    InputEvents::SetAcceleration({x, y, z});
    return {};
}

std::string DriverAdapter::Key(bool down, const std::string& name) {
    auto key = KeyFromName(name);
    if (!key) return "no key named '" + name + "'";
    if (down)
        InputEvents::KeyDown(*key);
    else
        InputEvents::KeyUp(*key);
    return {};
}
std::string DriverAdapter::HostVideo(const std::string& policy) {
    // The pointer can be null, so each command that needs the scripted host tests it before use.
    if (!app_.scriptedHost()) return "host video needs --host scripted";
    auto p = ScriptedHost::PolicyFromName(policy);
    if (!p) return "host video wants success, fail or hold, not '" + policy + "'";
    app_.scriptedHost()->SetVideoPolicy(*p);
    return {};
}

std::string DriverAdapter::HostBytes(const std::string& kind, int slot, const std::string& payload) {
    if (!app_.scriptedHost()) return "host bytes needs --host scripted";
    // Deliver takes the payload before the slot, the other way round from this method.
    app_.scriptedHost()->Deliver(kind, payload, slot);
    return {};
}

std::string DriverAdapter::Pointer(float x, float y) {
    InputEvents::PointerMove(Input::FromTopLeft({x, y}));
    return {};
}

std::string DriverAdapter::Gamepad(const std::string& part, float x, float y) {
    // The casts lose nothing: Driver lets only -1, 0 and 1 through for the dpad.
    if (part == "dpad")
        InputEvents::SetGamepadDpad(int(x), int(y));
    else
        InputEvents::SetGamepadAxes(x, y);
    return {};
}

std::string DriverAdapter::GamepadPress(bool down, const std::string& name) {
    auto button = GamepadButtonFromName(name);
    if (!button) return "no gamepad button named '" + name + "'";
    if (down)
        InputEvents::GamepadButtonDown(*button);
    else
        InputEvents::GamepadButtonUp(*button);
    return {};
}

std::string DriverAdapter::ReleaseInput() {
    InputEvents::ReleaseAll();
    return {};
}

void DriverAdapter::StateCommand(const std::string& line) {
    if (SessionRecorder* r = app_.recorder()) r->Command(line);
}

std::string DriverAdapter::HostReply(const std::string& kind, const std::string& payload) {
    if (!app_.scriptedHost()) return "host reply needs --host scripted";
    app_.scriptedHost()->Deliver(kind, payload);
    return {};
}

std::string DriverAdapter::Call(const std::string& path, const std::string& method,
                                const std::vector<std::string>& args) {
    GameObject* go = app_.world().Find(path);
    if (!go) return "no active object at '" + path + "'";
    std::string error = Automation::Call(*go, method, args);
    // The recorder gets the line only when the call worked. Joining with single spaces is enough,
    // since Driver split the arguments at blanks and running the line again splits them the same
    // way.
    if (SessionRecorder* r = app_.recorder(); error.empty() && r) {
        std::string line = "call " + path + " " + method;
        for (const std::string& a : args) line += " " + a;
        r->Command(line);
    }
    return error;
}

std::string DriverAdapter::Dump(const std::string& what, std::string& json) {
    // json is written only for a known name, so on an error it keeps its old value.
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
        if (!app_.scriptedHost()) return "dump host needs --host scripted";
        json = DumpHost();
    } else
        return "dump wants store, panels, ui, boat, focus, host, log, scene or holds, not '" + what + "'";
    return {};
}

std::string DriverAdapter::DumpStore() const {
    // ordered_json keeps keys in the order they were added, so the dump follows the order of
    // Entries().
    Json store = Json::object();
    for (const StoreEntry& e : Store::Instance().Entries()) {
        switch (e.type) {
        case StoreType::Int: store[e.key] = {{"type", "int"}, {"value", e.i}}; break;
        case StoreType::Float: store[e.key] = {{"type", "float"}, {"value", e.f}}; break;
        case StoreType::String: store[e.key] = {{"type", "string"}, {"value", e.s}}; break;
        }
    }
    // The -1 keeps the JSON on one line, as the driver prints one line per dump. The replace
    // handler puts a replacement character where a text is not valid UTF-8; by default dump would
    // throw.
    return Json{{"store", store}}.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string DriverAdapter::DumpLog() const {
    Json lines = Json::array();
    for (const LogLine& l : Log::Take())
        lines.push_back({{"level", l.level == LogLevel::Warning ? "warning" : "info"}, {"text", l.text}});
    return Json{{"log", lines}}.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string DriverAdapter::DumpUi() const {
    Json items = Json::array();
    for (const UIItem& it : app_.world().GetSystem<UISystem>()->Visible()) {
        Json j = {{"path", it.path}, {"kind", it.kind}};
        // These fields appear just for the kinds named, so a reader of the dump must look at kind
        // before using text, sprite, value or interactable.
        if (it.kind == "text") j["text"] = it.text;
        if (it.kind == "image") j["sprite"] = it.sprite;
        if (it.kind == "slider") j["value"] = it.value;
        j["visible"] = it.visible;
        if (it.kind == "button" || it.kind == "slider") j["interactable"] = it.interactable;
        items.push_back(std::move(j));
    }
    return Json{{"ui", items}}.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string DriverAdapter::DumpPanels() const {
    Json panels = Json::array();
    for (const auto& p : UIManager::Instance().LivePanels()) panels.push_back({{"name", p.name}, {"active", p.active}});
    return Json{{"panels", panels}}.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Floats are rounded to 3 decimals so the dump reads cleanly and compares stably.
static double Round3(double v) { return std::round(v * 1000.0) / 1000.0; }

std::string DriverAdapter::DumpBoat() const {
    BoatStatus s;
    // Without a GameController in the world the dump shows a BoatStatus as constructed.
    if (auto* gc = app_.world().FindObjectOfType<GameController>()) gc->FillBoatStatus(s);
    // Round3 takes 12.34567 to 12345.67, then 12346, then 12.346. A value that is not finite
    // prints as null, since JSON has no infinity.
    Json boat = {{"state", s.state},
                 {"score", Round3(s.score)},
                 {"coins", s.coins},
                 {"gems", s.gems},
                 {"speed", Round3(s.speed)},
                 {"holdUpSpeed", Round3(s.holdUpSpeed)},
                 {"input", Round3(s.input)},
                 {"x", Round3(s.x)},
                 {"shield", s.shield},
                 {"magnet", s.magnet},
                 {"timeScale", Round3(s.timeScale)}};
    return Json{{"boat", boat}}.dump();
}

std::string DriverAdapter::DumpHost() {
    Json cmds = Json::array();
    // Dump has checked that the scripted host exists; calling this without that check could use a
    // null pointer.
    for (const HostCommand& c : app_.scriptedHost()->TakeCommands())
        cmds.push_back({{"method", c.method}, {"text", c.text}});
    return Json{{"host", cmds}}.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string DriverAdapter::DumpScene() const {
    return Json{{"scene", {{"name", app_.world().activeScene()}, {"objects", app_.world().ObjectCount()}}}}.dump();
}

std::string DriverAdapter::Screenshot(const std::string& file) {
    auto* renderer = app_.world().GetSystem<RenderSystem>();
    if (!renderer) return "screenshot needs --offscreen (no renderer in --headless)";
    std::string error;
    if (!renderer->Screenshot(file, &error)) return "screenshot " + file + ": " + error;
    return {};
}

void DriverAdapter::Background(bool background) { app_.Background(background); }

void DriverAdapter::SaveStore() { app_.SaveAndCheckpoint(); }

// SIGKILL, as the system sends it: no handler, no exit code of our own, no store save.
void DriverAdapter::Kill() {
    // SIGKILL cannot be caught, so no destructor or exit handler gets to write anything after it.
    // The buffers are flushed first: the recording, std::cout, then, with a null argument, all C
    // output streams.
    if (SessionRecorder* r = app_.recorder()) r->Flush();
    std::cout.flush();
    std::fflush(nullptr);
    std::raise(SIGKILL);
}

// The button the keys would press, its path, and whether its ring is shown.
std::string DriverAdapter::DumpFocus() const {
    Json focus = Json::object();
    const PanelFocus* f = PanelFocus::Instance();
    // With no PanelFocus or nothing focused b is null: path prints as null and shown as false. A
    // non-null b implies a non-null f, which makes the use of f for shown valid.
    const Button* b = f ? f->navigator().focused() : nullptr;
    // Both sides are wrapped in Json because the choice needs one common type.
    focus["path"] = b ? Json(b->gameObject().Path()) : Json(nullptr);
    focus["shown"] = b && f->navigator().shown();
    return Json{{"focus", focus}}.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// What holds the run still, oldest first (the time scale is 0 while any is listed).
std::string DriverAdapter::DumpHolds() const {
    // Starting from array() prints [] when nothing holds the run; a plain Json would print null.
    Json holds = Json::array();
    for (std::string_view name : RunHolds::Names()) holds.push_back(name);
    return Json{{"holds", holds}}.dump();
}

} // namespace tw
