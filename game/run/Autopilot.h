#pragma once
// Autopilot: a bot that plays the run the way a player does. Each running frame it looks ahead
// along the river with a sphere overlap, plans a line past obstacles, banks and crocodiles (a
// crocodile's whole patrol counts as blocked) through coins and pickups, and steers by feeding the
// input the boat reads in its control mode: the Left/Right keys, a touch held on either half of the
// screen, or sideways tilt. Around the run it uses the front door as a player does, once no fade
// covers the scene: the home screen's play button (and, with no stamina left, the stamina panel's
// video), and after a crash the run-over panel's revive by video, then its restart when no video
// came. A run scene without the home screen is started directly.
//
//   CreateGameObject("Autopilot").AddComponent<Autopilot>();   // the app, on each run scene load
//
//   pilot.SetEnabled(false);      // a benchmark keeps the pilot out of its timed frames...
//   pilot.Drive();                // ...and calls it between them
//
// The plan: the course ahead as a grid of lanes (x) and rows (z), one lane apart per row at the
// boat's steering rate, so a line may move at most one lane a row. A dynamic programme from the
// far row back picks, first, the line that stays clear longest (all of them, when the way is
// open), then among those the one that gathers most, less what steering and narrow passes cost.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/run/ControlTypes.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace tw {

class BoatControllers;
class Collider;
class GameController;

class Autopilot : public Component {
public:
    float lookAhead = 36.0f;  // course planned ahead of the boat, world units
    float laneStep = 0.2f;    // world units between lanes
    float clearance = 0.12f;  // kept between the boat's hit sphere and any obstacle
    float comfort = 0.6f;     // a band beyond the clearance it avoids when it can
    float steerShare = 0.85f; // share of the boat's full sideways rate that a plan counts on
    float leadTime = 0.3f;    // it steers for the planned line this far ahead, game seconds
    double startDelay = 0.5;  // the idle scene stays this long (real time) before the run starts
    bool startRuns = true;

    void Awake() override;
    void Update() override;
    void OnDisable() override; // lets go of every key, touch and tilt it holds

    // One decision: presses the front door's buttons, or plans and queues the steering input for the
    // next frame; with the run over or paused it lets go of the steering.
    void Drive();

    // The planned line's x at the lead distance; the boat's x when there is no plan.
    float targetX() const { return targetX_; }

private:
    struct Block {
        float x0, x1, z0, z1; // a box, or the bounding box of a circle
        float cx, cz, r;      // r > 0: a circle of radius r about (cx, cz)
    };
    struct Prize {
        float x, z, reach, value;
    };

    BoatControllers* FindBoat();
    void StartWhenIdle();
    void AnswerRunOver();
    bool Settled();
    static bool Press(const char* path);
    void Gather(const BoatControllers& boat, float boatZ);
    float Plan(const BoatControllers& boat, glm::vec3 at);
    void MarkBlock(const Block& b, float boatZ, float grow, uint8_t level);
    void PlanRow(int k, int lo, int hi, float changeCost);
    void Steer(const BoatControllers& boat, float target);
    float LaneX(int lane) const { return -halfWidth_ + float(lane) * laneStep; }
    void Press(ControlTypes mode, int way, float tilt);
    void Release();

    Ref<GameController> controller_;
    std::vector<Collider*> nearby_;
    std::vector<Block> blocks_;
    std::vector<Prize> prizes_;
    // The grid, row-major (row * kMaxLanes + lane); sized once.
    std::vector<uint8_t> cell_;      // 0 free, 1 within the comfort band, 2 blocked
    std::vector<float> reward_;      // all 0 between plans
    std::vector<int32_t> clearRows_; // rows a best line from the cell stays clear
    std::vector<float> value_;
    std::vector<int32_t> move_; // the best line's lane change into the next row
    std::vector<int16_t> line_; // the chosen line's lane per row, up to lead_
    int lead_ = 1;              // the row at the lead distance
    int rows_ = 0, lanes_ = 0;
    float rowStep_ = 1.0f;
    // Lanes span x in [-halfWidth_, halfWidth_]: the boat's river (the banks' colliders block the
    // rest), or as wide as the grid holds on a course without banks.
    float halfWidth_ = 0.0f;
    float targetX_ = 0.0f;

    double idleSince_ = -1.0; // real time the scene was first seen idle and uncovered
    Ref<Component> tried_;    // the panel whose video it has asked for
    ControlTypes heldMode_ = ControlTypes::Keyboard;
    int held_ = 0; // the way currently pressed
    bool touching_ = false;
    bool tilting_ = false;
};

} // namespace tw
