#include "game/run/ParticleKiller.h"

#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "game/run/EffectPool.h"

namespace tw {

void ParticleKiller::Start() { Watch(false); }

// Shown again after it finished (the pool's copies): its children wake after it, so the first
// look at the particles waits for the next frame, when a fresh copy would already be alive too.
void ParticleKiller::OnEnable() {
    if (started()) Watch(true);
}

void ParticleKiller::Watch(bool fromNextFrame) {
    if (auto* own = GetComponent<ParticleSystem>()) ps = own;
    if (ps) StartRoutine(kKill, Kill(fromNextFrame));
}

Routine ParticleKiller::Kill(bool fromNextFrame) {
    if (fromNextFrame) co_await NextFrame();
    while (ParticleSystem* p = ps.get()) {
        if (!p->IsAlive()) EffectPool::Finish(gameObject());
        co_await NextFrame();
    }
    co_await NextFrame();
}

} // namespace tw
