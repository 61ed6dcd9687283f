#include "game/run/BoatControllers.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/store/Store.h"
#include "engine/ui/Text.h"
#include "game/language/LanguageManager.h"
#include "game/profile/Grant.h"
#include "game/profile/StoredKeys.h"
#include "game/run/GameController.h"
#include "game/run/PowerUps.h"
#include "game/run/RunHooks.h"
#include "game/run/RunMath.h"
#include "game/run/RunPlatform.h"
#include "game/run/RunTriggers.h"
#include "game/run/ScrollController.h"
#include "game/ui/RunHolds.h"

#include <algorithm>
#include <cmath>

namespace tw {
namespace {
constexpr float kLean = -20.0f;  // roll at full input, degrees
constexpr float kTapEase = 5.0f; // tap input closes this share of the gap per second
// After a shield is spent the boat passes through what it touches for at least this long (game
// time), and on until it is clear of what it passed into, but no longer than the limit.
constexpr double kGraceMin = 0.25;
constexpr double kGraceMax = 1.5;
} // namespace

void BoatControllers::Awake() {
    nearby_.reserve(64); // a magnet sweep over a crowded stretch, without growing mid-run
    RunHolds::SetRunSpeed(1.0f);
    RunHooks::KeepScreenOn();
    audioPlayer = GetComponent<AudioSource>();
    if (Text* t = coinText.get()) t->text = "X " + std::to_string(coins);
    if (Text* t = gemText.get()) t->text = "X " + std::to_string(gems);
    if (Text* t = scoreText.get()) t->text = "Score : " + runmath::WholeScore(score);
    if (ScrollController* s = speedManager.get()) s->SetEnabled(false);
    if (GameObject* g = graphic.get()) graphicsPosition = g->transform().position();
    if (GameController* gc = gameController.get()) gc->currentBoat = this;
    SetWake(false);
    if (ParticleSystem* p = speedParticle.get()) p->Stop();
    defaultPosition = transform().position().y;
    passing_.reserve(8);
}

void BoatControllers::StartTheGame() {
    if (ParticleSystem* p = startRipple.get()) p->Stop();
    SetWake(true);
    if (RunPlatform::UsesStoredControls()) {
        int stored = Keys::ControlType.Get();
        if (stored == 1)
            controlType = ControlTypes::TapControls;
        else if (stored == 0)
            controlType = ControlTypes::Accelerometer;
    }
    myAnimator = GetComponent<Animator>();
    ShowGraphic(shieldGraphic, false);
    if (ParticleSystem* p = speedParticle.get()) p->Stop();
    isStarted = true;
    if (ScrollController* s = speedManager.get()) s->SetEnabled(true);
}

void BoatControllers::Update() {
    if (!isStarted || isOver) {
        BobAtRest();
        return;
    }
    horizontalInput = ReadInput();
    Steer(horizontalInput);
    DriveCourse(horizontalInput);
    UpdateGrace();
}

float BoatControllers::ReadInput() const {
    // A laptop's arrows and A/D steer the web player too, whatever the stored choice.
    if (RunPlatform::Get() == RunPlatform::Kind::Web && controlType != ControlTypes::Keyboard) {
        const float keys = Input::GetAxis("Horizontal");
        if (keys != 0.0f) return keys;
    }
    switch (controlType) {
    case ControlTypes::TapControls: return TapControlValue(horizontalInput);
    case ControlTypes::Accelerometer: return std::clamp(Input::acceleration().x * RunTuning::kTiltGain, -1.0f, 1.0f);
    case ControlTypes::Keyboard: return Input::GetAxis("Horizontal");
    }
    return horizontalInput;
}

// The first touch on either half of the screen picks the side; the input eases towards it.
float BoatControllers::TapControlValue(float oldInput) const {
    float w = float(Screen::width()), h = float(Screen::height());
    float half = w * 0.5f;
    float targetInput = 0.0f;
    for (const Touch& t : Input::touches()) {
        glm::vec2 p = t.position;
        if (p.y < 0.0f || p.y >= h) continue;
        if (p.x >= 0.0f && p.x < half) {
            targetInput = -1.0f;
            break;
        }
        if (p.x >= half && p.x < w) {
            targetInput = 1.0f;
            break;
        }
    }
    return runmath::Lerp(oldInput, targetInput, Time::deltaTime() * kTapEase);
}

// Bobbing (a running sum while the run goes), heading and lean, rotors, sideways slide, height lock.
void BoatControllers::Steer(float input) {
    float dt = Time::deltaTime();
    Transform& me = transform();
    if (GameObject* g = graphic.get()) {
        Transform& gt = g->transform();
        glm::vec3 gp = gt.position();
        gp.y += float(std::sin(Time::timeAsDouble() * waveFrequency * Time::timeScale())) * waveHeight;
        gt.SetPosition(gp);
        float yaw = runmath::LerpAngle(me.eulerAngles().y, maxTurnAngle * input, turnSpeed * dt);
        me.SetEulerAngles({0.0f, yaw, kLean * input});
    }
    for (const Ref<GameObject>& r : rotors)
        if (GameObject* rotor = r.get()) rotor->transform().Rotate({0.0f, 0.0f, rotorSpeed});
    glm::vec3 pos = me.position() + glm::vec3(1.0f, 0.0f, 0.0f) * (turnSpeed * input * dt);
    pos.x = std::clamp(pos.x, -riverHalfWidth, riverHalfWidth);
    pos.y = defaultPosition;
    me.SetPosition(pos);
}

void BoatControllers::DriveCourse(float input) {
    ScrollController* s = speedManager.get();
    if (!s) {
        Log::Warning("Speed Manager not assigned");
        return;
    }
    float dt = Time::deltaTime();
    if (s->holdUpSpeed <= s->maxSpeed) s->holdUpSpeed += dt * RunTuning::kSpeedRamp;
    s->speed = s->holdUpSpeed - RunTuning::kSteeringCost * std::abs(input);
    score += s->speed * dt;
    WriteScoreText();
    if (s->speed < 0.0f) s->speed = 0.0f;
}

// Rewrites the boat's own score label only when the shown number or language changes.
void BoatControllers::WriteScoreText() {
    Text* t = scoreText.get();
    if (!t) return;
    double shown = std::floor(double(score));
    bool chinese = (LanguageManager::mLanguage == Language::Chinese);
    if (shown == shownScore_ && chinese == shownChinese_) return;
    shownScore_ = shown;
    shownChinese_ = chinese;
    t->text = (chinese ? "分数 : " : "Score: ") + runmath::WholeScore(score);
}

void BoatControllers::BobAtRest() {
    GameObject* g = graphic.get();
    if (!g) return;
    Transform& gt = g->transform();
    glm::vec3 gp = gt.position();
    gp.y = graphicsPosition.y + float(std::sin(Time::timeAsDouble() * waveFrequency)) * waveHeight;
    gt.SetPosition(gp);
}

void BoatControllers::OnTriggerEnter(Collider& other) {
    if (isOver) return;
    if (auto* pickup = other.gameObject().GetComponent<PowerUps>()) {
        pickup->InitializePowerUp(transform());
        return;
    }
    if (isProtected) {
        SpendShield(other);
        return;
    }
    if (inGrace_) {
        PassThrough(other);
        return;
    }
    Crash();
}

void BoatControllers::SpendShield(Collider& hit) {
    isProtected = false;
    ShowGraphic(shieldGraphic, false);
    PlayOneShot(shieldOffSFX);
    StopRoutine(kShieldTimer);
    inGrace_ = true;
    graceStart_ = Time::timeAsDouble();
    passing_.clear();
    PassThrough(hit);
}

// The boat passes through an obstacle (its collider is switched off); a bank it only slides along.
void BoatControllers::PassThrough(Collider& hit) {
    if (hit.gameObject().CompareTag(kBankTag)) return;
    hit.SetEnabled(false);
    passing_.emplace_back(&hit);
}

void BoatControllers::UpdateGrace() {
    if (!inGrace_) return;
    const double spent = Time::timeAsDouble() - graceStart_;
    if (spent < kGraceMin || (spent < kGraceMax && InsideWhatItPasses())) return;
    inGrace_ = false;
    passing_.clear();
}

bool BoatControllers::InsideWhatItPasses() const {
    const Collider* own = GetComponent<Collider>();
    const Bounds me = own ? own->bounds() : Bounds{transform().position(), glm::vec3(0.0f)};
    for (const Ref<Collider>& c : passing_)
        if (const Collider* passed = c.get(); passed && passed->bounds().Intersects(me)) return true;
    return false;
}

void BoatControllers::OnDestroy() { RunHolds::SetRunSpeed(1.0f); }

void BoatControllers::Crash() {
    Log::Info("Over");
    PlayOneShot(crashedSFX);
    // The surface stops with the course, whether or not the crash sound could be loaded.
    if (ScrollController* s = speedManager.get()) s->Crashed();
    Invoke(&BoatControllers::Over, RunTuning::kCrashToEnd);
    isOver = true;
    ended_ = false;
    reviveTaken_ = false;
    SetWake(false);
    if (Animator* a = myAnimator.get()) a->SetEnabled(true);
    RunHolds::SetRunSpeed(1.0f);
    ShowGraphic(magnetGraphic, false);
    StopRoutine(kMagnet);
    if (Animator* a = myAnimator.get()) a->SetTrigger(RunTriggers::Over);
    if (ScrollController* s = speedManager.get()) s->SetEnabled(false);
}

void BoatControllers::CreditCoins() {
    Grant grant;
    CreditCoins(grant);
    grant.Commit();
}

void BoatControllers::CreditCoins(Grant& grant) {
    grant.Coins(int64_t(coins) - creditedCoins_);
    creditedCoins_ = coins;
}

// The end of a run, 1 s after the crash. Only the coins gained since the previous credit go to the
// profile: a revived run crashes again with the same count and must not be paid twice. The scores
// are stored before the coins are credited, and everything reaches storage in one flush at the end,
// so a kill right after a crash loses neither the coins nor the scores.
void BoatControllers::Over() {
    ended_ = true;
    GameController* gc = gameController.get();
    if (!gc) return;
    RunHooks::ShowLostPanel();
    gc->SetCoinValue(coins);
    gc->EnableDisableEndPanel(EndPanel::Over, score, coins);
    CreditCoins();
    Store::Instance().RefreshBackup(); // saves; the run has ended: a quiet moment to checkpoint and back up
}

void BoatControllers::AddCoin() {
    PlayOneShot(coinSFX, 0.25f);
    ++coins;
    if (Text* t = coinText.get()) t->text = "X " + std::to_string(coins);
}

void BoatControllers::AddGem() {
    PlayOneShot(gemSFX);
    Keys::Gems.Set(runmath::SaturatingAdd(Keys::Gems.Get(), 1));
    ++gems;
    if (Text* t = gemText.get()) t->text = "X " + std::to_string(gems);
}

void BoatControllers::EnableShield() {
    PlayOneShot(shieldSFX);
    StopRoutine(kShieldTimer);
    isProtected = true;
    ShowGraphic(shieldGraphic, true);
    StartRoutine(kShieldTimer, ShieldTimer());
}

Routine BoatControllers::ShieldTimer() {
    co_await WaitGameSeconds(shieldDuration);
    isProtected = false;
    ShowGraphic(shieldGraphic, false);
}

void BoatControllers::FillUpGas() {
    RunHolds::SetRunSpeed(1.0f);
    StopRoutine(kSpeedUp);
    StartRoutine(kSpeedUp, SpeedUp());
}

// The boost runs everything faster (time scale), with a fresh shield.
Routine BoatControllers::SpeedUp() {
    PlayOneShot(gasSFX);
    if (!speedParticle) co_await NextFrame();
    EnableShield();
    RunHolds::SetRunSpeed(RunTuning::kGasTimeScale);
    if (ParticleSystem* p = speedParticle.get()) p->Play();
    co_await WaitGameSeconds(gasDuration);
    if (ParticleSystem* p = speedParticle.get()) p->Stop();
    RunHolds::SetRunSpeed(1.0f);
    co_await NextFrame();
}

void BoatControllers::EnableMagnet() {
    StopRoutine(kMagnet);
    StartRoutine(kMagnet, Magnet());
}

// Every kMagnetInterval of game time, asks each trigger within magnetRange to follow the boat (only coins do).
Routine BoatControllers::Magnet() {
    PlayOneShot(magnetSFX);
    ShowGraphic(magnetGraphic, true);
    lastMagnetTime = Time::timeAsDouble();
    while (Time::timeAsDouble() - lastMagnetTime < magnetDuration) {
        Physics::OverlapSphere(transform().position(), magnetRange, nearby_);
        for (Collider* c : nearby_)
            if (c->isTrigger)
                SendMessage(c->gameObject(), "SetCoinMagnet", &transform(), SendMessageOptions::DontRequireReceiver);
        co_await WaitGameSeconds(RunTuning::kMagnetInterval);
    }
    ShowGraphic(magnetGraphic, false);
}

void BoatControllers::Revive() {
    Animator* a = myAnimator.get();
    if (!a || !isOver || !ended_ || isReviving()) return;
    reviveTaken_ = true;
    PlayOneShot(reviveSFX);
    a->SetTrigger(RunTriggers::Revive);
    StartRoutine(kRevive, ReviveRoutine());
}

bool BoatControllers::ReviveOffered() const { return isOver && ended_ && !reviveTaken_ && !isReviving(); }

bool BoatControllers::BeginRevive() {
    if (!ReviveOffered()) return false;
    reviveTaken_ = true;
    return true;
}

void BoatControllers::AbandonRevive() {
    if (!isReviving()) reviveTaken_ = false;
}

Routine BoatControllers::ReviveRoutine() {
    co_await WaitGameSeconds(RunTuning::kReviveDelay);
    EnableShield();
    if (ScrollController* s = speedManager.get()) s->SetEnabled(true);
    SetWake(true);
    isOver = false;
}

bool BoatControllers::ReceiveMessage(std::string_view message, Transform*) {
    if (message == "AddCoin")
        AddCoin();
    else if (message == "AddGem")
        AddGem();
    else if (message == "EnableShield")
        EnableShield();
    else if (message == "FillUpGas")
        FillUpGas();
    else if (message == "EnableMagnet")
        EnableMagnet();
    else
        return false;
    return true;
}

void BoatControllers::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volume) {
    AudioSource* source = audioPlayer.get();
    if (clip && source) source->PlayOneShot(clip, volume);
}

void BoatControllers::SetWake(bool playing) {
    for (const Ref<ParticleSystem>& w : floatparticles)
        if (ParticleSystem* p = w.get()) playing ? p->Play() : p->Stop();
}

void BoatControllers::ShowGraphic(const Ref<GameObject>& g, bool shown) {
    if (GameObject* o = g.get()) o->SetActive(shown);
}

BoatState BoatControllers::State() const {
    if (!isStarted) return BoatState::Idle;
    if (!isOver) return BoatState::Running;
    if (IsRoutineRunning(kRevive)) return BoatState::Reviving;
    return ended_ ? BoatState::Ended : BoatState::Crashed;
}

void BoatControllers::FillStatus(BoatStatus& out) const {
    out.state = BoatStateName(State());
    out.score = score;
    out.coins = coins;
    out.gems = gems;
    const ScrollController* s = speedManager.get();
    out.speed = s ? s->speed : 0.0f;
    out.holdUpSpeed = s ? s->holdUpSpeed : 0.0f;
    out.input = horizontalInput;
    out.x = transform().position().x;
    out.shield = isProtected;
    out.magnet = IsRoutineRunning(kMagnet);
    out.timeScale = Time::timeScale();
}

} // namespace tw
