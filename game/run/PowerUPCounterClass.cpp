/*
 * Counts requests and grants the one that brings the count up to the limit, then starts again from
 * 0.
 */
#include "game/run/PowerUPCounterClass.h"

#include "game/run/RunTuning.h"

namespace tw {

int PowerUPCounterClass::powerUpSpawnIn = RunTuning::kSpecialPickupEvery;
int PowerUPCounterClass::powerUpCounter = 0;

bool PowerUPCounterClass::CanSpawn() {
    ++powerUpCounter;
    // A limit of 1 or less grants every request.
    if (powerUpCounter < powerUpSpawnIn) return false;
    powerUpCounter = 0;
    return true;
}

} // namespace tw
