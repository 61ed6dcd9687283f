/*
 * Runs a particle emitter from seeding to drawing data. Play opens a cycle with its burst, then
 * Update feeds frame time to Simulate, which ages and moves the living particles before it emits
 * new ones, so a newborn is first moved on the following step. Random choices come from one
 * per-system generator, so the number and order of draws decide the result. Particle storage is
 * recycled between systems through a process-wide stock of spare buffers, taken in Awake and
 * returned by the destructor.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/RenderList.h"

#include <algorithm>
#include <cmath>

namespace tw {
namespace {

uint64_t g_systemsCreated = 0;

std::vector<std::vector<Particle>>& SpareBuffers() {
    static std::vector<std::vector<Particle>> spares;
    return spares;
}

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

} // namespace

void ParticleSystem::Seed() {
    // A system without a fixed seed takes the next counter value, so creating or renewing one
    // shifts the seeds of those seeded later; a fixed randomSeed leaves the counter alone.
    seed_ = randomSeed ? randomSeed : 0x5EED0000ULL + ++g_systemsCreated;
    rng_ = seed_;
    seeded_ = true;
}

void ParticleSystem::ReserveBuffers(size_t count, int particles) {
    const size_t want = size_t(std::max(particles, 0));
    auto& spares = SpareBuffers();
    // Smaller ones left by destroyed systems would only take room: the stock stays what was asked.
    std::erase_if(spares, [&](const auto& b) { return b.capacity() < want; });
    size_t fit = spares.size();
    // This capacity is also the limit the destructor checks before it hands a buffer back.
    spares.reserve(count);
    for (; fit < count; ++fit) {
        spares.emplace_back();
        spares.back().reserve(want);
    }
}

size_t ParticleSystem::spareBuffers() { return SpareBuffers().size(); }

void ParticleSystem::TakeSpareBuffer() {
    const size_t want = size_t(std::max(maxParticles, 0));
    auto& spares = SpareBuffers();
    if (particles_.capacity() >= want) return;
    for (size_t i = spares.size(); i-- > 0;)
        if (spares[i].capacity() >= want) {
            // The system's old buffer lands in slot i, is swapped to the end and dropped, so no
            // other elements have to shift.
            particles_.swap(spares[i]);
            spares[i].swap(spares.back());
            spares.pop_back();
            return;
        }
}

void ParticleSystem::Awake() {
    if (!seeded_) Seed();
    TakeSpareBuffer();
    particles_.reserve(size_t(std::max(maxParticles, 0)));
}

void ParticleSystem::Renew() {
    Stop(true);
    cycleTime_ = 0.0f;
    emitDebt_ = 0.0f;
    Seed();
    particles_.reserve(size_t(std::max(maxParticles, 0)));
}

void ParticleSystem::OnEnable() {
    RenderList<ParticleSystem>::Add(this);
    listed_ = true;
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    RenderList<ParticleSystem>::Remove(this);
    listed_ = false;
    Stop(true);
}

ParticleSystem::~ParticleSystem() {
    if (listed_) RenderList<ParticleSystem>::Remove(this);
    auto& spares = SpareBuffers();
    if (particles_.capacity() > 0 && spares.size() < spares.capacity()) { // never grows the list here
        particles_.clear();
        spares.push_back(std::move(particles_));
    }
}

void ParticleSystem::Update() { Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

float ParticleSystem::NextFloat() {
    if (!seeded_) Seed();
    // The top 24 bits fit a float exactly, so the result can be 0 but stays below 1.
    return float(SplitMix(rng_) >> 40) / float(1 << 24);
}

float ParticleSystem::Vary(float value, float fraction) {
    // No number is drawn here, so turning a variation on or off changes the draws that follow.
    // With value 2 and fraction 0.25 the result runs from 1.5 to just under 2.5.
    if (fraction <= 0.0f) return value;
    return value * (1.0f + fraction * (2.0f * NextFloat() - 1.0f));
}

void ParticleSystem::Play() {
    // A one-shot that has finished emitting passes this test even while its particles live, so it
    // can be restarted over them.
    if (isEmitting()) return;
    playing_ = true;
    emitting_ = true;
    cycleTime_ = 0.0f;
    emitDebt_ = 0.0f;
    StartCycle();
    if (prewarm && loop && duration > 0.0f) {
        const float step = 1.0f / 30.0f;
        for (float t = 0.0f; t < duration; t += step) Simulate(step);
    }
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    emitting_ = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) SpawnOne();
}

void ParticleSystem::StartCycle() { Emit(burstCount); }

void ParticleSystem::SpawnOne() {
    if (int(particles_.size()) >= maxParticles) return;
    glm::vec3 pos{0.0f}, dir{0.0f, 0.0f, 1.0f};
    switch (shape) {
    case Shape::Point: break;
    case Shape::Sphere: {
        float z = 2.0f * NextFloat() - 1.0f, a = 6.2831853f * NextFloat();
        float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        dir = {r * std::cos(a), r * std::sin(a), z};
        // The cube root spreads starts evenly through the ball's volume; a plain random factor
        // would crowd the centre.
        pos = dir * shapeRadius * std::cbrt(NextFloat());
        break;
    }
    case Shape::Cone: {
        // The square root spreads points evenly over the disc. The same point sets the tilt: the
        // centre flies straight along z, the rim at shapeAngle.
        float a = 6.2831853f * NextFloat(), d = std::sqrt(NextFloat());
        glm::vec2 disc{std::cos(a) * d, std::sin(a) * d};
        pos = glm::vec3(disc * shapeRadius, 0.0f);
        float spread = std::tan(glm::radians(std::clamp(shapeAngle, 0.0f, 89.0f)));
        dir = glm::normalize(glm::vec3(disc * spread, 1.0f));
        break;
    }
    case Shape::Box: pos = (glm::vec3(NextFloat(), NextFloat(), NextFloat()) - 0.5f) * shapeBox; break;
    }
    Particle p{};
    float speed = Vary(startSpeed, speedRandom);
    if (worldSpace) {
        p.position = transform().TransformPoint(pos);
        p.velocity = transform().TransformDirection(dir) * speed;
    } else {
        p.position = pos;
        p.velocity = dir * speed;
    }
    // The floor keeps the age / lifetime divisions in ColorOf and SizeOf away from zero.
    p.lifetime = std::max(Vary(startLifetime, lifetimeRandom), 1e-3f);
    p.size = std::max(Vary(startSize, sizeRandom), 0.0f);
    p.rotation = renderMode == RenderMode::Billboard ? 6.2831853f * NextFloat() : 0.0f;
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.0f) return;
    glm::vec3 down{0.0f, -1.0f, 0.0f};
    // Local particles live in the emitter's axes, so world down is turned into them.
    if (!worldSpace && gravity != 0.0f) down = glm::inverse(transform().rotation()) * down;
    glm::vec3 fall = down * gravity * dt;
    // Drag 2 with dt 0.1 keeps 0.8 of the velocity; the floor at 0 stops a long step from
    // reversing it.
    float keep = std::max(0.0f, 1.0f - drag * dt);
    // Swap-remove keeps the storage contiguous; the order is still the same on every run.
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            p = particles_.back();
            particles_.pop_back();
            // Index i stays put, because the particle moved into this slot has not been stepped
            // yet.
            continue;
        }
        p.velocity = (p.velocity + fall) * keep;
        p.position += p.velocity * dt;
        ++i;
    }
    if (isEmitting()) {
        // A one-shot emits only for what is left of its duration: at 0.2 of 0.25 s, a 0.1 s step
        // counts as 0.05.
        float span = loop ? dt : std::min(dt, std::max(0.0f, duration - cycleTime_));
        emitDebt_ += rateOverTime * span;
        auto n = int(emitDebt_);
        // The fraction carries over: rate 10 with dt 0.25 gives 2.5, so 2 are emitted now and 3 on
        // the next step.
        emitDebt_ -= float(n);
        Emit(n);
        cycleTime_ += dt;
        if (cycleTime_ >= duration) {
            if (loop && duration > 0.0f) {
                cycleTime_ = std::fmod(cycleTime_, duration);
                StartCycle();
            } else {
                emitting_ = false;
                cycleTime_ = duration;
            }
        }
    }
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

glm::vec4 ParticleSystem::ColorOf(const Particle& p) const {
    return glm::mix(startColor, endColor, std::clamp(p.age / p.lifetime, 0.0f, 1.0f));
}

float ParticleSystem::SizeOf(const Particle& p) const {
    return p.size * glm::mix(1.0f, endSizeScale, std::clamp(p.age / p.lifetime, 0.0f, 1.0f));
}

} // namespace tw
