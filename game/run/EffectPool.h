#pragma once
// EffectPool: one-shot effects (a pickup's burst) made again from finished copies instead of from
// their templates, so taking a pickup costs no allocation once the run has warmed up.
//
// Spawn gives what World::Instantiate gives — the template's objects at that world position and
// rotation under that parent, each particle system seeded as a new one, so it plays the very
// particles a fresh copy would — but takes a finished copy of the same template when there is one.
// Finish puts a finished effect back (deactivated, under the pool's own object "EffectPool"), or
// destroys an effect that did not come from the pool. A copy that goes down with its parent is
// simply gone. The pool is an object of the scene, made on first use; it goes with the scene.
//
//   EffectPool::Spawn(burstEffects, transform().position(), glm::quat(1, 0, 0, 0), transform().parent());
//   EffectPool::Finish(gameObject());            // the effect's killer, once its particles are gone
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

namespace tw {

class ParticleSystem;

class EffectPool : public Component {
public:
    static constexpr const char* kObjectName = "EffectPool";

    // The copy, or null when nothing is registered at `path` (logged as Instantiate logs it).
    static GameObject* Spawn(const std::string& path, const glm::vec3& position, const glm::quat& rotation,
                             Transform* parent);
    static void Finish(GameObject& effect);
    // Room made at a quiet moment (the run's start, a course recycle; it makes no object): the
    // pool's own lists, and particle buffers so that `copies` copies (one per pickup on the
    // course, up to kMostAtOnce) can be out at once, so a copy made when more effects are out
    // than ever before takes set-aside memory instead of the heap. Copies, seeds and their order
    // are as without it.
    static void Prepare(size_t copies);
    static constexpr int kParticlesPerCopy = 32; // the most particles a pickup's burst shows
    // A burst is over in well under a second, so however many pickups the course holds, no more
    // than this many are ever out at once (a magnet sweep at top speed shows about a dozen).
    static constexpr size_t kMostAtOnce = 32;

    // Finished copies waiting for their next use.
    size_t idleCount() const;

    void Awake() override;

private:
    struct Kind {
        std::string path;
        std::vector<Ref<GameObject>> idle;
    };
    struct Busy {
        Ref<GameObject> effect;
        size_t kind;
    };
    struct Room { // the lists, made ahead by Prepare for the next pool
        std::vector<Kind> kinds;
        std::vector<Busy> busy;
        std::vector<ParticleSystem*> systems;
    };
    static Room& Prepared();
    static void MakeRoom(Room& room);
    static EffectPool& Current();
    size_t KindOf(const std::string& path);
    GameObject* Reuse(Kind& kind, const glm::vec3& position, const glm::quat& rotation, Transform* parent);
    void Return(size_t busyIndex);

    static constexpr size_t kRoomedKinds = 16; // kinds with room made in advance
    std::vector<Kind> kinds_;                  // the first kindCount_ are in use
    size_t kindCount_ = 0;
    std::vector<Busy> busy_;
    std::vector<ParticleSystem*> systems_; // scratch, kept for its capacity
};

} // namespace tw
