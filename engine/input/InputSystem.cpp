/*
 * Turns queued events into the state that Input reads for one frame. OnInput first eases the axes,
 * then clears the last frame's edges, applies events until one has to wait, and finally settles
 * touch phases and movement. Keys and gamepad buttons each keep a held flag plus down and up flags
 * that last one frame; touches carry the same information in their phase. The axes combine held
 * keys, d-pad and stick when asked, and easing catches up to the current time on each read.
 */
#include "engine/input/InputSystem.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace tw {
namespace {
// Returns the target itself once it is within one step, so a value never overshoots or jitters
// around it.
float MoveTowards(float from, float to, float maxStep) {
    if (std::fabs(to - from) <= maxStep) return to;
    return from + (to > from ? maxStep : -maxStep);
}

void LogFinger(const char* what, int id) {
    Log::Warning("input: " + std::string(what) + " for finger " + std::to_string(id) + " which is not down");
}
} // namespace

InputSystem::InputSystem() {
    touches_.reserve(kMaxTouches);
    frameStart_.reserve(kMaxTouches);
    // Lets GetAxis ease before the first input phase if a world exists already; OnInput then sets
    // the clock of the world it runs in.
    if (World::HasCurrent()) time_ = &World::Current().time();
}

void InputSystem::OnInput(World& world) {
    time_ = &world.time();
    // Has to come before Apply changes the held keys, or time that has already passed would be
    // credited to the new direction.
    AdvanceAxes(world.time().unscaledTime); // with the directions held until now
    BeginFrame();
    const auto& pending = InputEvents::Pending();
    size_t applied = 0;
    // The first event that Apply refuses stops the loop, and everything behind it waits too, which
    // preserves the order. With A down, A up, B down queued, this frame applies only the first and
    // the next frame applies the other two.
    while (applied < pending.size() && Apply(pending[applied])) {
        if (observer_) observer_->OnInputApplied(pending[applied]);
        ++applied;
    }
    InputEvents::Consume(applied);
    FinishTouchPhases();
}

void InputSystem::BeginFrame() {
    // Lifted fingers stay listed through the frame in which they end, so the game can see that
    // phase; they go here, before new events arrive.
    std::erase_if(touches_, [](const Touch& t) { return !Held(t); });
    frameStart_.clear();
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        // frameStart_ runs parallel to touches_ by index, so both must be rebuilt and appended to
        // together.
        frameStart_.push_back(t.position);
    }
    down_.fill(false);
    up_.fill(false);
    padDown_.fill(false);
    padUp_.fill(false);
    dpadDown_ = {0, 0};
    dpadChanged_ = false;
}

// Returns true when the event is finished with, even if it was ignored, and false when it must be
// tried again next frame. An event that can never apply has to return true, or it would block the
// queue for good.
bool InputSystem::Apply(const InputEvent& e) {
    using T = InputEvent::Type;
    switch (e.type) {
    case T::TouchDown: return ApplyTouchDown(e);
    case T::TouchUp: return ApplyTouchUp(e);
    case T::TouchMove: ApplyTouchMove(e); return true;
    case T::PointerMove:
        // While finger 0 is held, the pointer follows that touch instead.
        if (!Find(0) || !Held(*Find(0))) pointer_ = {e.value.x, e.value.y};
        return true;
    case T::KeyDown:
        if (!Valid(e.key)) return true;
        if (up_[size_t(e.key)]) return false;
        // A repeated key down for a held key changes nothing, so down_ marks only the real press.
        if (!held_[size_t(e.key)]) held_[size_t(e.key)] = down_[size_t(e.key)] = true;
        return true;
    case T::KeyUp:
        if (!Valid(e.key)) return true;
        if (down_[size_t(e.key)]) return false;
        if (held_[size_t(e.key)]) {
            held_[size_t(e.key)] = false;
            up_[size_t(e.key)] = true;
        }
        return true;
    case T::Acceleration: acceleration_ = e.value; return true;
    case T::GamepadAxes: stick_ = {std::clamp(e.value.x, -1.0f, 1.0f), std::clamp(e.value.y, -1.0f, 1.0f)}; return true;
    case T::GamepadDpad: return ApplyDpad(e);
    case T::ReleaseAll: return ApplyReleaseAll();
    case T::GamepadButtonDown:
    case T::GamepadButtonUp: return ApplyGamepadButton(e);
    }
    return true;
}

