#pragma once
// ParticleSystem: an emitter of small camera-facing quads, simulated on the CPU (headless too, so
// tests and the driver see the same states as the game). Deterministic: each system draws from
// its own seeded generator.
//
// Settings: the fields of ParticlePreset, set one by one or all at once from a named preset.
// Emission: `burstCount` particles at the start of each cycle plus `rateOverTime` per second while
// emitting. A cycle lasts `duration`; a looping system starts the next one, a one-shot stops
// emitting. Stop() ends emission at once; the particles already out live out their lifetime.
// IsAlive() is true while the system emits or any particle is left — the moment a one-shot effect
// may be destroyed.
//
//   fx.AddComponent<tw::ParticleSystem>().Apply(kSparkle);    // a named ParticlePreset
//
//   auto& lines = cam.AddComponent<tw::ParticleSystem>();     // speed lines, stretched along motion
//   lines.shape = tw::ParticleShape::Box; lines.renderMode = tw::ParticleRenderMode::Stretched;
//
// A pooled effect shown again calls Renew first: cleared, stopped, and seeded as a system created
// at that moment would be, so it plays exactly the particles a fresh copy would.
#include "engine/core/Component.h"
#include "engine/render/ParticlePreset.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace tw {

struct Particle {
    glm::vec3 position; // world space when the system simulates in world space, else local
    glm::vec3 velocity;
    float age;
    float lifetime;
    float size;
    float rotation; // radians, about the view axis
};

class ParticleSystem : public Component, public ParticlePreset {
public:
    using Shape = ParticleShape;
    using RenderMode = ParticleRenderMode;

    // Takes every setting of the preset (the settings are this system's ParticlePreset fields).
    void Apply(const ParticlePreset& preset) { static_cast<ParticlePreset&>(*this) = preset; }
    const ParticlePreset& settings() const { return *this; }

    void Play();
    // Back to the state of a system created now (see above); the settings stay as they are.
    void Renew();
    void Stop(bool clear = false);
    void Clear();
    void Emit(int count);
    // Advances the simulation; Update calls it with the frame's game (or real) time.
    void Simulate(float deltaSeconds);

    bool IsAlive() const { return isEmitting() || !particles_.empty(); }
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && emitting_; }
    int particleCount() const { return int(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    float time() const { return cycleTime_; } // into the current cycle
    // The seed its draws started from at creation or the last Renew.
    uint64_t seed() const { return seed_; }
    // Colour and size of a particle at its age, as drawn.
    glm::vec4 ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;

    // Makes sure buffers are set aside for `count` systems of up to `particles` particles not made
    // yet: a new system takes one in Awake instead of the heap, and a destroyed one leaves its own
    // behind (up to the room made here). Drawing, seeding and order are unchanged.
    static void ReserveBuffers(size_t count, int particles);
    static size_t spareBuffers();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    ~ParticleSystem() override;

private:
    void Seed();
    void TakeSpareBuffer();
    float NextFloat(); // 0..1
    float Vary(float value, float fraction);
    void SpawnOne();
    void StartCycle();

    std::vector<Particle> particles_;
    uint64_t rng_ = 0;
    uint64_t seed_ = 0;
    bool seeded_ = false;
    bool playing_ = false;
    bool emitting_ = false;
    float cycleTime_ = 0.0f;
    float emitDebt_ = 0.0f;
    bool listed_ = false;
};

} // namespace tw
