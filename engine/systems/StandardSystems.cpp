/*
 * Adds five engine systems to a world and keeps references to them, then lets the UI read its
 * pointer from the Input state.
 */
#include "engine/systems/StandardSystems.h"

#include "engine/input/Input.h"

namespace tw {

// Members initialise in the header's declaration order, which therefore sets the order of the
// AddSystem calls.
StandardSystems::StandardSystems(World& world)
    : input(world.AddSystem<InputSystem>()),
      ui(world.AddSystem<UISystem>()),
      physics(world.AddSystem<Physics>()),
      tweens(world.AddSystem<TweenSystem>()),
      audio(world.AddSystem<AudioSystem>()) {}

void StandardSystems::ConnectPointer() {
    ui.SetPointerSource([] {
        bool down = Input::GetMouseButton(0);
        return PointerInput{down, down, Input::ToTopLeft(Input::mousePosition())}; // the UI wants top-left pixels
    });
}

} // namespace tw
