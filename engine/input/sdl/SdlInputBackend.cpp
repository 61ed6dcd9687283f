/*
 * Translates SDL events into calls on InputEvents, keeping the state needed to pair them up. Open
 * readies the devices, HandleEvent routes events to the handlers, and Close gives the devices
 * back. Fingers and the mouse button share one set of ids, so each checks what the other holds
 * before claiming one. Stick and d-pad are remembered because SDL reports them piece by piece
 * while InputEvents takes whole values. Losing focus clears that memory and releases everything.
 */
#include "engine/input/sdl/SdlInputBackend.h"

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/DeviceTilt.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvents.h"

#include <algorithm>
#include <string>

namespace tw {
namespace {
constexpr Uint32 kSubsystems = SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR;

// Sint16 reaches -32768, and -32768 / 32767 falls just below -1, so the clamp keeps a full push at
// exactly -1.
float StickUnit(Sint16 v) { return std::clamp(float(v) / 32767.0f, -1.0f, 1.0f); }

// Mouse coordinates are window points; the screen is drawable pixels (they differ on high-DPI).
glm::vec2 MouseToScreen(Uint32 windowId, int x, int y) {
    float sx = 1.0f, sy = 1.0f;
    if (SDL_Window* w = windowId ? SDL_GetWindowFromID(windowId) : nullptr) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(w, &ww, &wh);
        // An 800x600 window over a 1600x1200 screen gives a scale of 2: point (100, 50) becomes
        // (200, 100) before the flip to a bottom-left origin. Without a usable window size the
        // scale stays 1.
        if (ww > 0 && wh > 0) {
            sx = float(Screen::width()) / float(ww);
            sy = float(Screen::height()) / float(wh);
        }
    }
    return Input::FromTopLeft({float(x) * sx, float(y) * sy});
}

// How far the display is turned from portrait, anticlockwise, in degrees (see DeviceTilt).
int DisplayAngle() {
    // Without the video subsystem there is no display to ask, so 0 is returned, as for portrait or
    // an unknown orientation.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return 0;
    switch (SDL_GetDisplayOrientation(0)) {
    case SDL_ORIENTATION_LANDSCAPE: return 90; // right side up
    case SDL_ORIENTATION_LANDSCAPE_FLIPPED: return 270;
    case SDL_ORIENTATION_PORTRAIT_FLIPPED: return 180;
    default: return 0;
    }
}
} // namespace

SdlInputBackend::SdlInputBackend() { controllers_.reserve(4); }
SdlInputBackend::~SdlInputBackend() { Close(); }

void SdlInputBackend::SetHints() {
    // Either emulation would report one press twice, as a touch and as a mouse click.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ACCELEROMETER_AS_JOYSTICK, "0");
}

void SdlInputBackend::Open() {
    SetHints();
    // SDL counts subsystem starts and Close stops them once, so a repeated Open must not start
    // them again. A failed start leaves the flag false, and a later call retries.
    if (!subsystemsStarted_) {
        if (SDL_InitSubSystem(kSubsystems) != 0) {
            Log::Warning(std::string("input: no game controllers or sensors (") + SDL_GetError() + ")");
            return;
        }
        subsystemsStarted_ = true;
    }
    // SDL may also announce these controllers with an added event; OpenController skips those
    // already open.
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i)) OpenController(i);
    if (!accelerometer_)
        for (int i = 0; i < SDL_NumSensors(); ++i)
            if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
                accelerometer_ = SDL_SensorOpen(i);
                if (accelerometer_) {
                    accelerometerId_ = SDL_SensorGetInstanceID(accelerometer_);
                    break;
                }
            }
}

void SdlInputBackend::Close() {
    // Devices are closed before their subsystem stops, while the handles are still valid.
    // Everything is reset, so a second Close, such as the destructor's, does nothing.
    for (SDL_GameController* c : controllers_) SDL_GameControllerClose(c);
    controllers_.clear();
    if (accelerometer_) SDL_SensorClose(accelerometer_);
    accelerometer_ = nullptr;
    accelerometerId_ = -1;
    if (subsystemsStarted_) SDL_QuitSubSystem(kSubsystems);
    subsystemsStarted_ = false;
}

void SdlInputBackend::OpenController(int deviceIndex) {
    // A device index can shift as controllers come and go, so the lasting instance id tells
    // whether this one is already open.
    SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    for (SDL_GameController* c : controllers_)
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == instance) return;
    if (SDL_GameController* c = SDL_GameControllerOpen(deviceIndex))
        controllers_.push_back(c);
    else
        Log::Warning(std::string("input: cannot open game controller (") + SDL_GetError() + ")");
}

