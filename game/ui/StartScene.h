#pragma once
// StartScene: the start scene's start-up; shows the start panel with its loading bar.
#include "engine/core/Component.h"

namespace tw {

class StartScene : public Component {
public:
    void Start() override;
};

} // namespace tw
