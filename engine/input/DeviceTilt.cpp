/*
 * Converts a raw motion reading to g on the screen's axes, refusing non-finite values first.
 */
#include "engine/input/DeviceTilt.h"

#include <cmath>

namespace tw {

std::optional<glm::vec3> DeviceTilt::FromSensor(glm::dvec3 v, int screenAngle) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return std::nullopt;
    return ToScreen(glm::vec3(-v / kStandardGravity), screenAngle);
}

glm::vec3 DeviceTilt::ToScreen(glm::vec3 a, int screenAngle) {
    // The double modulo folds negative angles into 0 to 359: -90 becomes 270.
    switch ((screenAngle % 360 + 360) % 360) {
    case 90: return {-a.y, a.x, a.z}; // turned anticlockwise: the device's right side up
    case 270: return {a.y, -a.x, a.z};
    case 180: return {-a.x, -a.y, a.z};
    default: return a;
    }
}

} // namespace tw
