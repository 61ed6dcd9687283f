#pragma once
// LoadHomeScene: the start-up of the scene "LoadHomeScene" (leaving a run for home): clears the
// panels of the run, shows the loading panel and loads "Game" when its bar is full.
#include "engine/core/Component.h"

namespace tw {

class LoadHomeScene : public Component {
public:
    void Start() override;
};

} // namespace tw
