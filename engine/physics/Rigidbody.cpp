/*
 * Enters the body in its world's Physics while enabled.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"

namespace tw {

void Rigidbody::OnEnable() {
    if (Physics* p = gameObject().world().GetSystem<Physics>()) p->AddBody(*this);
}

void Rigidbody::OnDisable() {
    // Null if no system took it, or once that is destroyed.
    if (physics_) physics_->RemoveBody(*this);
}

} // namespace tw
