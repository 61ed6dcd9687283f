#include "engine/platform/web/WebDeviceMotion.h"

#include "engine/input/InputEvents.h"

#include <cmath>
#include <emscripten/html5.h>
#include <glm/vec3.hpp>

namespace tw {
namespace {

constexpr double kStandardGravity = 9.80665;

// Device axes (portrait) to the screen's, for window.orientation's angle.
glm::vec3 ToScreen(glm::vec3 a) {
    EmscriptenOrientationChangeEvent o{};
    int angle = emscripten_get_orientation_status(&o) == EMSCRIPTEN_RESULT_SUCCESS ? o.orientationAngle : 0;
    switch (angle) {
    case 90:
        return {-a.y, a.x, a.z}; // turned anticlockwise: the right side up
    case -90:
    case 270:
        return {a.y, -a.x, a.z};
    case 180:
        return {-a.x, -a.y, a.z};
    default:
        return a;
    }
}

EM_BOOL OnMotion(int, const EmscriptenDeviceMotionEvent* e, void*) {
    if (!(e->supportedFields & EMSCRIPTEN_DEVICE_MOTION_EVENT_SUPPORTS_ACCELERATION_INCLUDING_GRAVITY))
        return EM_FALSE;
    glm::dvec3 v{e->accelerationIncludingGravityX, e->accelerationIncludingGravityY,
                 e->accelerationIncludingGravityZ};
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return EM_FALSE;
    // Lying face up the browser reports +9.8 on z; the game's "face up" is z = -1 g.
    InputEvents::SetAcceleration(ToScreen(glm::vec3(-v / kStandardGravity)));
    return EM_FALSE;
}

} // namespace

void WebDeviceMotion::Start() { emscripten_set_devicemotion_callback(nullptr, EM_FALSE, OnMotion); }

} // namespace tw
