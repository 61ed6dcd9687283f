/*
 * Keeps the one process-wide queue between whoever produces input and the InputSystem. Each named
 * call packs its arguments into an InputEvent and appends it through Push, which enforces the size
 * limit. The reader walks Pending from the front and then passes Consume the number it applied, so
 * events it held back stay first in line.
 */
#include "engine/input/InputEvents.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace tw {
namespace {
std::vector<InputEvent>& Queue() {
    // Built on first use, so it is ready whenever the first event arrives.
    static std::vector<InputEvent> q = [] {
        std::vector<InputEvent> v;
        v.reserve(64);
        return v;
    }();
    return q;
}
// Limits a full queue to one warning; it is re-armed when the queue has been emptied, not as soon
// as there is room.
bool g_overflowReported = false;
} // namespace

void InputEvents::Push(const InputEvent& e) {
    auto& q = Queue();
    if (q.size() >= kMaxPending) {
        if (!g_overflowReported) Log::Warning("input: event queue full; dropping events");
        g_overflowReported = true;
        return;
    }
    q.push_back(e);
}

void InputEvents::TouchDown(glm::vec2 p, int fingerId) {
    // Key::Count fills the key field of events that concern no key.
    Push({InputEvent::Type::TouchDown, fingerId, Key::Count, {p.x, p.y, 0.0f}});
}
void InputEvents::TouchMove(glm::vec2 p, int fingerId) {
    Push({InputEvent::Type::TouchMove, fingerId, Key::Count, {p.x, p.y, 0.0f}});
}
void InputEvents::TouchUp(int fingerId) { Push({InputEvent::Type::TouchUp, fingerId, Key::Count, {}}); }
void InputEvents::PointerMove(glm::vec2 p) { Push({InputEvent::Type::PointerMove, 0, Key::Count, {p.x, p.y, 0.0f}}); }
void InputEvents::KeyDown(Key key) { Push({InputEvent::Type::KeyDown, 0, key, {}}); }
void InputEvents::KeyUp(Key key) { Push({InputEvent::Type::KeyUp, 0, key, {}}); }
void InputEvents::SetAcceleration(glm::vec3 g) { Push({InputEvent::Type::Acceleration, 0, Key::Count, g}); }
void InputEvents::SetGamepadAxes(float x, float y) {
    Push({InputEvent::Type::GamepadAxes, 0, Key::Count, {x, y, 0.0f}});
}
void InputEvents::SetGamepadDpad(int x, int y) {
    Push({InputEvent::Type::GamepadDpad, 0, Key::Count, {float(x), float(y), 0.0f}});
}
void InputEvents::GamepadButtonDown(GamepadButton b) {
    Push({InputEvent::Type::GamepadButtonDown, int(b), Key::Count, {}});
}
void InputEvents::GamepadButtonUp(GamepadButton b) {
    Push({InputEvent::Type::GamepadButtonUp, int(b), Key::Count, {}});
}
void InputEvents::ReleaseAll() { Push({InputEvent::Type::ReleaseAll, 0, Key::Count, {}}); }

const std::vector<InputEvent>& InputEvents::Pending() { return Queue(); }

void InputEvents::Consume(size_t n) {
    auto& q = Queue();
    // The min keeps a count larger than the queue from erasing past its end.
    q.erase(q.begin(), q.begin() + std::ptrdiff_t(std::min(n, q.size())));
    if (q.empty()) g_overflowReported = false;
}

void InputEvents::Clear() {
    Queue().clear();
    g_overflowReported = false;
}

} // namespace tw
