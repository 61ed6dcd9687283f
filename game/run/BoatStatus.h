#pragma once
// BoatStatus: the run as the driver's `dump boat` prints it, one field per JSON key.
//
//   BoatStatus s;
//   gameController.FillBoatStatus(s);   // {"boat":{"state":"running","score":12.3,...}}
#include "game/run/BoatState.h"

namespace tw {

struct BoatStatus {
    const char* state = BoatStateName(BoatState::Idle); // the name of the boat's BoatState
    float score = 0.0f;
    int coins = 0;
    int gems = 0;
    float speed = 0.0f;
    float holdUpSpeed = 0.0f;
    float input = 0.0f;
    float x = 0.0f;
    bool shield = false;
    bool magnet = false;
    float timeScale = 1.0f;
};

} // namespace tw
