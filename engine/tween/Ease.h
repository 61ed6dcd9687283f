#pragma once
// Ease: the shape of a tween over its duration. Evaluate clamps t to [0, 1] first and returns
// exactly 0 at t <= 0 and exactly 1 at t >= 1, so a finished tween lands on its end value.
//
//   float k = tw::Evaluate(tw::Ease::OutBounce, 0.5f);   // 0.765625
#include <cstdint>

namespace tw {

enum class Ease : uint8_t { Linear, OutQuad, OutQuint, OutCirc, InOutCubic, InOutBack, OutBounce };

float Evaluate(Ease ease, float t);

} // namespace tw
