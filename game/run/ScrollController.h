#pragma once
// ScrollController: the endless course. Moves every segment towards the boat (-z) at `speed`, which
// the boat writes each running frame; a segment whose end reaches z = -15 goes to the front of the
// row and is refilled. Owns the water surface's flow.
#include "engine/core/Component.h"
#include "game/run/RunTuning.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tw {

class MeshRenderer;
class PlatformController;

class ScrollController : public Component {
public:
    static constexpr float kRecycleZ = -15.0f; // the plane behind the boat where segments recycle

    float minSpeed = RunTuning::kMinSpeed; // course speed at run start
    float speed = 0.0f;                    // world units per second of game time
    float maxSpeed = RunTuning::kMaxSpeed; // the ramp stops once holdUpSpeed exceeds it
    float holdUpSpeed = 0.0f;
    std::vector<Ref<PlatformController>> panels;
    Ref<PlatformController> lastPanel;   // the segment at the front of the row
    std::vector<std::string> challenges; // piece template paths
    int powerUpSpawnIn = RunTuning::kSpecialPickupEvery;
    Ref<MeshRenderer> water; // its material has MaterialProperties::FlowSpeed
    float waterSpeedFactor = 0.0f;

    void Start() override; // setup, on the first active frame
    void Update() override;
    void StartSetup();
    void Crashed();

    // Segments recycled since the scene loaded (benchmarks and tests tell recycle frames by it).
    uint64_t recycleCount() const { return recycles_; }

private:
    void SetFlow(float flow);

    float defaultWaterSpeed = 0.0f;
    uint64_t recycles_ = 0;
};

} // namespace tw
