#pragma once
// LoadScene: the start-up of the scene "LoadScene" (restarting a run): clears the panels of the run,
// shows the loading panel and, when its bar is full, logs the level of the next run and loads "Game".
#include "engine/core/Component.h"

namespace tw {

class LoadScene : public Component {
public:
    void Start() override;

    // Ends the run's speed and hides whatever the run left on the canvas, with the holds those
    // panels had on it; a lucky-bag game closes without a prize (shared with LoadHomeScene).
    static void ClearRunPanels();
};

} // namespace tw
