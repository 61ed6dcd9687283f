#include "engine/render/ViewScale.h"

#include <algorithm>
#include <cmath>

namespace tw {

double ViewScale::Next(double scale, double busy, double display) {
    // Whole steps from 1, so a scale read back after rounding lands on the same ladder.
    const auto onStep = [](double s) { return std::clamp(std::round(s / kStep) * kStep, kMin, 1.0); };
    scale = onStep(scale);
    if (busy > kBehind * display) return onStep(scale - kStep);
    const double up = onStep(scale + kStep);
    if (up > scale && busy * (up * up) / (scale * scale) < kRoom * display) return up;
    return scale;
}

} // namespace tw
