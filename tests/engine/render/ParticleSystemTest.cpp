#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tw {
namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    ParticleSystem& Make(bool playOnAwake = true) {
        GameObject& go = world.CreateObject("fx");
        BuildScope build;
        auto& ps = go.AddComponent<ParticleSystem>();
        ps.playOnAwake = playOnAwake;
        ps.randomSeed = 99;
        return ps;
    }
    // Steps the world and records the system's state after every frame.
    std::vector<std::string> Run(const ParticleSystem& ps, int frames, double dt = 0.1) {
        std::vector<std::string> states;
        for (int i = 0; i < frames; ++i) {
            world.Step(dt);
            states.push_back(std::string(ps.isPlaying() ? "playing" : "stopped") +
                             (ps.IsAlive() ? " alive " : " dead ") + std::to_string(ps.particleCount()));
        }
        return states;
    }
    World world;
};

TEST_F(ParticleSystemTest, OneShotBurstIsAliveUntilItsLastParticleDies) {
    auto& ps = Make();
    ps.loop = false;
    ps.duration = 0.2f;
    ps.rateOverTime = 0.0f;
    ps.burstCount = 12;
    ps.startLifetime = 0.35f;
    ps.Stop(true);
    ps.Play();
    EXPECT_EQ(ps.particleCount(), 12);
    EXPECT_TRUE(ps.IsAlive());
    // 0.1 s a frame: the burst has aged 0.4 s > 0.35 s in the fourth frame.
    EXPECT_EQ(Run(ps, 5), (std::vector<std::string>{"playing alive 12", "playing alive 12", "playing alive 12",
                                                    "stopped dead 0", "stopped dead 0"}));
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndTheParticlesLiveOut) {
    auto& ps = Make();
    ps.rateOverTime = 10.0f;
    ps.startLifetime = 0.25f;
    Run(ps, 6);
    int before = ps.particleCount();
    EXPECT_GT(before, 0);
    ps.Stop();
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_TRUE(ps.IsAlive()); // particles are still out
    auto after = Run(ps, 3);
    EXPECT_EQ(after.back(), "stopped dead 0");

    ps.Play();
    Run(ps, 3);
    ps.Stop(true); // stop and clear: gone at once
    EXPECT_FALSE(ps.IsAlive());
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(ParticleSystemTest, ContinuousEmissionFollowsTheRateAndLoopsWithBursts) {
    auto& ps = Make(false);
    ps.rateOverTime = 20.0f;
    ps.startLifetime = 100.0f;
    ps.duration = 1.0f;
    ps.burstCount = 5;
    world.Step(0.1); // start
    ps.Play();
    EXPECT_EQ(ps.particleCount(), 5);
    for (int i = 0; i < 10; ++i) world.Step(0.1); // one cycle: 20 emitted, then the next cycle's burst
    EXPECT_EQ(ps.particleCount(), 5 + 20 + 5);
    EXPECT_TRUE(ps.isEmitting());
}

TEST_F(ParticleSystemTest, CapPauseAndDeactivation) {
    auto& ps = Make();
    ps.maxParticles = 8;
    ps.burstCount = 50;
    ps.startLifetime = 10.0f;
    ps.Stop(true);
    ps.Play();
    EXPECT_EQ(ps.particleCount(), 8);
    world.Step(0.1);
    Time::SetTimeScale(0.0f);
    auto before = ps.particles().front().position;
    world.Step(0.1);
    world.Step(0.1);
    EXPECT_EQ(ps.particles().front().position, before) << "a game-time system stands still while paused";
    Time::SetTimeScale(1.0f);
    ps.gameObject().SetActive(false);
    EXPECT_FALSE(ps.IsAlive());
    ps.gameObject().SetActive(true); // plays again on activation
    EXPECT_TRUE(ps.isPlaying());
}

TEST_F(ParticleSystemTest, SameSeedSameParticlesAndWorldSpaceStaysBehind) {
    auto sim = [&](glm::vec3 moveBy) {
        auto& ps = Make(false);
        ps.shape = ParticleSystem::Shape::Sphere;
        ps.rateOverTime = 30.0f;
        ps.speedRandom = 0.5f;
        ps.worldSpace = true;
        ps.Play();
        for (int i = 0; i < 5; ++i) {
            ps.Simulate(0.05f);
            ps.transform().Translate(moveBy);
        }
        return ps.particles();
    };
    auto a = sim({0, 0, 0}), b = sim({0, 0, 0});
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].position, b[i].position);
    // Emitted while the emitter moved away along x: the oldest particles stay near the start.
    auto moved = sim({1, 0, 0});
    float oldestX = moved.front().position.x;
    EXPECT_LT(oldestX, 2.0f);
}

