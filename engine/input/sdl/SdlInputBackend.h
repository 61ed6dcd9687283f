#pragma once
// SdlInputBackend: turns SDL events into InputEvents. The mouse's left button is finger 0 and SDL's
// own touch<->mouse emulation is switched off, so a tap is seen once; fingers get the lowest free
// ids. Keys are read by physical position (scancodes, named as on a US keyboard). Game controllers
// are opened as they appear (left stick, d-pad, buttons); the accelerometer comes from the sensor
// API, in g.
//
//   SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO);
//   tw::SdlInputBackend input;
//   input.Open();                                  // hints, controllers, accelerometer
//   while (SDL_PollEvent(&e)) input.HandleEvent(e);
#include "engine/input/GamepadButton.h"
#include "engine/input/Key.h"

#include <glm/vec2.hpp>

#include <SDL.h>

#include <array>
#include <optional>
#include <vector>

namespace tw {

class SdlInputBackend {
public:
    SdlInputBackend();
    ~SdlInputBackend();
    SdlInputBackend(const SdlInputBackend&) = delete;
    SdlInputBackend& operator=(const SdlInputBackend&) = delete;

    // Sets the hints this backend relies on. Open calls it; call it yourself before SDL_Init if
    // that initialises the joystick subsystem (the accelerometer hint must come before it).
    static void SetHints();
    // After SDL_Init: sets the hints, starts the game controller and sensor subsystems, opens the
    // controllers present and the first accelerometer. Missing devices are fine.
    void Open();
    void Close();

    void HandleEvent(const SDL_Event& e);

    static std::optional<Key> KeyFromScancode(SDL_Scancode code);
    static std::optional<GamepadButton> GamepadButtonFromSdl(SDL_GameControllerButton button);
    bool hasAccelerometer() const { return accelerometer_ != nullptr; }

private:
    struct Finger {
        SDL_TouchID touch = 0;
        SDL_FingerID finger = 0;
        int id = -1; // -1: slot free
    };

    void HandleFinger(const SDL_TouchFingerEvent& e, Uint32 type);
    void HandleMouseButton(const SDL_MouseButtonEvent& e);
    void HandleMouseMotion(const SDL_MouseMotionEvent& e);
    void HandleControllerButton(const SDL_ControllerButtonEvent& e);
    void HandleSensor(const SDL_SensorEvent& e);
    void ReleaseAll();
    void OpenController(int deviceIndex);
    void CloseController(SDL_JoystickID instance);
    int AssignFinger(SDL_TouchID touch, SDL_FingerID finger);
    int FindFinger(SDL_TouchID touch, SDL_FingerID finger) const;
    bool IdInUse(int id) const;

    std::array<Finger, 10> fingers_{};
    bool mouseDown_ = false;
    std::vector<SDL_GameController*> controllers_;
    std::array<bool, 4> dpad_{}; // left, right, up, down
    glm::vec2 stick_{0.0f};      // y up
    SDL_Sensor* accelerometer_ = nullptr;
    SDL_SensorID accelerometerId_ = -1;
    bool subsystemsStarted_ = false;
};

} // namespace tw
