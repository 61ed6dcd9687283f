#pragma once
// MeshRenderer: draws a mesh with a material at its object's transform (while enabled and active).
//
//   auto& r = rock.AddComponent<tw::MeshRenderer>();
//   r.mesh = rockMesh;                    // std::shared_ptr<tw::Mesh>, shared between rocks
//   r.material = stoneMaterial;           // std::shared_ptr<tw::Material>
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <memory>

namespace tw {

class MeshRenderer : public Component {
public:
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;
    // Large still scenery (the land and its banks): drawn after the objects that stand in front of
    // it, so the depth test keeps it from shading what they cover.
    bool scenery = false;

    void OnEnable() override;
    void OnDisable() override;
    ~MeshRenderer() override;

private:
    bool listed_ = false;
};

} // namespace tw
