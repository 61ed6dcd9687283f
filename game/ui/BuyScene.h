#pragma once
// BuyScene: the start-up of the boat shop's scene "Buy": the shop opens over the run it was entered
// from (the home screen, or a run's end), so it first hides the panels that run left on the shared
// canvas and lets time run again.
#include "engine/core/Component.h"

namespace tw {

class BuyScene : public Component {
public:
    void Start() override;
};

} // namespace tw
