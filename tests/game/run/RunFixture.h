/*
 * Gives each test a world of its own and puts the shared state back to a known start both before
 * and after it. SetUp clears that state, installs hooks that write to events and then makes the
 * world; TearDown destroys the world before it resets the hooks. BuildMiniRun wires components by
 * hand and returns plain pointers into the world, so they must not outlive it. A test then moves
 * time with Frames or Seconds, causes a crash with Hit, and reads events, the log or the
 * components. Derived fixtures must call this SetUp before they use the world.
 */
#pragma once
// Test support for the run: a world with the game's systems, the process-wide state the run
// touches reset per test (store, profile cache, hooks, platform, language, pickup limiter), a probe
// that records what the run hands to the panel manager and scene fades, and a small run scene.
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputEvents.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/store/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/host/GameSystems.h"
#include "game/language/LanguageManager.h"
#include "game/profile/BrawnManager.h"
#include "game/run/BoatControllers.h"
#include "game/run/GameController.h"
#include "game/run/PlatformController.h"
#include "game/run/PowerUPCounterClass.h"
#include "game/run/RunHooks.h"
#include "game/run/RunPlatform.h"
#include "game/run/ScrollController.h"
#include "game/run/SmoothFollow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tw::test {

// The pieces of a small run scene, as a test builds it.
struct MiniRun {
    GameController* gc = nullptr;
    // This pointer and the animator, shield, magnet and particle pointers below belong to boat 0
    // only; further boats are reached through gc->allBoats.
    BoatControllers* boat = nullptr;
    ScrollController* scroller = nullptr;
    std::vector<PlatformController*> segments;
    Animator* uiAnimator = nullptr;
    Animator* boatAnimator = nullptr;
    GameObject* shield = nullptr;
    GameObject* magnet = nullptr;
    ParticleSystem* speedParticle = nullptr;
    ParticleSystem* wake = nullptr;
    // Points into the material that the water's renderer holds, so giving that renderer another
    // material leaves this pointer behind.
    Material* water = nullptr;
};

class RunFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Clear();
        // A fixed seed makes draws from Random repeat, so a failing test fails the same way again.
        Random::Seed(7);
        Store::Instance().DeleteAll();
        BrawnManager::Instance().SetCoins(0); // forget the profile's cached balance
        // Cleared a second time so that anything logged by the store and profile resets above does
        // not turn up in a test's Warnings or Lines.
        Log::Clear();
        RunHooks::Reset();
        // Both hooks capture this fixture, so they must not stay installed after it; the Reset in
        // TearDown removes them.
        RunHooks::Get().showLostPanel = [this] { events.push_back("LostPanel"); };
        RunHooks::Get().fade = [this](const std::string& scene, glm::vec4 c, float speed) {
            // The speed is cut to a whole number. A fade to scene "Menu" in opaque black at speed
            // 2.5 is recorded as "Fade Menu 0001 2".
            events.push_back("Fade " + scene + " " + Colour(c) + " " + std::to_string(int(speed)));
        };
        LanguageManager::mLanguage = Language::English;
        RunPlatform::Set(RunPlatform::Kind::Desktop);
        Screen::SetSize(1080, 1920);
        InputEvents::Clear();
        world = std::make_unique<World>();
        GameSystems systems(*world);
        ResetLimiter();
    }
    void TearDown() override {
        // The world goes first, so none of its components is left to use the hooks, input or
        // limiter while they are reset.
        world.reset();
        InputEvents::Clear();
        RunHooks::Reset();
        // Tests may change this static, so it is set again here for the next one. ResetLimiter
        // would not do that, as it only puts back the value it found.
        PowerUPCounterClass::powerUpSpawnIn = 5;
        ResetLimiter();
    }

    // Brings the class-wide pickup counter back to 0 through its own operation.
    static void ResetLimiter() {
        // With the limit at 1, a single CanSpawn call is enough to bring the counter round. The
        // caller's own limit is put back afterwards, so this can be called at any point.
        int keep = PowerUPCounterClass::powerUpSpawnIn;
        PowerUPCounterClass::powerUpSpawnIn = 1;
        PowerUPCounterClass::CanSpawn();
        PowerUPCounterClass::powerUpSpawnIn = keep;
    }

    // Each channel is cut to a whole number, so only 0 and 1 can be told apart from one another:
    // (1, 0, 0, 1) gives "1001", while 0.5 reads as 0.
    static std::string Colour(glm::vec4 c) {
        return std::to_string(int(c.r)) + std::to_string(int(c.g)) + std::to_string(int(c.b)) +
               std::to_string(int(c.a));
    }

    // Steps the world n times by the same dt; zero or less steps nothing. Seconds below rounds to
    // the nearest frame, so 1.6 s at 1/60 is 96 steps.
    void Frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) world->Step(dt);
    }
    // Frames until `seconds` of real time have passed.
    void Seconds(double seconds, double dt = 1.0 / 60.0) { Frames(int(seconds / dt + 0.5), dt); }

    // Keeps the text of warnings in log order and leaves out entries of other levels; Lines below
    // keeps them all.
    static std::vector<std::string> Warnings() {
        std::vector<std::string> out;
        for (auto& l : Log::Take())
            if (l.level == LogLevel::Warning) out.push_back(l.text);
        return out;
    }
    static std::vector<std::string> Lines() {
        std::vector<std::string> out;
        for (auto& l : Log::Take()) out.push_back(l.text);
        return out;
    }

    // An obstacle (a non-trigger box) at world position `at`.
    BoxCollider& Obstacle(glm::vec3 at, glm::vec3 size = {1, 1, 1}) {
        // The object belongs to the world, so the returned reference must not be used after the
        // object is destroyed or the world is gone.
        GameObject& o = CreateGameObject("Obstacle");
        o.transform().SetPosition(at);
        auto& b = o.AddComponent<BoxCollider>();
        b.size = size;
        return b;
    }

    // The states have null clips, so a test can follow the state changes without any animation
    // data. Revive is set up only from Over.
    static std::shared_ptr<const AnimatorController> BoatAnimatorController() {
        auto c = std::make_shared<AnimatorController>();
        c->AddState("Run", nullptr)
            .AddState("Over", nullptr)
            .AddState("Revive", nullptr)
            .AddTransition("", "Over", "Over")
            .AddTransition("Over", "Revive", "Revive");
        return c;
    }
    // Uses the triggers Over and Reset, the same two that the real strip's controller is expected
    // to have, so the run controller can drive either one.
    static std::shared_ptr<const AnimatorController> UiAnimatorController() {
        auto c = std::make_shared<AnimatorController>();
        c->AddState("Shown", nullptr)
            .AddState("Hidden", nullptr)
            .AddTransition("", "Over", "Shown")
            .AddTransition("", "Reset", "Hidden");
        return c;
    }

    // A run scene: a boat at the origin with its graphic, shield, magnet, hit sphere and animator;
    // a scroller with two empty segments of length 48 from z = -12; a run controller with its labels,
    // indicators, panels and a disabled end-of-run animator.
    MiniRun BuildMiniRun(int boats = 1) {
        MiniRun r;
        // Lives until the function returns, so it ends only after the last reference below has
        // been set.
        BuildScope scope;
        GameObject& course = CreateGameObject("Course");
        r.scroller = &course.AddComponent<ScrollController>();
        for (int i = 0; i < 2; ++i) {
            GameObject& seg = CreateGameObject("Segment" + std::to_string(i));
            // The segments start at z = -12 and 36. Each end point is 48 further on, at 36 and 84,
            // so the second begins exactly where the first ends.
            seg.transform().SetPosition({0, 0, -12.0f + 48.0f * float(i)});
            GameObject& end = CreateGameObject("EndPoint", &seg.transform());
            end.transform().SetLocalPosition({0, 0, 48});
            GameObject& holder = CreateGameObject("Challenges", &seg.transform());
            auto& pc = seg.AddComponent<PlatformController>();
            pc.endPoint = &end;
            pc.challengeHolder = &holder;
            r.segments.push_back(&pc);
            r.scroller->panels.emplace_back(&pc);
        }
        // Must be the segment farthest ahead, as in the real scene, where lastPanel is the last
        // entry of panels.
        r.scroller->lastPanel = r.segments.back();
        GameObject& water = CreateGameObject("Water");
        auto& surface = water.AddComponent<MeshRenderer>();
        surface.material = std::make_shared<Material>("Water");
        r.water = surface.material.get();
        r.scroller->water = &surface;
        r.scroller->waterSpeedFactor = 0.6f;

        GameObject& ctl = CreateGameObject("GameController");
        r.gc = &ctl.AddComponent<GameController>();
        auto label = [](const char* name) { return &CreateGameObject(name).AddComponent<Text>(); };
        r.gc->bestText = label("Best");
        r.gc->scoreText = label("Score");
        r.gc->coinText = label("Coins");
        r.gc->gemText = label("Gems");
        r.gc->gemReviveText = label("GemReviveText");
        r.gc->tiltControlIndicator = &CreateGameObject("Tilt").AddComponent<Image>();
        r.gc->tapControlIndicator = &CreateGameObject("Tap").AddComponent<Image>();
        r.gc->soundBTN = &CreateGameObject("Sound").AddComponent<Image>();
        r.gc->soundON = "icon_sound_on";
        r.gc->soundOFF = "icon_sound_off";
        GameObject& button = CreateGameObject("GemReviveButton");
        button.AddComponent<Image>();
        r.gc->gemReviveButton = &button.AddComponent<Button>();
        GameObject& revive = CreateGameObject("RevivePanel");
        // Off, while the over panel stays on: the same starting view as in the real scene.
        revive.SetActive(false);
        r.gc->revivePanel = &revive;
        r.gc->overPanel = &CreateGameObject("OverPanel");
        GameObject& ui = CreateGameObject("EndOfRun");
        r.uiAnimator = &ui.AddComponent<Animator>();
        r.uiAnimator->controller = UiAnimatorController();
        // The real strip's animator is enabled from the start. Here it begins disabled, so a test
        // can see whether the run switches it on.
        r.uiAnimator->SetEnabled(false);
        r.gc->uiAnimator = r.uiAnimator;
        GameObject& cam = CreateGameObject("Main Camera");
        r.gc->cameraScript = &cam.AddComponent<SmoothFollow>();
        r.gc->scrollController = r.scroller;

        // Boats come last because each one refers to the scroller and the run controller made
        // above.
        for (int i = 0; i < boats; ++i) {
            GameObject& boat = CreateGameObject("Boat" + std::to_string(i));
            boat.AddComponent<Rigidbody>();
            auto& hit = boat.AddComponent<SphereCollider>();
            // The hit sphere is the trigger and the obstacles are solid, so a contact reaches the
            // boat through OnTriggerEnter.
            hit.isTrigger = true;
            hit.radius = 0.8f;
            boat.AddComponent<AudioSource>();
            auto& anim = boat.AddComponent<Animator>();
            anim.controller = BoatAnimatorController();
            anim.SetEnabled(false);
            auto& b = boat.AddComponent<BoatControllers>();
            GameObject& graphic = CreateGameObject("Graphic", &boat.transform());
            b.graphic = &graphic;
            GameObject& shield = CreateGameObject("Shield", &boat.transform());
            shield.SetActive(false);
            b.shieldGraphic = &shield;
            GameObject& magnet = CreateGameObject("Magnet", &boat.transform());
            magnet.SetActive(false);
            b.magnetGraphic = &magnet;
            b.speedManager = r.scroller;
            b.gameController = r.gc;
            b.waveHeight = 0.01f;
            auto particle = [&](const char* name) {
                auto& ps = CreateGameObject(name, &boat.transform()).AddComponent<ParticleSystem>();
                // Keeps the effects still at the start, so one that plays was started by the code
                // under test.
                ps.playOnAwake = false;
                return &ps;
            };
            ParticleSystem* speed = particle("SpeedLines");
            ParticleSystem* wake = particle("Wake");
            b.speedParticle = speed;
            b.floatparticles.emplace_back(wake);
            // Each boat is left off, whatever the count, so one found active later was switched on
            // by the run and not by this builder.
            boat.SetActive(false);
            r.gc->allBoats.emplace_back(&boat);
            if (i == 0) {
                r.boat = &b;
                r.boatAnimator = &anim;
                r.shield = &shield;
                r.magnet = &magnet;
                r.speedParticle = speed;
                r.wake = wake;
            }
        }
        return r;
    }

    // The boat of `r` hit by a fresh obstacle, as the physics system reports a first touch.
    void Hit(MiniRun& r) {
        // Placed 50 units ahead so that the obstacle does not overlap the boat: the hit is the
        // direct call below, and no frame has to be stepped for it.
        BoxCollider& o = Obstacle(r.boat->transform().position() + glm::vec3(0, 0, 50));
        r.boat->OnTriggerEnter(o);
    }

    // Null before SetUp and after TearDown, so fixture members and tests may use it only in
    // between.
    std::unique_ptr<World> world;
    std::vector<std::string> events; // "LostPanel", "Fade <scene> <rgba> <speed>"
};

} // namespace tw::test
