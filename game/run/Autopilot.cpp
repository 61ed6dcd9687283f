#include "game/run/Autopilot.h"

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvents.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/run/BoatControllers.h"
#include "game/run/Crocodile.h"
#include "game/run/GameController.h"
#include "game/run/PowerUps.h"
#include "game/run/RunTuning.h"
#include "game/run/ScrollController.h"
#include "engine/ui/UISystem.h"
#include "game/host/HostBridge.h"
#include "game/ui/BasePanel.h"
#include "game/ui/Fader.h"
#include "game/ui/PanelNames.h"
#include "game/ui/UIManager.h"

#include <algorithm>
#include <cmath>

namespace tw {
namespace {

constexpr int kMaxRows = 160;
constexpr int kMaxLanes = 128;
constexpr int kFinger = 7;               // its touch; the UI's pointer is finger 0, so taps never press buttons
constexpr float kSlack = 0.1f;           // steering input it lets the boat's differ from the wanted
constexpr float kOnLine = 0.04f;         // world units off the line that need no steering
constexpr float kLaneChangeCost = 0.03f; // per lane near the boat, in coins: steering slows the course;
                                         // farther off dearer, so that lines move early
constexpr float kComfortCost = 0.3f;     // per world unit of course inside the comfort band
constexpr float kCentreCost = 0.004f;    // per world unit off the middle, per world unit of course

float PrizeValue(powerUpTypes type) {
    switch (type) {
    case powerUpTypes::Coin: return 1.0f;
    case powerUpTypes::Gem: return 3.0f;
    case powerUpTypes::Shield:
    case powerUpTypes::Magnet: return 2.0f;
    case powerUpTypes::Gasoline: return 1.0f;
    }
    return 0.0f;
}

} // namespace

void Autopilot::Awake() {
    size_t cells = size_t(kMaxRows) * kMaxLanes;
    cell_.assign(cells, 0);
    reward_.assign(cells, 0.0f);
    clearRows_.assign(cells, 0);
    value_.assign(cells, 0.0f);
    move_.assign(cells, 0);
    line_.assign(size_t(kMaxRows), 0);
    nearby_.reserve(256);
    blocks_.reserve(128);
    prizes_.reserve(128);
}

void Autopilot::Update() { Drive(); }

void Autopilot::OnDisable() { Release(); }

BoatControllers* Autopilot::FindBoat() {
    if (!controller_) controller_ = World::Current().FindObjectOfType<GameController>();
    GameController* gc = controller_.get();
    return gc ? gc->currentBoat.get() : nullptr;
}

void Autopilot::Drive() {
    BoatControllers* boat = FindBoat();
    if (!boat || boat->isOverRun() || Time::timeScale() == 0.0f) {
        Release();
        if (boat && boat->isOverRun() && Time::timeScale() != 0.0f) AnswerRunOver();
        return;
    }
    glm::vec3 at = boat->transform().position();
    targetX_ = at.x;
    if (!boat->isStartedRun()) {
        Release();
        StartWhenIdle();
        return;
    }
    tried_ = nullptr;
    halfWidth_ = std::min(boat->riverHalfWidth, 0.5f * float(kMaxLanes - 1) * laneStep);
    Gather(*boat, at.z);
    targetX_ = Plan(*boat, at);
    Steer(*boat, targetX_);
}

// True once the scene has been on screen, uncovered and in the same state, for startDelay of real
// time; a fade over the scene starts the wait again.
bool Autopilot::Settled() {
    if (World::Current().FindObjectOfType<Fader>()) {
        idleSince_ = -1.0;
        return false;
    }
    double now = Time::unscaledTimeAsDouble(); // real time
    if (idleSince_ < 0.0) idleSince_ = now;
    if (now - idleSince_ + 1e-9 < startDelay) return false;
    idleSince_ = -1.0;
    return true;
}

bool Autopilot::Press(const char* path) {
    UISystem* ui = World::Current().GetSystem<UISystem>();
    return ui && ui->Click(path, nullptr);
}

static bool VideoPending() {
    const HostBridge* host = HostBridge::Current();
    return host && host->HasPendingVideo();
}

// The front door as a player uses it: the play button; with no stamina left the play button opens
// the stamina panel, where it asks once for the video. A run scene without the home screen (tests,
// benchmarks) is started directly.
void Autopilot::StartWhenIdle() {
    GameController* gc = controller_.get();
    if (!startRuns || !gc || !Settled()) return;
    UIManager& ui = UIManager::Instance();
    if (BasePanel* stamina = ui.IsLive(Panels::Brawn) ? ui.GetPanel(Panels::Brawn) : nullptr) {
        if (tried_.get() != stamina && Press("BrawnPanel/freeBtn")) tried_ = stamina;
        return;
    }
    if (ui.IsLive(Panels::Main)) {
        Press("MainPanel/playOneBtn");
        return;
    }
    gc->StartTheGame();
}

// After a crash, on the run-over panel: a revive by video first; once no video is awaited and the
// panel is still there, a restart.
void Autopilot::AnswerRunOver() {
    UIManager& ui = UIManager::Instance();
    BasePanel* lost = ui.IsLive(Panels::Lost) ? ui.GetPanel(Panels::Lost) : nullptr;
    if (!startRuns || !lost || !Settled()) return;
    if (tried_.get() != lost) {
        if (Press("LostPanel/reviveBtn")) tried_ = lost;
    } else if (!VideoPending()) {
        Press("LostPanel/restartBtn");
    }
}

// Obstacles and prizes within reach of the plan. A pickup is a prize; any other contact is a hit
// (the boat counts every trigger that is not a pickup as one), so everything else blocks. A
// crocodile blocks the whole breadth it patrols.
void Autopilot::Gather(const BoatControllers& boat, float boatZ) {
    blocks_.clear();
    prizes_.clear();
    const Collider* own = boat.GetComponent<Collider>();
    float boatRadius = own ? own->bounds().extents.x : 0.8f;
    float half = lookAhead * 0.5f + 3.0f;
    Physics::OverlapSphere({0.0f, 0.0f, boatZ + lookAhead * 0.5f}, std::sqrt(half * half + halfWidth_ * halfWidth_),
                           nearby_);
    const Transform& boatT = boat.transform();
    for (Collider* c : nearby_) {
        const GameObject& go = c->gameObject();
        if (&go == &boat.gameObject() || go.transform().IsChildOf(boatT)) continue;
        Bounds b = c->bounds();
        if (c->isTrigger) {
            if (const PowerUps* p = go.GetComponent<PowerUps>()) {
                if (!p->magnetised())
                    prizes_.push_back(
                        {b.center.x, b.center.z, b.extents.x + boatRadius - 0.1f, PrizeValue(p->powerUpType)});
                continue;
            }
        }
        Block block{b.min().x, b.max().x, b.min().z, b.max().z, 0.0f, 0.0f, 0.0f};
        const Transform* parent = go.transform().parent();
        if (const Crocodile* croc = parent ? parent->gameObject().GetComponent<Crocodile>() : nullptr) {
            float cx = croc->transform().position().x;
            block.x0 = cx - croc->travelArea - b.extents.x;
            block.x1 = cx + croc->travelArea + b.extents.x;
        } else if (c->shapeKind() == Collider::ShapeKind::Sphere) {
            block.cx = b.center.x;
            block.cz = b.center.z;
            block.r = b.extents.x;
        }
        blocks_.push_back(block);
    }
    // The clearance is measured from the hit sphere: fold its radius into every block's growth.
    for (Block& bl : blocks_) {
        bl.x0 -= boatRadius, bl.x1 += boatRadius, bl.z0 -= boatRadius, bl.z1 += boatRadius;
        if (bl.r > 0.0f) bl.r += boatRadius;
    }
}

// Marks the cells whose lane and row fall inside `b` grown by `grow` with at least `level`.
void Autopilot::MarkBlock(const Block& b, float boatZ, float grow, uint8_t level) {
    int k0 = std::max(0, int(std::ceil((b.z0 - grow - boatZ) / rowStep_)));
    int k1 = std::min(rows_ - 1, int(std::floor((b.z1 + grow - boatZ) / rowStep_)));
    auto lo = [&](float x) { return std::max(0, int(std::ceil((x + halfWidth_) / laneStep))); };
    auto hi = [&](float x) { return std::min(lanes_ - 1, int(std::floor((x + halfWidth_) / laneStep))); };
    const int boxLo = lo(b.x0 - grow), boxHi = hi(b.x1 + grow); // a box spans the same lanes on every row
    for (int k = k0; k <= k1; ++k) {
        int j0 = boxLo, j1 = boxHi;
        if (b.r > 0.0f) {
            float dz = boatZ + float(k) * rowStep_ - b.cz, r = b.r + grow;
            if (std::abs(dz) >= r) continue;
            float w = std::sqrt(r * r - dz * dz);
            j0 = lo(b.cx - w), j1 = hi(b.cx + w);
        }
        uint8_t* row = &cell_[size_t(k) * kMaxLanes];
        for (int j = j0; j <= j1; ++j) row[j] = std::max(row[j], level);
    }
}

// One row k of the plan over lanes [lo, hi], from row k + 1 (none for the farthest row). A line moves
// at most one lane a row; of the lanes it may move to it prefers, in turn, the one whose line stays
// clear longest, then the one that gathers most, then straight on, then left. The row's rewards are
// read once and cleared for the next plan. This loop is most of a frame's work: it reads the arrays
// through local pointers, in 32-bit lanes, and chooses without branches, so that the compiler keeps
// it in registers and vector lanes.
void Autopilot::PlanRow(int k, int lo, int hi, float changeCost) {
    const size_t row = size_t(k) * kMaxLanes;
    const uint8_t* __restrict cell = cell_.data() + row;
    float* __restrict reward = reward_.data() + row;
    int32_t* __restrict clearRows = clearRows_.data() + row;
    float* __restrict value = value_.data() + row;
    int32_t* __restrict move = move_.data() + row;
    const float step = rowStep_, left = -halfWidth_, lane = laneStep;
    for (int j = lo; j <= hi; ++j) {
        float x = left + float(j) * lane;
        float comfort = cell[j] == 1 ? kComfortCost : 0.0f;
        value[j] = reward[j] - step * (kCentreCost * std::abs(x) + comfort);
        reward[j] = 0.0f;
        clearRows[j] = cell[j] == 2 ? 0 : -1; // masks the clear rows below: none in a blocked cell
        move[j] = 0;
    }
    if (k + 1 >= rows_) { // the farthest row: a free cell's line is clear for its own row
        for (int j = lo; j <= hi; ++j) clearRows[j] &= 1;
        return;
    }
    const int32_t* __restrict nextClear = clearRows_.data() + row + kMaxLanes;
    const float* __restrict nextValue = value_.data() + row + kMaxLanes;
    // A side lane is taken over the one chosen so far when its line stays clear longer, or as long
    // and gathers more.
    auto best = [&](int j, bool hasLeft, bool hasRight) {
        int32_t clear = nextClear[j];
        float v = nextValue[j];
        int32_t m = 0;
        int32_t cl = hasLeft ? nextClear[j - 1] : -1;
        float vl = (hasLeft ? nextValue[j - 1] : 0.0f) - changeCost;
        bool takeLeft = (cl > clear) | ((cl == clear) & (vl > v));
        clear = takeLeft ? cl : clear;
        v = takeLeft ? vl : v;
        m = takeLeft ? -1 : m;
        int32_t cr = hasRight ? nextClear[j + 1] : -1;
        float vr = (hasRight ? nextValue[j + 1] : 0.0f) - changeCost;
        bool takeRight = (cr > clear) | ((cr == clear) & (vr > v));
        clear = takeRight ? cr : clear;
        v = takeRight ? vr : v;
        m = takeRight ? 1 : m;
        clearRows[j] &= clear + 1;
        value[j] += v;
        move[j] = m;
    };
    const int last = lanes_ - 1;
    int from = lo, to = hi;
    if (from == 0) best(from++, false, last > 0);
    if (to == last && to >= from) best(to--, true, false);
    for (int j = from; j <= to; ++j) best(j, true, true);
}

// The x of the best line at the lead distance, from the boat at `at`.
float Autopilot::Plan(const BoatControllers& boat, glm::vec3 at) {
    const ScrollController* course = boat.speedManager.get();
    float holdUp = course ? course->holdUpSpeed : 0.0f;
    float speed = course ? course->speed : 0.0f;
    float slope = steerShare * boat.turnSpeed / std::max(holdUp - RunTuning::kSteeringCost, 1.0f);
    rowStep_ = std::clamp(laneStep / std::max(slope, 1e-3f), 0.3f, 2.0f);
    rows_ = std::clamp(int(lookAhead / rowStep_) + 1, 2, kMaxRows);
    lanes_ = std::clamp(int(2.0f * halfWidth_ / laneStep + 0.5f) + 1, 1, kMaxLanes);
    float boatZ = at.z;
    std::fill_n(cell_.begin(), size_t(rows_) * kMaxLanes, uint8_t(0));

    // A line moves at most one lane a row, so from the boat's lane it reaches in row k only the
    // lanes within k of it: the plan looks at no others.
    const int start = std::clamp(int(std::lround((at.x + halfWidth_) / laneStep)), 0, lanes_ - 1);
    auto reachLo = [&](int k) { return std::max(0, start - k); };
    auto reachHi = [&](int k) { return std::min(lanes_ - 1, start + k); };

    float grow = clearance;
    for (const Block& b : blocks_) MarkBlock(b, boatZ, grow + comfort, 1);
    for (const Block& b : blocks_) MarkBlock(b, boatZ, grow, 2);
    for (const Prize& p : prizes_) {
        int k = int(std::lround((p.z - boatZ) / rowStep_));
        if (k < 0 || k >= rows_) continue;
        int j0 = std::max(reachLo(k), int(std::ceil((p.x - p.reach + halfWidth_) / laneStep)));
        int j1 = std::min(reachHi(k), int(std::floor((p.x + p.reach + halfWidth_) / laneStep)));
        for (int j = j0; j <= j1; ++j) reward_[size_t(k) * kMaxLanes + j] += p.value;
    }

    // From the far row back: rows each cell's best line stays clear, then the most it gathers.
    for (int k = rows_ - 1; k >= 0; --k) {
        float changeCost = kLaneChangeCost * (1.0f + 4.0f * float(k) / float(rows_));
        PlanRow(k, reachLo(k), reachHi(k), changeCost);
    }

    // The best line from the boat's lane, as far as the lead distance.
    int j = start;
    lead_ = std::clamp(int(std::lround(speed * leadTime / rowStep_)), 1, rows_ - 1);
    for (int k = 0; k <= lead_; ++k) {
        line_[size_t(k)] = int16_t(j);
        j += move_[size_t(k) * kMaxLanes + j];
    }
    return LaneX(line_[size_t(lead_)]);
}

// Steers for `target`, the line at the lead distance, with the input that would reach it in
// leadTime, held inside the funnel of the line's free lanes on the rows before it (so it never
// cuts a corner into an obstacle); then presses the way that moves the boat's input towards that.
// Held, a key or a touch drives the input to full; let go, it eases back to 0; the other key snaps
// it to 0 at once. Tilt sets the input outright.
void Autopilot::Steer(const BoatControllers& boat, float target) {
    float x = boat.transform().position().x, u = boat.input();
    float reach = std::max(boat.turnSpeed, 1e-3f);
    float off = target - x;
    float want = std::clamp(off / (reach * leadTime), -1.0f, 1.0f);
    // Near the line a small nudge is still worth a press: narrow gaps leave little room.
    if (std::abs(off) > kOnLine && std::abs(want) < 2.0f * kSlack) want = std::copysign(2.0f * kSlack, off);
    const ScrollController* course = boat.speedManager.get();
    float speed = std::max(course ? course->speed : 0.0f, 1.0f);
    float lo = -1.0f, hi = 1.0f;
    for (int k = 1; k <= lead_; ++k) {
        const uint8_t* row = &cell_[size_t(k) * kMaxLanes];
        int j = line_[size_t(k)], j0 = j, j1 = j;
        while (j0 > 0 && row[j0 - 1] < 2) --j0;
        while (j1 < lanes_ - 1 && row[j1 + 1] < 2) ++j1;
        float t = float(k) * rowStep_ / speed;
        float wlo = (LaneX(j0) - x) / (reach * t), whi = (LaneX(j1) - x) / (reach * t);
        if (std::max(lo, wlo) > std::min(hi, whi)) break;
        lo = std::max(lo, wlo), hi = std::min(hi, whi);
    }
    want = std::clamp(want, lo, hi);
    int way = 0;
    if (want > u + kSlack)
        way = want >= -kSlack ? 1 : 0;
    else if (want < u - kSlack)
        way = want <= kSlack ? -1 : 0;
    else if (std::abs(want) >= kSlack && (want > 0.0f) == (held_ > 0))
        way = held_;
    Press(boat.controlType, way, want / RunTuning::kTiltGain);
}

void Autopilot::Press(ControlTypes mode, int way, float tilt) {
    if (mode != heldMode_) {
        Release();
        heldMode_ = mode;
    }
    switch (mode) {
    case ControlTypes::Keyboard:
        if (way == held_) break;
        if (held_ != 0) InputEvents::KeyUp(held_ < 0 ? Key::Left : Key::Right);
        if (way != 0) InputEvents::KeyDown(way < 0 ? Key::Left : Key::Right);
        break;
    case ControlTypes::TapControls: {
        if (way == held_) break;
        glm::vec2 at{float(Screen::width()) * (way < 0 ? 0.25f : 0.75f), float(Screen::height()) * 0.5f};
        if (way == 0) {
            InputEvents::TouchUp(kFinger);
            touching_ = false;
        } else if (!touching_) {
            InputEvents::TouchDown(at, kFinger);
            touching_ = true;
        } else {
            InputEvents::TouchMove(at, kFinger);
        }
        break;
    }
    case ControlTypes::Accelerometer: {
        glm::vec3 a = Input::acceleration();
        if (a.x != tilt) InputEvents::SetAcceleration({tilt, a.y, a.z});
        tilting_ = true;
        way = tilt > 0.0f ? 1 : tilt < 0.0f ? -1 : 0;
        break;
    }
    }
    held_ = way;
}

void Autopilot::Release() {
    if (heldMode_ == ControlTypes::Keyboard && held_ != 0) InputEvents::KeyUp(held_ < 0 ? Key::Left : Key::Right);
    if (touching_) InputEvents::TouchUp(kFinger);
    if (tilting_) {
        glm::vec3 a = Input::acceleration();
        InputEvents::SetAcceleration({0.0f, a.y, a.z});
    }
    touching_ = tilting_ = false;
    held_ = 0;
}

} // namespace tw
