#pragma once
// InputSystem: the input state of one world, made in the frame's input phase (before the UI's
// pointer phase reads it).
// Each frame it ends the touches that ended last frame, clears the keys' down/up marks, then applies
// the events queued in InputEvents. Read it through the Input facade.
//
//   tw::StandardSystems systems(world);   // adds it with the other systems
#include "engine/core/World.h"
#include "engine/input/InputEvents.h"
#include "engine/input/InputObserver.h"
#include "engine/input/Touch.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

class InputSystem : public WorldSystem {
public:
    static constexpr int kMaxTouches = 10;
    // A keyboard axis moves kSensitivity units a second towards the pressed direction and kGravity
    // back to 0 once let go: a key held for a third of a second reaches full steer.
    static constexpr float kSensitivity = 3.0f;
    static constexpr float kGravity = 3.0f;
    static constexpr float kStickDeadZone = 0.19f;

    InputSystem();

    void OnInput(World& world) override;
    // One observer hears each event as it is applied; null for none. It must outlive the system or
    // be unset first.
    void SetObserver(InputObserver* observer) { observer_ = observer; }

    // Valid until the next frame's OnInput.
    const std::vector<Touch>& touches() const { return touches_; }
    const Touch* FindTouch(int fingerId) const;
    glm::vec2 pointerPosition() const { return pointer_; }
    glm::vec3 acceleration() const { return acceleration_; }

    bool GetKey(Key k) const { return Valid(k) && held_[size_t(k)]; }
    bool GetKeyDown(Key k) const { return Valid(k) && down_[size_t(k)]; }
    bool GetKeyUp(Key k) const { return Valid(k) && up_[size_t(k)]; }

    bool GetGamepadButton(GamepadButton b) const { return Valid(b) && padHeld_[size_t(b)]; }
    bool GetGamepadButtonDown(GamepadButton b) const { return Valid(b) && padDown_[size_t(b)]; }
    bool GetGamepadButtonUp(GamepadButton b) const { return Valid(b) && padUp_[size_t(b)]; }
    // The d-pad as held (-1, 0 or 1 each way, y up), and the directions pressed this frame.
    glm::ivec2 dpad() const { return dpad_; }
    glm::ivec2 dpadDown() const { return dpadDown_; }

    // "Horizontal" or "Vertical"; smoothed over real (unscaled) time, or raw. Unknown names read 0.
    float GetAxis(std::string_view name);
    float GetAxisRaw(std::string_view name) const;

private:
    struct SmoothedAxis {
        float value = 0.0f;
        double updatedAt = 0.0; // unscaled time the value was advanced to
    };
    enum Axis { Horizontal, Vertical, AxisCount };

    static bool Valid(Key k) { return int(k) >= 0 && int(k) < kKeyCount; }
    static bool Valid(GamepadButton b) { return int(b) >= 0 && int(b) < kGamepadButtonCount; }
    static int AxisIndex(std::string_view name);
    void BeginFrame();
    bool Apply(const InputEvent& e); // false: the event waits for the next frame
    bool ApplyTouchDown(const InputEvent& e);
    bool ApplyTouchUp(const InputEvent& e);
    void ApplyTouchMove(const InputEvent& e);
    bool ApplyReleaseAll();
    bool ApplyGamepadButton(const InputEvent& e);
    bool ApplyDpad(const InputEvent& e);
    void FinishTouchPhases();
    Touch* Find(int fingerId);
    float DigitalTarget(int axis) const;
    float StickValue(int axis) const;
    void AdvanceAxes(double now);
    static bool Held(const Touch& t) { return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled; }

    std::vector<Touch> touches_;
    std::vector<glm::vec2> frameStart_; // each touch's position when the frame began, same order
    std::array<bool, kKeyCount> held_{};
    std::array<bool, kKeyCount> down_{};
    std::array<bool, kKeyCount> up_{};
    glm::vec2 pointer_{0.0f};
    glm::vec3 acceleration_{0.0f};
    glm::vec2 stick_{0.0f};
    glm::ivec2 dpad_{0};
    glm::ivec2 dpadDown_{0};
    bool dpadChanged_ = false; // this frame
    std::array<bool, kGamepadButtonCount> padHeld_{};
    std::array<bool, kGamepadButtonCount> padDown_{};
    std::array<bool, kGamepadButtonCount> padUp_{};
    std::array<SmoothedAxis, AxisCount> axes_{};
    const TimeState* time_ = nullptr;
    InputObserver* observer_ = nullptr;
    mutable std::vector<std::string> reportedAxes_; // unknown axis names already logged
};

} // namespace tw