// A pooled effect is renewed before it is shown again: it must then play exactly what a system
// made at that moment plays, whatever it did before.
TEST_F(ParticleSystemTest, ARenewedSystemPlaysWhatAFreshOneWithItsSeedPlays) {
    constexpr ParticlePreset kPuff{.loop = false,
                                   .duration = 0.3f,
                                   .startLifetime = 0.5f,
                                   .lifetimeRandom = 0.4f,
                                   .speedRandom = 0.5f,
                                   .gravity = 2.0f,
                                   .rateOverTime = 20.0f,
                                   .burstCount = 5,
                                   .shape = ParticleShape::Sphere};
    auto make = [&](uint32_t seed) -> ParticleSystem& {
        GameObject& go = world.CreateObject("fx");
        go.transform().SetPosition({1, 2, 3});
        BuildScope build;
        auto& ps = go.AddComponent<ParticleSystem>();
        ps.Apply(kPuff);
        ps.randomSeed = seed;
        return ps;
    };
    ParticleSystem& used = make(7);
    Run(used, 4); // halfway through its cycle, particles out, emission debt left over
    used.Renew();
    EXPECT_FALSE(used.IsAlive());
    used.Play();
    ParticleSystem& fresh = make(7);
    Run(used, 3);
    ASSERT_EQ(used.particleCount(), fresh.particleCount());
    ASSERT_GT(used.particleCount(), 5);
    for (int i = 0; i < used.particleCount(); ++i) {
        EXPECT_EQ(used.particles()[size_t(i)].position, fresh.particles()[size_t(i)].position) << i;
        EXPECT_EQ(used.particles()[size_t(i)].lifetime, fresh.particles()[size_t(i)].lifetime) << i;
    }
    EXPECT_EQ(used.time(), fresh.time());
}

TEST_F(ParticleSystemTest, RenewTakesTheNextSeedInCreationOrder) {
    auto make = [&] {
        GameObject& go = world.CreateObject("fx");
        return &go.AddComponent<ParticleSystem>();
    };
    ParticleSystem* a = make();
    ParticleSystem* b = make();
    EXPECT_EQ(b->seed(), a->seed() + 1);
    a->Renew(); // as if a were made now
    EXPECT_EQ(a->seed(), b->seed() + 1);
    EXPECT_EQ(make()->seed(), a->seed() + 1);
}

// Buffers set aside go to new systems that fit them and come back when those are destroyed;
// the seeds go on in creation order as without them.
TEST_F(ParticleSystemTest, NewSystemsTakeSetAsideBuffersThatFitAndDestroyedOnesGiveThemBack) {
    auto make = [&](int maxParticles) {
        GameObject& go = world.CreateObject("fx");
        BuildScope build;
        auto& ps = go.AddComponent<ParticleSystem>();
        ps.maxParticles = maxParticles;
        return &ps;
    };
    ParticleSystem::ReserveBuffers(2, 32);
    ASSERT_GE(ParticleSystem::spareBuffers(), 2u);
    const size_t reserved = ParticleSystem::spareBuffers();
    ParticleSystem::ReserveBuffers(2, 32); // already there: nothing more
    EXPECT_EQ(ParticleSystem::spareBuffers(), reserved);

    ParticleSystem* a = make(32);
    ParticleSystem* b = make(16);
    EXPECT_EQ(ParticleSystem::spareBuffers(), reserved - 2);
    EXPECT_GE(a->particles().capacity(), 32u);
    EXPECT_EQ(b->seed(), a->seed() + 1);
    ParticleSystem* big = make(500); // no set-aside buffer fits it: its own
    EXPECT_EQ(ParticleSystem::spareBuffers(), reserved - 2);
    EXPECT_GE(big->particles().capacity(), 500u);

    world.Destroy(&a->gameObject());
    world.Step(0.1);
    EXPECT_EQ(ParticleSystem::spareBuffers(), reserved - 1);
}

} // namespace
} // namespace tw
