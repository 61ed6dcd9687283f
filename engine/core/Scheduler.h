#pragma once
// Scheduler: runs routines and delayed calls once a frame, after Update. Entries belong to a
// component; they are dropped when it is destroyed (and routines when its object is deactivated).
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tw {

class Component;
using RoutineId = uint64_t;

// Identifies a delayed call so it can be cancelled (a member function pointer's bytes, or a name).
struct InvokeKey {
    std::array<unsigned char, 16> bytes{};
    bool operator==(const InvokeKey&) const = default;
};

class Scheduler {
public:
    Scheduler();
    ~Scheduler();
    RoutineId Start(Component& owner, Routine routine, RoutineKind kind);
    void Stop(RoutineId id);
    void StopKind(const Component& owner, RoutineKind kind);
    void StopAll(const Component& owner);
    bool IsRunning(const Component& owner, RoutineKind kind) const;
    size_t RunningCount() const;

    // Delayed call in game time (repeat > 0: again every `repeat` seconds).
    void Invoke(Component& owner, InvokeKey key, std::function<void()> fn, double delay, double repeat);
    void CancelInvoke(const Component& owner, const InvokeKey* key); // null key: all of owner's
    bool IsInvoking(const Component& owner, const InvokeKey* key) const;

    // The frame's resume pass (game time `time`, real time `realTime`, frame number `frame`).
    void Run(double time, double realTime, uint64_t frame);
    // Game time that new delayed calls count from (the world sets it each frame).
    void SetNow(double time) { now_ = time; }
    void Clear();

private:
    struct Entry {
        RoutineId id;
        Ref<Component> owner;
        const Component* ownerPtr;
        RoutineKind kind;
        Routine::Handle handle;
        bool stopped = false;
    };
    struct Call {
        Ref<Component> owner;
        const Component* ownerPtr;
        InvokeKey key;
        std::function<void()> fn;
        double due;
        double repeat;
        bool cancelled = false;
    };
    bool Ready(const Entry& e, double time, double realTime, uint64_t frame) const;
    void Resume(size_t index);
    void Compact();

    std::vector<Entry> entries_;
    std::vector<Call> calls_;
    RoutineId nextId_ = 1;
    double now_ = 0.0;
    int running_ = 0; // depth of Run/Start currently resuming a routine
};

} // namespace tw
