#pragma once
// FDYScene: on the bag rain's launcher (the "LBR" template, tagged "FDY"): shows FDYPanel when the
// launcher first becomes active. FDYPanel destroys the launcher when it closes.
#include "engine/core/Component.h"

namespace tw {

class FDYScene : public Component {
public:
    void Start() override;
};

} // namespace tw
