#include "game/run/PlatformController.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"

namespace tw {

void PlatformController::AssignChallengesArray(const std::vector<std::string>& templates) {
    challengesArray = templates;
}

glm::vec3 PlatformController::GetEndPoint() const {
    if (GameObject* e = endPoint.get()) return e->transform().position();
    return glm::vec3(0.0f);
}

void PlatformController::CreateChallenge() {
    if (skipFirstLoop) {
        skipFirstLoop = false;
        return;
    }
    GameObject* holder = challengeHolder.get();
    if (!holder) {
        Log::Warning("Please Assign challenge holder variable");
        return;
    }
    RearmBanks();
    for (Transform* piece : holder->transform().children()) Destroy(&piece->gameObject());
    if (challengesArray.empty()) return;
    World& world = World::Current();
    for (const Ref<GameObject>& point : challengeSpawnPoints) {
        const std::string& piece = challengesArray[size_t(Random::Range(0, int(challengesArray.size())))];
        GameObject* p = point.get();
        if (piece.empty() || !p) continue;
        world.Instantiate(piece, p->transform().position(), glm::quat(1, 0, 0, 0), &holder->transform());
    }
}

// A shield lets the boat through one bank hit by switching that collider off; the stretch of bank
// comes back when its segment is laid out again, so the river keeps its banks.
void PlatformController::RearmBanks() {
    if (!banksFound_) {
        banksFound_ = true;
        const Transform* holder = challengeHolder ? &challengeHolder->transform() : nullptr;
        for (Collider* c : gameObject().GetComponentsInChildren<Collider>(true))
            if (!holder || !c->transform().IsChildOf(*holder)) banks_.push_back(c);
    }
    for (const Ref<Collider>& c : banks_)
        if (Collider* col = c.get()) col->SetEnabled(true);
}

} // namespace tw
