/*
 * Slides the course segments along -z and reuses them in a ring. Start fills each segment and
 * leaves the course at rest until StartSetup or another writer gives it a speed. Update then moves
 * the segments, and one that passes the recycle plane is put at the end of lastPanel, refilled,
 * and becomes lastPanel itself.
 */
#include "game/run/ScrollController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "game/run/EffectPool.h"
#include "game/run/PlatformController.h"
#include "game/run/PowerUPCounterClass.h"
#include "game/run/PowerUps.h"

namespace tw {

void ScrollController::Start() {
    // Taken before speed is zeroed below; otherwise the configured value would be lost.
    holdUpSpeed = speed;
    PowerUPCounterClass::powerUpSpawnIn = powerUpSpawnIn;
    for (const Ref<PlatformController>& p : panels)
        if (PlatformController* panel = p.get()) {
            panel->AssignChallengesArray(challenges);
            panel->CreateChallenge();
        }
    EffectPool::Prepare(PowerUps::liveCount()); // room for the bursts of the course's pickups
    speed = 0.0f;
}

void ScrollController::Update() {
    if (!lastPanel) return;
    SetFlow(waterSpeedFactor);
    float step = speed * Time::deltaTime();
    for (const Ref<PlatformController>& p : panels) {
        PlatformController* panel = p.get();
        if (!panel) continue;
        Transform& t = panel->transform();
        t.SetPosition(t.position() - glm::vec3(0.0f, 0.0f, step));
        if (panel->GetEndPoint().z <= kRecycleZ) {
            t.SetPosition(lastPanel ? lastPanel->GetEndPoint() : glm::vec3(0.0f));
            panel->CreateChallenge();
            // A further segment recycled in this same pass now attaches to this one, not to the
            // same spot.
            lastPanel = panel;
            ++recycles_;
            EffectPool::Prepare(PowerUps::liveCount()); // the course's new pickups' bursts: room now, not mid-run
        }
    }
}

void ScrollController::StartSetup() { speed = minSpeed; }

void ScrollController::Crashed() { SetFlow(defaultWaterSpeed); }

void ScrollController::SetFlow(float flow) {
    if (MeshRenderer* r = water.get())
        if (r->material) r->material->SetFloat(MaterialProperties::FlowSpeed, flow);
}

} // namespace tw
