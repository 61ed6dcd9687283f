#pragma once
// DeviceTilt: a motion sensor's reading as the input's acceleration. Phones and browsers report
// acceleration with gravity in m/s² on the device's portrait axes, +9.8 on z lying face up; the
// game wants g on the screen's axes, (0, 0, -1) face up. screenAngle is how far the screen is
// turned from portrait, in degrees anticlockwise (the browser's orientation angle: 0, 90, 180, 270
// or -90); any other angle leaves the axes as they are.
//
//   if (auto g = tw::DeviceTilt::FromSensor({x, y, z}, angle)) tw::InputEvents::SetAcceleration(*g);
#include <glm/vec3.hpp>

#include <optional>

namespace tw {

class DeviceTilt {
public:
    // Empty for a reading that is not a number on every axis (a sensor that reports nothing).
    static std::optional<glm::vec3> FromSensor(glm::dvec3 metresPerSecond2, int screenAngle);
    // Device axes to the screen's, for the screen turned by screenAngle.
    static glm::vec3 ToScreen(glm::vec3 a, int screenAngle);

    static constexpr double kStandardGravity = 9.80665;
};

} // namespace tw
