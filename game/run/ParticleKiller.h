#pragma once
// ParticleKiller: removes a one-shot effect (a pickup's burst) once it has finished: a copy the
// effect pool made goes back to the pool, any other effect is destroyed. A pooled copy shown again
// is watched again from its next frame.
#include "engine/core/Component.h"

namespace tw {

class ParticleSystem;

class ParticleKiller : public Component {
public:
    Ref<ParticleSystem> ps; // the one on its own object, else the one set here

    void Start() override;
    void OnEnable() override;

private:
    void Watch(bool fromNextFrame);
    Routine Kill(bool fromNextFrame);
    static constexpr RoutineKind kKill{"Kill"};
};

} // namespace tw
