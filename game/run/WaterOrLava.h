#pragma once
// WaterOrLava: draws the surface's look (water or lava) anew at every load of the run scene.
#include "engine/core/Component.h"

#include <memory>
#include <vector>

namespace tw {

class Material;

class WaterOrLava : public Component {
public:
    std::vector<std::shared_ptr<Material>> waterTypes;

    void Awake() override;
};

} // namespace tw
