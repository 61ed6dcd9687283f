#pragma once
// MenuScene: the run scene's start-up as the home screen; hides the HUD, shows the main menu and,
// half a second later, invites the host to start a mini-game.
#include "engine/core/Component.h"

namespace tw {

class MenuScene : public Component {
public:
    static constexpr double kOperateDelay = 0.5; // game time

    void Start() override;

private:
    void ReqOperate();
};

} // namespace tw
