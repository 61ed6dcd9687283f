#pragma once
// BoatControllers: the player's boat. It never moves forward: it steers sideways in one of three
// input modes, leans and bobs, drives the course scroller's speed and counts the score. Pickups
// hand it their effects by name (AddCoin, AddGem, EnableShield, FillUpGas, EnableMagnet); any other
// contact is a hit, absorbed by a shield or a crash. A shield spent on a hit leaves a short grace:
// the boat passes through whatever it touches until it is clear of what it passed into (a gate's
// barrier and buoy are one hit). 1 s after a crash it ends the run; Revive brings it back 2 s later
// with a shield.
//
// States (BoatState): idle (until StartTheGame) -> running -> crashed -> ended (after 1 s) -> reviving -> running.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/run/BoatState.h"
#include "game/run/BoatStatus.h"
#include "game/run/ControlTypes.h"
#include "game/run/MessageReceiver.h"
#include "game/run/RunTuning.h"

#include <glm/glm.hpp>
#include <limits>
#include <memory>
#include <vector>

namespace tw {

class Grant;

class Animator;
class AudioClip;
class AudioSource;
class Collider;
class GameController;
class ParticleSystem;
class ScrollController;
class Text;

class BoatControllers : public Component, public MessageReceiver {
public:
    // Objects with this tag are the river's walls: a shield is spent on them like on any hit, but
    // they are never passed through.
    static constexpr const char* kBankTag = "Bank";

    ControlTypes controlType = ControlTypes::Keyboard;
    Ref<GameObject> graphic; // the visible model, a child of the boat; it bobs
    std::vector<Ref<GameObject>> rotors;
    float rotorSpeed = 0.0f; // degrees per frame about each rotor's own forward axis
    float waveHeight = 5.0f;
    float waveFrequency = 2.0f;              // radians per second
    float turnSpeed = RunTuning::kTurnSpeed; // steering rate and sideways speed per unit of input
    float maxTurnAngle = 30.0f;              // heading at full input, degrees
    // The boat's centre stays within this distance of x = 0 (the banks' faces), whatever it touches.
    float riverHalfWidth = std::numeric_limits<float>::infinity();
    Ref<ScrollController> speedManager;
    Ref<GameController> gameController;
    Ref<ParticleSystem> speedParticle;
    std::vector<Ref<ParticleSystem>> floatparticles; // the wake
    Ref<ParticleSystem> startRipple;
    float shieldDuration = RunTuning::kShieldDuration;
    float gasDuration = RunTuning::kGasDuration;
    float magnetRange = RunTuning::kMagnetRange;
    float magnetDuration = RunTuning::kMagnetDuration;
    Ref<GameObject> shieldGraphic;
    Ref<GameObject> magnetGraphic;
    int coins = 0;
    int gems = 0;
    float score = 0.0f;
    std::shared_ptr<AudioClip> coinSFX, shieldSFX, magnetSFX, gasSFX, crashedSFX, reviveSFX, shieldOffSFX, gemSFX;
    Ref<Text> coinText, gemText, scoreText;

    void Awake() override; // creation
    void Update() override;
    void OnDestroy() override; // the run's speed goes with the boat
    void OnTriggerEnter(Collider& other) override;

    void StartTheGame();
    void AddCoin();
    void AddGem();
    void EnableShield();
    void FillUpGas();
    void EnableMagnet();
    // Brings an ended run back (2 s later, with a shield); nothing unless the run has ended and is
    // not already coming back.
    void Revive();
    // Credits the coins gained since the last credit to the profile (a run left from the pause
    // panel, so those coins are not lost).
    // The app going to the background does it too: the system may end the app there. Each credit
    // is remembered, so the end of the run pays only the rest.
    void CreditCoins();
    // The same, into a grant the caller commits with what it pays for.
    void CreditCoins(Grant& grant);

    // One revive per crash. The run-over panel's video and the run controller's gem offer both take
    // the crash's revive here before they ask for a video or take gems; whoever comes second finds
    // it taken. A revive taken but not carried out (a video not watched) is given back.
    bool ReviveOffered() const; // ended, and no revive taken since the crash
    bool BeginRevive();         // takes the crash's revive; false when it is not offered
    void AbandonRevive();       // gives a taken revive back, unless the boat is already coming back

    bool ReceiveMessage(std::string_view message, Transform* argument) override;

    bool isStartedRun() const { return isStarted; }
    bool isOverRun() const { return isOver; }
    bool isShielded() const { return isProtected; }
    bool inShieldGrace() const { return inGrace_; }
    bool isReviving() const { return IsRoutineRunning(kRevive); }
    bool isMagnetRunning() const { return IsRoutineRunning(kMagnet); }
    float input() const { return horizontalInput; }
    BoatState State() const;
    void FillStatus(BoatStatus& out) const;

private:
    float TapControlValue(float oldInput) const;
    float ReadInput() const;
    void Steer(float input);
    void DriveCourse(float input);
    void BobAtRest();
    void Crash();
    void SpendShield(Collider& hit);
    void PassThrough(Collider& hit);
    void UpdateGrace();
    bool InsideWhatItPasses() const;
    void Over();
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volume = 1.0f);
    void SetWake(bool playing);
    void ShowGraphic(const Ref<GameObject>& g, bool shown);
    void WriteScoreText();
    Routine ShieldTimer();
    Routine SpeedUp();
    Routine Magnet();
    Routine ReviveRoutine();
    static constexpr RoutineKind kShieldTimer{"ShieldTimer"};
    static constexpr RoutineKind kSpeedUp{"SpeedUp"};
    static constexpr RoutineKind kMagnet{"Magnet"};
    static constexpr RoutineKind kRevive{"ReviveRoutine"};

    glm::vec3 graphicsPosition{0.0f};
    float horizontalInput = 0.0f;
    Ref<Animator> myAnimator;
    bool isOver = false;
    bool isStarted = false;
    bool isProtected = false;
    double lastMagnetTime = 0.0;
    float defaultPosition = 0.0f;
    Ref<AudioSource> audioPlayer;

    bool ended_ = false;                                           // Over ran since the latest crash
    bool reviveTaken_ = false;                                     // a revive has begun since the latest crash
    int creditedCoins_ = 0;                                        // coins of this run already credited to the profile
    double shownScore_ = std::numeric_limits<double>::quiet_NaN(); // the floor `scoreText` shows
    bool shownChinese_ = false;                                    // the language `scoreText` was written in
    std::vector<Collider*> nearby_;                                // the magnet's overlap results, reused
    bool inGrace_ = false;               // a shield was spent and the boat is still passing through
    double graceStart_ = 0.0;            // game time the shield was spent
    std::vector<Ref<Collider>> passing_; // what the boat passed into during the grace
};

} // namespace tw
