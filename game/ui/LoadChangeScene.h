#pragma once
// LoadChangeScene: the bootstrap scene's start-up; goes straight on to the logo scene.
#include "engine/core/Component.h"

namespace tw {

class LoadChangeScene : public Component {
public:
    void Start() override;
};

} // namespace tw