bool InputSystem::ApplyTouchDown(const InputEvent& e) {
    glm::vec2 p{e.value.x, e.value.y};
    if (Touch* t = Find(e.id)) {
        // Starting again now would overwrite the Ended phase before the game could see it.
        if (!Held(*t)) return false; // it went up this frame: the new press waits a frame
        Log::Warning("input: finger " + std::to_string(e.id) + " is already down; moving it");
        ApplyTouchMove(e);
        return true;
    }
    // Fingers that lifted this frame still count towards the limit until the next BeginFrame.
    if (int(touches_.size()) >= kMaxTouches) {
        Log::Warning("input: more than " + std::to_string(kMaxTouches) + " fingers; finger " + std::to_string(e.id) +
                     " ignored");
        return true;
    }
    touches_.push_back({e.id, p, {0.0f, 0.0f}, TouchPhase::Began});
    frameStart_.push_back(p);
    if (e.id == 0) pointer_ = p;
    return true;
}

bool InputSystem::ApplyTouchUp(const InputEvent& e) {
    Touch* t = Find(e.id);
    if (!t || !Held(*t)) {
        LogFinger("touch up", e.id);
        return true;
    }
    if (t->phase == TouchPhase::Began) return false; // pressed this frame: release it next frame
    t->phase = TouchPhase::Ended;
    return true;
}

void InputSystem::ApplyTouchMove(const InputEvent& e) {
    Touch* t = Find(e.id);
    if (!t || !Held(*t)) {
        LogFinger("touch move", e.id);
        return;
    }
    t->position = {e.value.x, e.value.y};
    // Finger 0 doubles as the mouse, and its last position remains after it lifts.
    if (e.id == 0) pointer_ = t->position;
}

bool InputSystem::ApplyGamepadButton(const InputEvent& e) {
    const auto b = GamepadButton(e.id);
    // The id is a plain int from the event, so it is checked before it indexes the arrays.
    if (!Valid(b)) return true;
    const size_t i = size_t(b);
    if (e.type == InputEvent::Type::GamepadButtonDown) {
        if (padUp_[i]) return false;
        if (!padHeld_[i]) padHeld_[i] = padDown_[i] = true;
    } else {
        if (padDown_[i]) return false;
        if (padHeld_[i]) {
            padHeld_[i] = false;
            padUp_[i] = true;
        }
    }
    return true;
}

// One change a frame, so a direction tapped between two frames is still seen pressed.
bool InputSystem::ApplyDpad(const InputEvent& e) {
    const glm::ivec2 next{std::clamp(int(e.value.x), -1, 1), std::clamp(int(e.value.y), -1, 1)};
    // A repeat of the current direction is consumed without using up the frame's one change.
    if (next == dpad_) return true;
    if (dpadChanged_) return false;
    dpadChanged_ = true;
    // Reports only the axes that took a new direction: from (1, 0) to (1, 1) gives (0, 1), and
    // from (1, 0) to (-1, 0) gives (-1, 0). Returning to the centre reports nothing.
    if (next.x != 0 && next.x != dpad_.x) dpadDown_.x = next.x;
    if (next.y != 0 && next.y != dpad_.y) dpadDown_.y = next.y;
    dpad_ = next;
    return true;
}

// Any finger, key or button pressed this frame postpones the whole release. The checks all come
// before the first change, so a postponed release leaves nothing half done.
bool InputSystem::ApplyReleaseAll() {
    for (const Touch& t : touches_)
        if (t.phase == TouchPhase::Began) return false;
    for (bool d : down_)
        if (d) return false;
    for (bool d : padDown_)
        if (d) return false;
    for (Touch& t : touches_)
        if (Held(t)) t.phase = TouchPhase::Canceled;
    for (size_t k = 0; k < held_.size(); ++k)
        if (held_[k]) {
            held_[k] = false;
            up_[k] = true;
        }
    for (size_t b = 0; b < padHeld_.size(); ++b)
        if (padHeld_[b]) {
            padHeld_[b] = false;
            padUp_[b] = true;
        }
    stick_ = {0.0f, 0.0f};
    dpad_ = {0, 0};
    return true;
}

