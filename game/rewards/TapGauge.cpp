/*
 * Counts taps up, drains them down and compares the count with the goal.
 */
#include "game/rewards/TapGauge.h"

#include <algorithm>

namespace tw {

bool TapGauge::Tap() {
    btnNum += 1.0f;
    return Full();
}

void TapGauge::Drain() {
    btnNum -= kDrainStep;
    if (btnNum < 0.0f) btnNum = 0.0f;
}

bool TapGauge::Full() const { return btnNum >= float(btnMax) - kTolerance; }

float TapGauge::Fill() const {
    // A zero goal would divide by zero, so it shows a full bar.
    if (btnMax <= 0) return 1.0f;
    return std::clamp(btnNum / float(btnMax), 0.0f, 1.0f);
}

} // namespace tw
