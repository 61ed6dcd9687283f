#pragma once
// ParticlePreset: every setting of a particle effect in one plain struct, so an effect's look is a
// named constant (a table of presets in one place) rather than a run of assignments. A
// ParticleSystem carries these settings as its own public fields; Apply copies a preset onto it.
//
//   constexpr tw::ParticlePreset kSparkle{.loop = false, .duration = 0.25f, .startSpeed = 3.5f,
//                                         .rateOverTime = 0.0f, .burstCount = 10,
//                                         .shape = tw::ParticleShape::Sphere};
//   fx.AddComponent<tw::ParticleSystem>().Apply(kSparkle);
#include <cstdint>
#include <glm/glm.hpp>
#include <string_view>

namespace tw {

// Where particles start and which way they fly (local +z for Cone and Box).
enum class ParticleShape { Point, Sphere, Cone, Box };
// Billboard: camera-facing quads; Stretched: quads drawn along their motion.
enum class ParticleRenderMode { Billboard, Stretched };

struct ParticlePreset {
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
    float gravity = 0.0f;                       // world units per second², downwards
    float drag = 0.0f;                          // velocity lost per second, as a fraction
    bool worldSpace = false;                    // particles stay where they were emitted when the emitter moves
    bool useUnscaledTime = false;
    int maxParticles = 256;
    uint32_t randomSeed = 0; // 0: a seed from the order systems are created in

    // Emission.
    float rateOverTime = 10.0f;
    int burstCount = 0;

    // Shape.
    ParticleShape shape = ParticleShape::Cone;
    float shapeRadius = 0.5f;
    float shapeAngle = 25.0f; // cone half-angle, degrees
    glm::vec3 shapeBox{1.0f};

    // Drawing.
    ParticleRenderMode renderMode = ParticleRenderMode::Billboard;
    float lengthScale = 3.0f; // Stretched: length = size × (1 + speed × lengthScale × 0.1)
    bool additive = false;
    std::string_view texture = "Particle"; // a texture's name; a literal (the name is not copied)
    // A level surface the particles cross (water): they fade out over surfaceFade world units
    // above y = surfaceHeight, so the depth-tested surface never cuts a quad in a hard line.
    // surfaceFade 0: no fade.
    float surfaceHeight = 0.0f;
    float surfaceFade = 0.0f;
};

} // namespace tw