void InputSystem::FinishTouchPhases() {
    for (size_t i = 0; i < touches_.size(); ++i) {
        Touch& t = touches_[i];
        if (t.phase == TouchPhase::Began) {
            // Moves made in the frame of the press shift the position but count as no movement,
            // and the phase stays Began.
            t.deltaPosition = {0.0f, 0.0f};
            continue;
        }
        t.deltaPosition = t.position - frameStart_[i];
        // Only the net movement counts, so a finger that moves away and back within one frame
        // stays Stationary. Ended and Canceled keep their phase but still get their delta.
        if (t.phase == TouchPhase::Stationary && t.deltaPosition != glm::vec2(0.0f)) t.phase = TouchPhase::Moved;
    }
}

Touch* InputSystem::Find(int fingerId) {
    for (Touch& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

// Can return a finger that lifted this frame; callers tell by its phase.
const Touch* InputSystem::FindTouch(int fingerId) const {
    for (const Touch& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

int InputSystem::AxisIndex(std::string_view name) {
    if (name == "Horizontal") return Horizontal;
    if (name == "Vertical") return Vertical;
    return -1;
}

// Keys (or, when no key is held, the d-pad) as -1, 0 or 1; opposite keys together cancel.
float InputSystem::DigitalTarget(int axis) const {
    auto h = [this](Key k) { return held_[size_t(k)] ? 1 : 0; };
    // The bitwise or makes Right and D together count as 1, not 2.
    int keys = axis == Horizontal ? (h(Key::Right) | h(Key::D)) - (h(Key::Left) | h(Key::A))
                                  : (h(Key::Up) | h(Key::W)) - (h(Key::Down) | h(Key::S));
    // A zero from opposite keys cancelling also falls through to the d-pad.
    if (keys != 0) return float(keys);
    return float(axis == Horizontal ? dpad_.x : dpad_.y);
}

// The stick with its dead zone cut out and the rest rescaled to reach 1.
float InputSystem::StickValue(int axis) const {
    float v = axis == Horizontal ? stick_.x : stick_.y;
    float a = std::fabs(v);
    if (a <= kStickDeadZone) return 0.0f;
    // Rescaling makes the value grow from 0 at the edge of the dead zone instead of jumping. With
    // a dead zone of 0.2, say, a stick at -0.6 gives (0.6 - 0.2) / 0.8 = 0.5, returned as -0.5.
    return std::copysign(std::min(1.0f, (a - kStickDeadZone) / (1.0f - kStickDeadZone)), v);
}

// Integrates each keyboard axis from its last update to `now` (unscaled time) towards the held
// direction. Reversing snaps through zero first, so the other way starts from rest at once.
void InputSystem::AdvanceAxes(double now) {
    for (int a = 0; a < AxisCount; ++a) {
        SmoothedAxis& s = axes_[size_t(a)];
        // Zero when time has not advanced, so repeated reads within a frame do not ease the axis
        // further.
        float dt = float(std::max(0.0, now - s.updatedAt));
        s.updatedAt = std::max(s.updatedAt, now);
        float target = DigitalTarget(a);
        if (target != 0.0f) {
            // At 3 units a second, a value of 0.6 with the opposite key held for 0.1 s goes to 0
            // and then to -0.3.
            if (s.value * target < 0.0f) s.value = 0.0f;
            s.value = MoveTowards(s.value, target, kSensitivity * dt);
        } else {
            s.value = MoveTowards(s.value, 0.0f, kGravity * dt);
        }
    }
}

float InputSystem::GetAxis(std::string_view name) {
    int a = AxisIndex(name);
    // GetAxisRaw handles the unknown name: it warns and returns 0.
    if (a < 0) return GetAxisRaw(name);
    if (time_) AdvanceAxes(time_->unscaledTime);
    float smooth = axes_[size_t(a)].value;
    float stick = StickValue(a);
    // The stronger source wins, sign included: keys eased to 0.3 against a stick at -0.5 give
    // -0.5.
    return std::fabs(stick) > std::fabs(smooth) ? stick : smooth;
}

float InputSystem::GetAxisRaw(std::string_view name) const {
    int a = AxisIndex(name);
    if (a < 0) {
        // Each unknown name is logged once, since an axis is typically read every frame.
        if (std::find(reportedAxes_.begin(), reportedAxes_.end(), name) == reportedAxes_.end()) {
            Log::Warning("input: no axis named " + std::string(name));
            reportedAxes_.emplace_back(name);
        }
        return 0.0f;
    }
    float digital = DigitalTarget(a);
    float stick = StickValue(a);
    // A held direction is already at full size, so the stick decides only when the digital value
    // is 0.
    return std::fabs(stick) > std::fabs(digital) ? stick : digital;
}

} // namespace tw
