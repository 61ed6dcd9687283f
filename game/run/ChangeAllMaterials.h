#pragma once
// ChangeAllMaterials: at creation, draws every mesh of the scene with the cheaper "Mobile/Diffuse"
// shader. Each renderer gets its own changed copy of its material, so materials shared with later
// scenes stay as they were. Water and lava (their flowing shader) and particles are left alone.
//
//   CreateGameObject("ChangeAllMaterials").AddComponent<ChangeAllMaterials>();
#include "engine/core/Component.h"

#include <string_view>

namespace tw {

class ChangeAllMaterials : public Component {
public:
    static constexpr std::string_view kShader = "Mobile/Diffuse";

    void Awake() override;
};

} // namespace tw