void SdlInputBackend::CloseController(SDL_JoystickID instance) {
    for (size_t i = 0; i < controllers_.size(); ++i)
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controllers_[i])) == instance) {
            SDL_GameControllerClose(controllers_[i]);
            controllers_.erase(controllers_.begin() + std::ptrdiff_t(i));
            break;
        }
    if (controllers_.empty()) {
        dpad_ = {};
        InputEvents::SetGamepadAxes(0.0f, 0.0f);
        InputEvents::SetGamepadDpad(0, 0);
    }
}

void SdlInputBackend::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: HandleFinger(e.tfinger, e.type); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: HandleMouseButton(e.button); break;
    case SDL_MOUSEMOTION: HandleMouseMotion(e.motion); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Auto-repeat would turn one held key into a run of KeyDown events.
        if (e.key.repeat) break;
        if (auto key = KeyFromScancode(e.key.keysym.scancode))
            e.type == SDL_KEYDOWN ? InputEvents::KeyDown(*key) : InputEvents::KeyUp(*key);
        break;
    // The which field is a device index in the added event but an instance id in the removed one,
    // hence the different parameters of the two methods.
    case SDL_CONTROLLERDEVICEADDED: OpenController(e.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: CloseController(e.cdevice.which); break;
    // Each event carries one axis, so the other half comes from stick_. The break in the last
    // branch leaves the switch, so triggers and the right stick send nothing.
    case SDL_CONTROLLERAXISMOTION:
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
            stick_.x = StickUnit(e.caxis.value);
        else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
            stick_.y = -StickUnit(e.caxis.value); // SDL's y is down
        else
            break;
        InputEvents::SetGamepadAxes(stick_.x, stick_.y);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: HandleControllerButton(e.cbutton); break;
    case SDL_SENSORUPDATE: HandleSensor(e.sensor); break;
    case SDL_WINDOWEVENT:
        // Releases that happen while another window has focus may not arrive, so everything held
        // is let go now.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAll();
        break;
    case SDL_APP_WILLENTERBACKGROUND: ReleaseAll(); break;
    default: break;
    }
}

void SdlInputBackend::ReleaseAll() {
    // With its slot freed, a finger still on the glass is unknown: its moves and lift are ignored
    // until it comes down again.
    for (Finger& f : fingers_) f.id = -1;
    mouseDown_ = false;
    dpad_ = {};
    stick_ = {0.0f, 0.0f};
    InputEvents::ReleaseAll();
}

bool SdlInputBackend::IdInUse(int id) const {
    if (id == 0 && mouseDown_) return true;
    for (const Finger& f : fingers_)
        if (f.id == id) return true;
    return false;
}

int SdlInputBackend::FindFinger(SDL_TouchID touch, SDL_FingerID finger) const {
    // A finger id is unique only within its touch device, so both must match. Freed slots keep
    // their old pair, and the id test rules them out.
    for (size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i].id >= 0 && fingers_[i].touch == touch && fingers_[i].finger == finger) return int(i);
    return -1;
}

int SdlInputBackend::AssignFinger(SDL_TouchID touch, SDL_FingerID finger) {
    for (Finger& f : fingers_) {
        if (f.id >= 0) continue;
        // With ids 0 and 2 held, a new finger gets 1; with just the mouse down it also gets 1. The
        // slot's index and the id need not agree.
        int id = 0;
        while (IdInUse(id)) ++id;
        f = {touch, finger, id};
        return id;
    }
    return -1; // more fingers than we follow
}

void SdlInputBackend::HandleFinger(const SDL_TouchFingerEvent& e, Uint32 type) {
    if (e.touchId == SDL_MOUSE_TOUCHID) return; // SDL's fake touch for the mouse
    glm::vec2 p = Input::FromTopLeft({e.x * float(Screen::width()), e.y * float(Screen::height())});
    int slot = FindFinger(e.touchId, e.fingerId);
    if (type == SDL_FINGERDOWN) {
        if (slot >= 0) return;
        int id = AssignFinger(e.touchId, e.fingerId);
        if (id >= 0) InputEvents::TouchDown(p, id);
        return;
    }
    if (slot < 0) return;
    int id = fingers_[size_t(slot)].id;
    if (type == SDL_FINGERMOTION) {
        InputEvents::TouchMove(p, id);
    } else {
        // The lift may be at a point no motion event reported, so the touch is moved there before
        // it ends.
        InputEvents::TouchMove(p, id);
        InputEvents::TouchUp(id);
        fingers_[size_t(slot)].id = -1;
    }
}

