/*
 * Answers the game's polling by forwarding each question to the InputSystem of the current world.
 * The system is looked up again on every call and nothing is cached here, so a change of current
 * world takes effect at once. The mouse queries hold no state either: they are worked out from the
 * phase of finger 0.
 */
#include "engine/input/Input.h"

#include "engine/core/Screen.h"
#include "engine/input/InputSystem.h"

namespace tw {
namespace {
InputSystem* System() { return World::HasCurrent() ? World::Current().GetSystem<InputSystem>() : nullptr; }

// Looks up finger id 0, which need not be the first entry of touches().
const Touch* Finger0() {
    InputSystem* s = System();
    return s ? s->FindTouch(0) : nullptr;
}
} // namespace

int Input::touchCount() { return int(touches().size()); }

Touch Input::GetTouch(int index) {
    const auto& all = touches();
    return (index >= 0 && index < int(all.size())) ? all[size_t(index)] : Touch{};
}

const std::vector<Touch>& Input::touches() {
    // A shared empty list, so that the returned reference stays valid when there is no system.
    static const std::vector<Touch> none;
    InputSystem* s = System();
    return s ? s->touches() : none;
}

glm::vec3 Input::acceleration() {
    InputSystem* s = System();
    return s ? s->acceleration() : glm::vec3(0.0f);
}

float Input::GetAxis(std::string_view name) {
    InputSystem* s = System();
    return s ? s->GetAxis(name) : 0.0f;
}

float Input::GetAxisRaw(std::string_view name) {
    InputSystem* s = System();
    return s ? s->GetAxisRaw(name) : 0.0f;
}

bool Input::GetKey(Key key) {
    InputSystem* s = System();
    return s && s->GetKey(key);
}

bool Input::GetKeyDown(Key key) {
    InputSystem* s = System();
    return s && s->GetKeyDown(key);
}

bool Input::GetKeyUp(Key key) {
    InputSystem* s = System();
    return s && s->GetKeyUp(key);
}

bool Input::GetGamepadButton(GamepadButton button) {
    InputSystem* s = System();
    return s && s->GetGamepadButton(button);
}

bool Input::GetGamepadButtonDown(GamepadButton button) {
    InputSystem* s = System();
    return s && s->GetGamepadButtonDown(button);
}

glm::ivec2 Input::GetGamepadDpadDown() {
    InputSystem* s = System();
    return s ? s->dpadDown() : glm::ivec2(0);
}

bool Input::GetMouseButton(int button) {
    const Touch* t = button == 0 ? Finger0() : nullptr;
    // False already in the frame the finger lifts, when GetMouseButtonUp is true; in the Began
    // frame both this and GetMouseButtonDown are true.
    return t && t->phase != TouchPhase::Ended && t->phase != TouchPhase::Canceled;
}

bool Input::GetMouseButtonDown(int button) {
    const Touch* t = button == 0 ? Finger0() : nullptr;
    return t && t->phase == TouchPhase::Began;
}

bool Input::GetMouseButtonUp(int button) {
    const Touch* t = button == 0 ? Finger0() : nullptr;
    // A canceled finger counts as released, so a press cut short by ReleaseAll still gets its up.
    return t && (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled);
}

glm::vec2 Input::mousePosition() {
    InputSystem* s = System();
    return s ? s->pointerPosition() : glm::vec2(0.0f);
}

// On a screen 1920 pixels high, y 1500 from the top becomes 420, and 420 flips back to 1500.
glm::vec2 Input::FromTopLeft(glm::vec2 p) { return {p.x, float(Screen::height()) - p.y}; }
glm::vec2 Input::ToTopLeft(glm::vec2 p) { return {p.x, float(Screen::height()) - p.y}; }

} // namespace tw
