#pragma once
// AdShowNotBtnView: a scene object that, when it starts, asks the host for its icon advert.
#include "engine/core/Component.h"

namespace tw {

class AdShowNotBtnView : public Component {
public:
    void Start() override;
};

} // namespace tw
