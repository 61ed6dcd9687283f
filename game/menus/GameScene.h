#pragma once
// GameScene: a start-up for a scene that opens straight into play — the HUD at creation, then a
// message telling the player what to do. The run scene "Game" opens at the home screen instead
// (MenuScene); a level scene would carry this one.
#include "engine/core/Component.h"

namespace tw {

class GameScene : public Component {
public:
    void Awake() override; // at creation: the HUD
    void Start() override; // the message
};

} // namespace tw
