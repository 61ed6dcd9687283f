/*
 * Makes one pass over the mesh renderers found at wake-up, so a renderer created later keeps its
 * own shader.
 */
#include "game/run/ChangeAllMaterials.h"

#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"

namespace tw {

void ChangeAllMaterials::Awake() {
    for (MeshRenderer* renderer : World::Current().FindObjectsOfType<MeshRenderer>(true)) {
        const Material* own = renderer->material.get();
        // A renderer with no material, or one already on kShader, is skipped, so no needless clone
        // is made.
        if (!own || own->shader == Shader::Water || own->shader == Shader::Particles || own->shader == kShader)
            continue;
        std::shared_ptr<Material> changed = own->Clone();
        changed->shader = std::string(kShader);
        // Replaced last: `own` is a raw pointer that this renderer's reference keeps alive until
        // here.
        renderer->material = std::move(changed);
    }
}

} // namespace tw
