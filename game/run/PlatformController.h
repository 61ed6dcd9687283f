#pragma once
// PlatformController: one course segment. Its pieces hang under `challengeHolder`, one per spawn
// point; a refill destroys them and places freshly drawn ones. The next segment starts at `endPoint`.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace tw {

class PlatformController : public Component {
public:
    Ref<GameObject> endPoint;
    std::vector<Ref<GameObject>> challengeSpawnPoints;
    Ref<GameObject> challengeHolder;
    bool skipFirstLoop = false; // the first fill leaves the scene's content in place

    void AssignChallengesArray(const std::vector<std::string>& templates);
    // World position of `endPoint`, or the origin when it is missing.
    glm::vec3 GetEndPoint() const;
    void CreateChallenge();

private:
    std::vector<std::string> challengesArray; // piece template paths; "" leaves a point free
};

} // namespace tw
