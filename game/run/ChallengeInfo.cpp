/*
 * On creation, places one randomly picked pickup at the piece's marker, parented to the piece.
 */
#include "game/run/ChallengeInfo.h"

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/run/PowerUPCounterClass.h"

namespace tw {

void ChallengeInfo::Awake() {
    GameObject* point = powerUpPoint.get();
    if (!point) return;
    if (!PowerUPCounterClass::CanSpawn()) return;
    // Must precede the draw, since an empty list has no valid index.
    if (allPowerUps.empty()) return;
    const std::string& pickup = allPowerUps[size_t(Random::Range(0, int(allPowerUps.size())))];
    if (pickup.empty()) return;
    World::Current().Instantiate(pickup, point->transform().position(), glm::quat(1, 0, 0, 0), &transform());
}

} // namespace tw
