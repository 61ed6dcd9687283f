#pragma once
// FDScene: on the prop game's launcher (the "RP" template, tagged "FD"): shows FDPanel when the
// launcher first becomes active. FDPanel destroys the launcher when it closes.
#include "engine/core/Component.h"

namespace tw {

class FDScene : public Component {
public:
    void Start() override;
};

} // namespace tw
