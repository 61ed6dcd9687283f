#pragma once
// AdShowDesktop: a scene object offering a desktop shortcut. When it starts it asks the host whether
// one is installed, and stays shown only if none is.
#include "engine/core/Component.h"

namespace tw {

class AdShowDesktop : public Component {
public:
    void Start() override;
    void ChengeShow(bool show);
};

} // namespace tw