void SdlInputBackend::HandleMouseButton(const SDL_MouseButtonEvent& e) {
    if (e.which == SDL_TOUCH_MOUSEID || e.button != SDL_BUTTON_LEFT) return;
    glm::vec2 p = MouseToScreen(e.windowID, e.x, e.y);
    if (e.type == SDL_MOUSEBUTTONDOWN) {
        // A finger may already own id 0. The press is then ignored, and so is its release, since
        // mouseDown_ stays false.
        if (mouseDown_ || IdInUse(0)) return;
        mouseDown_ = true;
        InputEvents::TouchDown(p, 0);
    } else if (mouseDown_) {
        mouseDown_ = false;
        InputEvents::TouchMove(p, 0);
        InputEvents::TouchUp(0);
    }
}

void SdlInputBackend::HandleMouseMotion(const SDL_MouseMotionEvent& e) {
    if (e.which == SDL_TOUCH_MOUSEID) return;
    glm::vec2 p = MouseToScreen(e.windowID, e.x, e.y);
    if (mouseDown_)
        InputEvents::TouchMove(p, 0);
    else
        InputEvents::PointerMove(p);
}

void SdlInputBackend::HandleControllerButton(const SDL_ControllerButtonEvent& e) {
    bool down = e.state == SDL_PRESSED;
    switch (e.button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: dpad_[0] = down; break;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: dpad_[1] = down; break;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: dpad_[2] = down; break;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: dpad_[3] = down; break;
    default:
        if (auto b = GamepadButtonFromSdl(SDL_GameControllerButton(e.button)))
            down ? InputEvents::GamepadButtonDown(*b) : InputEvents::GamepadButtonUp(*b);
        return;
    }
    // Right and up held give (1, 1); left and right held together cancel to 0.
    InputEvents::SetGamepadDpad(int(dpad_[1]) - int(dpad_[0]), int(dpad_[2]) - int(dpad_[3]));
}

void SdlInputBackend::HandleSensor(const SDL_SensorEvent& e) {
    if (!accelerometer_ || e.which != accelerometerId_) return;
    // Sensor axes stay fixed to the device while the picture turns, so the display's angle goes in
    // with the reading. When no value comes back, nothing is sent.
    if (auto g = DeviceTilt::FromSensor({e.data[0], e.data[1], e.data[2]}, DisplayAngle()))
        InputEvents::SetAcceleration(*g);
}

std::optional<GamepadButton> SdlInputBackend::GamepadButtonFromSdl(SDL_GameControllerButton button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return GamepadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return GamepadButton::B;
    case SDL_CONTROLLER_BUTTON_X: return GamepadButton::X;
    case SDL_CONTROLLER_BUTTON_Y: return GamepadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK: return GamepadButton::Back;
    case SDL_CONTROLLER_BUTTON_GUIDE: return GamepadButton::Guide;
    case SDL_CONTROLLER_BUTTON_START: return GamepadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return GamepadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return GamepadButton::RightStick;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return GamepadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return GamepadButton::RightShoulder;
    default: return std::nullopt; // the d-pad is a direction; paddles and the like are not asked for
    }
}

std::optional<Key> SdlInputBackend::KeyFromScancode(SDL_Scancode code) {
    // The range mappings need SDL and Key to list these keys in the same order: D is A + 3 in
    // both.
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) return Key(int(Key::A) + (code - SDL_SCANCODE_A));
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) return Key(int(Key::Alpha1) + (code - SDL_SCANCODE_1));
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) return Key(int(Key::F1) + (code - SDL_SCANCODE_F1));
    switch (code) {
    // SDL puts 0 after 9 while Key puts Alpha0 before Alpha1, so 0 cannot join the range above.
    case SDL_SCANCODE_0: return Key::Alpha0;
    case SDL_SCANCODE_LEFT: return Key::Left;
    case SDL_SCANCODE_RIGHT: return Key::Right;
    case SDL_SCANCODE_UP: return Key::Up;
    case SDL_SCANCODE_DOWN: return Key::Down;
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_ESCAPE: return Key::Escape;
    case SDL_SCANCODE_AC_BACK: return Key::Escape; // a phone's back button
    case SDL_SCANCODE_RETURN: return Key::Return;
    case SDL_SCANCODE_KP_ENTER: return Key::Return;
    case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
    case SDL_SCANCODE_TAB: return Key::Tab;
    case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT: return Key::RightShift;
    case SDL_SCANCODE_LCTRL: return Key::LeftControl;
    case SDL_SCANCODE_RCTRL: return Key::RightControl;
    case SDL_SCANCODE_LALT: return Key::LeftAlt;
    case SDL_SCANCODE_RALT: return Key::RightAlt;
    default: return std::nullopt;
    }
}

} // namespace tw
