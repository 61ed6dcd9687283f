#pragma once
// ChallengeInfo: on every challenge piece. When the piece is created it may add one special pickup
// at `powerUpPoint`, as often as the class-wide limiter allows.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <string>
#include <vector>

namespace tw {

class ChallengeInfo : public Component {
public:
    Ref<GameObject> powerUpPoint;
    std::vector<std::string> allPowerUps; // pickup template paths; "" places nothing

    void Awake() override;
};

} // namespace tw
