#pragma once
// InputObserver: hears every queued input event as the InputSystem applies it in the frame's input
// phase, in order, so it sees exactly what the frame consumed (an event held back for the next
// frame is heard in that frame). A session recorder is one.
//
//   struct Probe : tw::InputObserver {
//       void OnInputApplied(const tw::InputEvent& e) override { seen.push_back(e.type); }
//   };
//   world.GetSystem<tw::InputSystem>()->SetObserver(&probe);   // unset it before the probe goes
#include "engine/input/InputEvents.h"

namespace tw {

class InputObserver {
public:
    virtual ~InputObserver() = default;
    virtual void OnInputApplied(const InputEvent& event) = 0;
};

} // namespace tw
