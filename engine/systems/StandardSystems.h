#pragma once
// StandardSystems: the one set-up of a world's engine systems — input, UI, physics, tweens, audio —
// that the app, the tests and the benchmarks all build their worlds with. Each system works in its
// own phase of the frame (World.h lists them); the game adds its host bridge on top (GameSystems),
// a window adds the GL renderer.
//
//   tw::World world;
//   tw::StandardSystems systems(world);
//   systems.ConnectPointer();                      // the player's finger 0 (the mouse) drives the UI
//   if (!systems.ui.Click("MainPanel/playOneBtn", &error)) ...
//
// The references stay valid as long as the world.
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Physics.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UISystem.h"

namespace tw {

class StandardSystems {
public:
    explicit StandardSystems(World& world);

    // The UI's pointer follows finger 0 of the input state, as a player's touch or mouse does.
    // Without it the UI hears only the samples pushed to it (tests, the driver's clicks).
    void ConnectPointer();

    InputSystem& input;
    UISystem& ui;
    Physics& physics;
    TweenSystem& tweens;
    AudioSystem& audio;
};

} // namespace tw
