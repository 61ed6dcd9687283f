#include "game/run/PowerUPCounterClass.h"

namespace tw {

int PowerUPCounterClass::powerUpSpawnIn = 5;
int PowerUPCounterClass::powerUpCounter = 0;

bool PowerUPCounterClass::CanSpawn() {
    ++powerUpCounter;
    if (powerUpCounter < powerUpSpawnIn) return false;
    powerUpCounter = 0;
    return true;
}

} // namespace tw
