/*
 * Assembles a player boat as one object tree: the root carries body, trigger sphere, audio,
 * animator and controller, while the visible model hangs below "Graphic". Small helpers make the
 * particle emitters, and BuildRunBoat hands their references to BoatControllers, which drives them
 * during the run. The animator controller is shared by the boats and moves just the model, so the
 * crash roll never turns the root with its hit sphere. The scene builder must still fill in the
 * river width, scroller and game controller after BuildRunBoat returns.
 */
#include "game/content/run/RunBoats.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "game/content/run/BoatModels.h"
#include "game/content/run/CourseLayout.h"
#include "game/content/run/RunArt.h"
#include "game/content/run/RunParticles.h"
#include "game/run/BoatControllers.h"
#include "game/run/RunTriggers.h"
#include "game/run/RunTuning.h"

namespace tw {
namespace {

// The static lambda runs on the first call, and later boats get the same controller. Clip paths
// start at the object holding the Animator, so renaming "Graphic" below would leave these keys
// without a target.
std::shared_ptr<const AnimatorController> BoatAnimator() {
    static auto controller = [] {
        auto over = std::make_shared<AnimationClip>("Over");
        // The roll reaches 160 degrees at 0.7 s, while the model hops to 0.5 at 0.3 s and sinks to
        // -0.3 by 0.9 s. It ends not quite upside down and partly under water.
        over->Key("Graphic/Model", AnimProperty::LocalEulerAngles, 0.0f, {0, 0, 0})
            .Key("Graphic/Model", AnimProperty::LocalEulerAngles, 0.7f, {0, 0, 160}, AnimInterp::EaseOut)
            .Key("Graphic/Model", AnimProperty::LocalPosition, 0.0f, {0, 0, 0})
            .Key("Graphic/Model", AnimProperty::LocalPosition, 0.3f, {0, 0.5f, 0}, AnimInterp::EaseOut)
            .Key("Graphic/Model", AnimProperty::LocalPosition, 0.9f, {0, -0.3f, 0});
        auto revive = std::make_shared<AnimationClip>("Revive");
        // Starts from the exact pose in which "Over" ends, 160 degrees and -0.3, so there is no
        // jump; change both clips together. Turning on to 360 rather than back to 0 completes the
        // roll in the same direction, and 360 looks the same as the upright pose.
        revive->Key("Graphic/Model", AnimProperty::LocalEulerAngles, 0.0f, {0, 0, 160})
            .Key("Graphic/Model", AnimProperty::LocalEulerAngles, 1.2f, {0, 0, 360}, AnimInterp::EaseOut)
            .Key("Graphic/Model", AnimProperty::LocalPosition, 0.0f, {0, -0.3f, 0})
            .Key("Graphic/Model", AnimProperty::LocalPosition, 0.6f, {0, 0.8f, 0})
            .Key("Graphic/Model", AnimProperty::LocalPosition, 1.2f, {0, 0, 0}, AnimInterp::EaseOut);
        auto c = std::make_shared<AnimatorController>();
        // "Run" has no clip and so keys nothing. The empty source name means any state, so a crash
        // during "Revive" still tips the boat, whereas the revive trigger is taken just from
        // "Over". "Revive" names "Run" as the state that follows it.
        c->AddState("Run", nullptr)
            .AddState("Over", over)
            .AddState("Revive", revive, "Run")
            .AddTransition("", RunTriggers::Over, "Over")
            .AddTransition("Over", RunTriggers::Revive, "Revive");
        return std::shared_ptr<const AnimatorController>(c);
    }();
    return controller;
}

ParticleSystem& Wake(Transform* parent, glm::vec3 at) {
    GameObject& go = CreateGameObject("Wake", parent);
    go.transform().SetLocalPosition(at);
    go.transform().SetLocalEulerAngles({0, 180, 0}); // the cone points back along the course
    auto& ps = go.AddComponent<ParticleSystem>();
    ps.Apply(particles::kWake);
    return ps;
}

ParticleSystem& SpeedLines(Transform* parent) {
    GameObject& go = CreateGameObject("SpeedLines", parent);
    // The emitter sits 12 units ahead and faces back. At the preset's speed of 30 for 0.6 s a
    // streak covers about 18 units, so it passes the boat and dies some 6 units behind it.
    go.transform().SetLocalPosition({0, 1.2f, 12.0f});
    go.transform().SetLocalEulerAngles({0, 180, 0});
    auto& ps = go.AddComponent<ParticleSystem>();
    ps.Apply(particles::kSpeedLines);
    return ps;
}

ParticleSystem& Ripple(Transform* parent) {
    GameObject& go = CreateGameObject("StartRipple", parent);
    go.transform().SetLocalPosition({0, 0.03f, 0});
    auto& ps = go.AddComponent<ParticleSystem>();
    ps.Apply(particles::kStartRipple);
    return ps;
}

} // namespace

BoatControllers& BuildRunBoat(int index, Transform* parent) {
    GameObject& boat = CreateGameObject("Boat" + std::to_string(index), parent);
    boat.SetTag("Player");
    Transform* bt = &boat.transform();

    GameObject& graphic = CreateGameObject("Graphic", bt);
    BoatModel model = BuildBoatModel(index, &graphic.transform());

    auto& body = boat.AddComponent<Rigidbody>();
    // Kinematic, so code places the boat and forces do not. With the trigger sphere, contacts are
    // reported as overlaps and nothing pushes the boat aside.
    body.isKinematic = true;
    auto& hit = boat.AddComponent<SphereCollider>();
    hit.isTrigger = true;
    hit.radius = course::kBoatRadius;
    hit.center = {0, course::kBoatColliderHeight, 0};
    auto& audio = boat.AddComponent<AudioSource>();
    audio.playOnAwake = false;
    auto& anim = boat.AddComponent<Animator>();
    anim.controller = BoatAnimator();
    anim.SetEnabled(false); // the crash switches it on

    auto& c = boat.AddComponent<BoatControllers>();
    c.controlType = ControlTypes::Keyboard;
    c.graphic = &graphic;
    for (GameObject* r : model.rotors) c.rotors.emplace_back(r);
    c.rotorSpeed = 24.0f;
    c.waveHeight = 0.015f;
    c.waveFrequency = 5.0f;
    c.turnSpeed = RunTuning::kTurnSpeed;
    c.maxTurnAngle = 30.0f;
    // Offsets follow the model's size, with the origin taken as its middle: a boat 4 long and 2
    // wide gets its wakes at z = -2 and x = -0.6 and 0.6.
    float stern = -model.length * 0.5f;
    float side = model.width * 0.3f;
    // The spray starts above the wave crests and fades into the surface below it.
    c.floatparticles.emplace_back(&Wake(bt, {-side, 0.3f, stern}));
    c.floatparticles.emplace_back(&Wake(bt, {side, 0.3f, stern}));
    c.speedParticle = &SpeedLines(bt);
    c.startRipple = &Ripple(bt);
    // 0.62 of the length is a little more than half of it, so a boat 4 long gets 2.48, against 2
    // from its middle to the stern.
    c.shieldGraphic = &BuildShieldGraphic(bt, model.length * 0.62f);
    c.magnetGraphic = &BuildMagnetGraphic(bt);
    c.coinSFX = AudioClip::Load("Sounds/Coin");
    c.gemSFX = AudioClip::Load("Sounds/Gem");
    c.shieldSFX = AudioClip::Load("Sounds/ShieldUp");
    c.shieldOffSFX = AudioClip::Load("Sounds/ShieldOff");
    c.magnetSFX = AudioClip::Load("Sounds/Magnet");
    c.gasSFX = AudioClip::Load("Sounds/Gas");
    c.crashedSFX = AudioClip::Load("Sounds/Crash");
    c.reviveSFX = AudioClip::Load("Sounds/Revive");

    // Switched off last, once all parts are attached. The returned reference stays usable, so the
    // caller can finish the wiring while the boat is inactive.
    boat.SetActive(false);
    return c;
}

} // namespace tw
