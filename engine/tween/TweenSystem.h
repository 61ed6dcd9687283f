#pragma once
// TweenSystem: owns and advances every tween of a world, once a frame after routines, each on its
// clock (game delta or real delta). Tweens live in a pool of plain slots: a running tween costs no
// allocation per frame. Use the shortcuts (TweenShortcuts.h), Sequence and Tweens rather than this
// class directly.
//
//   tw::StandardSystems systems(world);   // adds it with the other systems
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec4.hpp>

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

enum class TweenProperty : uint8_t {
    LocalScale,
    LocalPosition,
    Position,
    LocalRotation,
    Rotation, // target: a GameObject (its Transform)
    AnchorPos,
    GroupAlpha,
    GraphicAlpha,
    GraphicColor,
    SliderValue,
    Number, // target: a Component
};

// What a shortcut animates.
struct TweenSpec {
    TweenProperty property = TweenProperty::Number;
    const Object* target = nullptr; // held by id once created
    glm::vec4 to{0.0f};
    float duration = 0.0f;
    uint8_t axes = 0xF; // components of `to` that animate; the others hold
    RotateMode rotateMode = RotateMode::Fast;
    bool hasFrom = false; // else the start value is read when the tween starts
    glm::vec4 from{0.0f};
    std::function<void(float)> setter; // Number
};

class TweenSystem : public WorldSystem {
public:
    TweenSystem();
    ~TweenSystem() override;
    // The current world's tween system, or null.
    static TweenSystem* Current();

    void OnTweens(World& world) override;

    Tween Create(TweenSpec spec);
    Sequence CreateSequence();

    int KillTarget(ObjectId target, bool complete);
    int KillById(std::string_view tag, bool complete);
    int SetPausedById(std::string_view tag, bool paused);
    int KillAll(bool complete);
    int ActiveCount() const; // live top-level tweens and sequences
    bool IsTweening(ObjectId target) const;

private:
    friend class Tween;
    friend class Sequence;

    struct SeqItem {
        uint32_t slot = 0; // 0: a callback
        uint32_t generation = 0;
        double start = 0.0;
        double total = 0.0;  // the item's length with its loops (infinite when endless)
        double local = -1.0; // local time last applied; -1: not reached
        std::function<void()> callback;
    };
    struct Slot {
        uint32_t generation = 1;
        bool alive = false, paused = false, started = false, completed = false;
        bool realTime = false, isSequence = false, hasTarget = false;
        uint32_t parent = 0; // owning sequence, 0 at top level
        uint64_t bornPass = 0;
        Ease ease = Ease::OutQuad;
        LoopType loopType = LoopType::Restart;
        int loops = 1;
        float delay = 0.0f;
        double delayElapsed = 0.0;
        double elapsed = 0.0;
        double duration = 0.0; // one loop; for a sequence its timeline
        double lastT = -1.0;   // sequence: last time reached
        double lastPos = -1.0; // sequence: last timeline position applied
        double lastInsert = 0.0;
        std::string id;
        std::function<void()> onUpdate, onComplete;
        TweenSpec spec;
        ObjectId target;
        glm::vec4 from{0.0f}, to{0.0f};
        glm::quat fromRot{1.0f, 0.0f, 0.0f, 0.0f};
        std::vector<SeqItem> items;
    };

    Slot* Get(TweenKey key);
    const Slot* Get(TweenKey key) const;
    TweenKey KeyOf(uint32_t index) const { return {index, slots_[index].generation, serial_}; }
    uint32_t NewSlot();
    void Release(uint32_t index);
    void FlushFree();
    static double Total(const Slot& s);

    void Advance(uint32_t index, double dt);
    void KillNow(uint32_t index, bool complete);
    bool RootAlive(uint32_t root, uint32_t generation) const;
    bool Goto(uint32_t index, double t, uint32_t root, uint32_t rootGen);
    bool GotoTween(uint32_t index, double t, uint32_t root, uint32_t rootGen);
    bool GotoSequence(uint32_t index, double t, uint32_t root, uint32_t rootGen);
    bool Timeline(uint32_t index, double pos, uint32_t root, uint32_t rootGen);
    bool Rewind(uint32_t index, uint32_t root, uint32_t rootGen);
    bool Finish(Slot& s, double t, double total, uint32_t root, uint32_t rootGen);
    Object* Target(const Slot& s) const;
    void Capture(Slot& s, Object* target);
    void Apply(Slot& s, Object* target, float e);
    static glm::vec3 Masked(const Slot& s, glm::vec3 current, const glm::vec4& v);

    enum class Place : uint8_t { Append, Join, Insert };
    bool AddItem(TweenKey seq, const Tween& tween, Place place, double at);
    bool AddCallback(TweenKey seq, std::function<void()> fn, double at);
    bool AddInterval(TweenKey seq, double seconds);

    std::deque<Slot> slots_; // stable addresses: callbacks may create tweens mid-pass
    std::vector<uint32_t> free_;
    std::vector<uint32_t> pendingFree_;
    uint64_t pass_ = 0;
    int depth_ = 0; // > 0 while tween code or a tween callback runs
    uint32_t serial_;
};

} // namespace tw
