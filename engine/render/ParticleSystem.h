#pragma once
// ParticleSystem: an emitter of small camera-facing quads, simulated on the CPU (headless too, so
// tests and the driver see the same states as the game). Deterministic: each system draws from
// its own seeded generator.
//
// Emission: `burstCount` particles at the start of each cycle plus `rateOverTime` per second while
// emitting. A cycle lasts `duration`; a looping system starts the next one, a one-shot stops
// emitting. Stop() ends emission at once; the particles already out live out their lifetime.
// IsAlive() is true while the system emits or any particle is left — the moment a one-shot effect
// may be destroyed.
//
//   auto& burst = fx.AddComponent<tw::ParticleSystem>();     // a pickup's sparkle
//   burst.loop = false; burst.duration = 0.2f; burst.rateOverTime = 0; burst.burstCount = 24;
//   burst.shape = tw::ParticleSystem::Shape::Sphere; burst.startSpeed = 4; burst.gravity = 6;
//
//   auto& lines = cam.AddComponent<tw::ParticleSystem>();     // speed lines, stretched along motion
//   lines.shape = tw::ParticleSystem::Shape::Box; lines.renderMode = tw::ParticleSystem::RenderMode::Stretched;
#include "engine/core/Component.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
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

class ParticleSystem : public Component {
public:
    enum class Shape { Point, Sphere, Cone, Box };
    enum class RenderMode { Billboard, Stretched };

    // Main.
    bool loop = true;
    bool playOnAwake = true;
    bool prewarm = false; // a looping system starts as if it had run one cycle
    float duration = 5.0f;
    float startLifetime = 1.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    float lifetimeRandom = 0.0f; // each a fraction: the value varies by up to ± that much
    float speedRandom = 0.0f;
    float sizeRandom = 0.0f;
    float endSizeScale = 1.0f; // size at the end of life, as a factor of the start size
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f}; // colour and alpha fade over each lifetime
    float gravity = 0.0f;                        // world units per second², downwards
    float drag = 0.0f;                           // velocity lost per second, as a fraction
    bool worldSpace = false; // particles stay where they were emitted when the emitter moves
    bool useUnscaledTime = false;
    int maxParticles = 256;
    uint32_t randomSeed = 0; // 0: a seed from the order systems are created in

    // Emission.
    float rateOverTime = 10.0f;
    int burstCount = 0;

    // Shape: where particles start and which way they fly (local +z for Cone and Box).
    Shape shape = Shape::Cone;
    float shapeRadius = 0.5f;
    float shapeAngle = 25.0f; // cone half-angle, degrees
    glm::vec3 shapeBox{1.0f};

    // Drawing.
    RenderMode renderMode = RenderMode::Billboard;
    float lengthScale = 3.0f; // Stretched: length = size × (1 + speed × lengthScale × 0.1)
    bool additive = false;
    std::string texture = "Particle";
    // A level surface the particles cross (water): they fade out over surfaceFade world units
    // above y = surfaceHeight, so the depth-tested surface never cuts a quad in a hard line.
    // surfaceFade 0: no fade.
    float surfaceHeight = 0.0f;
    float surfaceFade = 0.0f;

    void Play();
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
    // Colour and size of a particle at its age, as drawn.
    glm::vec4 ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    ~ParticleSystem() override;

private:
    float NextFloat(); // 0..1
    float Vary(float value, float fraction);
    void SpawnOne();
    void StartCycle();

    std::vector<Particle> particles_;
    uint64_t rng_ = 0;
    bool seeded_ = false;
    bool playing_ = false;
    bool emitting_ = false;
    float cycleTime_ = 0.0f;
    float emitDebt_ = 0.0f;
    bool listed_ = false;
};

} // namespace tw
