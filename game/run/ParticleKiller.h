#pragma once
// ParticleKiller: removes a one-shot effect (a pickup's burst) once it has finished.
#include "engine/core/Component.h"

namespace tw {

class ParticleSystem;

class ParticleKiller : public Component {
public:
    Ref<ParticleSystem> ps; // the one on its own object, else the one set here

    void Start() override;

private:
    Routine Kill();
    static constexpr RoutineKind kKill{"Kill"};
};

} // namespace tw
