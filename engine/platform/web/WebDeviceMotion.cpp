#include "engine/platform/web/WebDeviceMotion.h"

#include "engine/input/DeviceTilt.h"
#include "engine/input/InputEvents.h"

#include <emscripten.h>

// A reading with a number on each axis, and the screen's angle from portrait (screen.orientation's,
// else the older window.orientation's, else none).
// clang-format off
EM_JS(void, tw_listen_device_motion, (), {
    window.addEventListener("devicemotion", function(e) {
        var g = e.accelerationIncludingGravity;
        if (!g || typeof g.x !== "number" || typeof g.y !== "number" || typeof g.z !== "number") return;
        var angle = screen.orientation && typeof screen.orientation.angle === "number" ? screen.orientation.angle
                  : typeof window.orientation === "number" ? window.orientation : 0;
        _tw_web_device_motion(g.x, g.y, g.z, angle | 0);
    });
});
// clang-format on

extern "C" EMSCRIPTEN_KEEPALIVE void tw_web_device_motion(double x, double y, double z, int screenAngle) {
    if (auto g = tw::DeviceTilt::FromSensor({x, y, z}, screenAngle)) tw::InputEvents::SetAcceleration(*g);
}

namespace tw {

void WebDeviceMotion::Start() {
    static bool listening = false;
    if (listening) return;
    listening = true;
    tw_listen_device_motion();
}

} // namespace tw
