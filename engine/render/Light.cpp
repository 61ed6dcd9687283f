/*
 * Lists enabled lights and picks the first one in the current world, or in any world when none is
 * current.
 */
#include "engine/render/Light.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderList.h"

namespace tw {

Light* Light::main() {
    World* world = World::HasCurrent() ? &World::Current() : nullptr;
    for (Light* l : RenderList<Light>::All())
        if (!world || &l->gameObject().world() == world) return l;
    return nullptr;
}

glm::vec3 Light::direction() const { return transform().forward(); }

void Light::OnEnable() {
    RenderList<Light>::Add(this);
    listed_ = true;
}

void Light::OnDisable() {
    RenderList<Light>::Remove(this);
    listed_ = false;
}

// A light destroyed while listed must leave the list, or main would read a dangling pointer.
Light::~Light() {
    if (listed_) RenderList<Light>::Remove(this);
}

} // namespace tw
