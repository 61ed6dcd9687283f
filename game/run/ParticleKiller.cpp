/*
 * Checks a particle system once per frame and destroys its own object when the system is no longer
 * alive.
 */
#include "game/run/ParticleKiller.h"

#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"

namespace tw {

void ParticleKiller::Start() {
    if (auto* own = GetComponent<ParticleSystem>()) ps = own;
    if (ps) StartRoutine(kKill, Kill());
}

Routine ParticleKiller::Kill() {
    // Read again each frame, so the loop ends if the system disappears first.
    while (ParticleSystem* p = ps.get()) {
        if (!p->IsAlive()) Destroy(&gameObject());
        co_await NextFrame();
    }
    co_await NextFrame();
}

} // namespace tw
