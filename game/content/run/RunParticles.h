#pragma once
// Every particle effect of the run as a named preset: the boat's wake and speed lines, the ripple
// round the idle boat, and the burst each pickup leaves. The templates only place them.
#include "engine/render/ParticlePreset.h"
#include "game/content/run/RunArt.h"
#include "game/content/run/RunPalette.h"

namespace tw::particles {

// Effects thin out just above the wave crests, so the surface never cuts them in a hard line.
inline constexpr float kSurface = runart::kWaveHeight * 1.5f;

// Spray behind the stern, left in the water as the boat moves on.
inline constexpr ParticlePreset kWake{
    .playOnAwake = false,
    .startLifetime = 0.9f,
    .startSpeed = 7.0f,
    .startSize = 0.35f,
    .lifetimeRandom = 0.2f,
    .speedRandom = 0.25f,
    .endSizeScale = 3.0f,
    .startColor = {1, 1, 1, 0.9f},
    .endColor = {1, 1, 1, 0},
    .drag = 0.5f,
    .worldSpace = true,
    .maxParticles = 48,
    .rateOverTime = 36.0f,
    .shapeRadius = 0.15f,
    .shapeAngle = 12.0f,
    .surfaceHeight = kSurface,
    .surfaceFade = runart::kSurfaceFade,
};

// Streaks rushing past the camera at speed.
inline constexpr ParticlePreset kSpeedLines{
    .playOnAwake = false,
    .startLifetime = 0.6f,
    .startSpeed = 30.0f,
    .startSize = 0.08f,
    .startColor = {1, 1, 1, 0.7f},
    .endColor = {1, 1, 1, 0},
    .worldSpace = true,
    .maxParticles = 48,
    .rateOverTime = 40.0f,
    .shape = ParticleShape::Box,
    .shapeBox = {10.0f, 4.0f, 1.0f},
    .renderMode = ParticleRenderMode::Stretched,
    .surfaceHeight = kSurface,
    .surfaceFade = runart::kSurfaceFade,
};

// Slow rings spreading round the boat before the start.
inline constexpr ParticlePreset kStartRipple{
    .startLifetime = 2.0f,
    .startSpeed = 0.0f,
    .startSize = 2.0f,
    .endSizeScale = 3.5f,
    .startColor = {1, 1, 1, 0.45f},
    .endColor = {1, 1, 1, 0},
    .maxParticles = 8,
    .rateOverTime = 1.5f,
    .shape = ParticleShape::Point,
    .surfaceHeight = kSurface,
    .surfaceFade = runart::kSurfaceFade,
};

// A pickup's one-shot sparkle in its colour: a small puff for a coin, a bigger one for the rest.
constexpr ParticlePreset Burst(glm::vec4 colour, int count) {
    return {
        .loop = false,
        .duration = 0.25f,
        .startLifetime = 0.5f,
        .startSpeed = 3.5f,
        .startSize = 0.28f,
        .lifetimeRandom = 0.3f,
        .speedRandom = 0.4f,
        .endSizeScale = 0.2f,
        .startColor = colour,
        .endColor = glm::vec4(glm::vec3(colour), 0.0f),
        .gravity = 3.0f,
        .maxParticles = 32,
        .rateOverTime = 0.0f,
        .burstCount = count,
        .shape = ParticleShape::Sphere,
        .shapeRadius = 0.2f,
        .additive = true,
        .surfaceHeight = kSurface,
        .surfaceFade = runart::kSurfaceFade,
    };
}

inline constexpr ParticlePreset kCoinBurst = Burst(palette::Gold, 10);
inline constexpr ParticlePreset kGemBurst = Burst(palette::Purple, 24);
inline constexpr ParticlePreset kShieldBurst = Burst(palette::Cyan, 24);
inline constexpr ParticlePreset kGasBurst = Burst(palette::Orange, 24);
inline constexpr ParticlePreset kMagnetBurst = Burst(palette::Red, 24);

} // namespace tw::particles
