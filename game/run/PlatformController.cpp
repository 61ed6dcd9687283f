/*
 * Fills a course segment with randomly drawn pieces. The template list must be assigned before a
 * fill, which clears the holder and then makes one draw per spawn point.
 */
#include "game/run/PlatformController.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace tw {

void PlatformController::AssignChallengesArray(const std::vector<std::string>& templates) {
    challengesArray = templates;
}

glm::vec3 PlatformController::GetEndPoint() const {
    if (GameObject* e = endPoint.get()) return e->transform().position();
    return glm::vec3(0.0f);
}

void PlatformController::CreateChallenge() {
    // The first call only uses up the flag; the second call is the first to replace content.
    if (skipFirstLoop) {
        skipFirstLoop = false;
        return;
    }
    GameObject* holder = challengeHolder.get();
    if (!holder) {
        Log::Warning("Please Assign challenge holder variable");
        return;
    }
    for (Transform* piece : holder->transform().children()) Destroy(&piece->gameObject());
    // The segment stays bare then, and the draw below never indexes an empty list.
    if (challengesArray.empty()) return;
    World& world = World::Current();
    for (const Ref<GameObject>& point : challengeSpawnPoints) {
        const std::string& piece = challengesArray[size_t(Random::Range(0, int(challengesArray.size())))];
        GameObject* p = point.get();
        if (piece.empty() || !p) continue;
        world.Instantiate(piece, p->transform().position(), glm::quat(1, 0, 0, 0), &holder->transform());
    }
}

} // namespace tw
