/*
 * Holds suspended routines and delayed calls in two lists, and Run goes through the routines
 * first, then the calls. Stopping or cancelling only marks an entry. Compact destroys and erases
 * marked entries once running_ is back to zero, so the indices used by the loops survive user code
 * that starts or stops work in the middle of a pass.
 */
#include "engine/core/Scheduler.h"

#include "engine/core/Component.h"

#include <algorithm>

namespace tw {
namespace {
// Waits compare absolute deadlines; the epsilon makes a wait of exactly N frames fire on frame N
// even when the summed frame times land a hair below the deadline.
constexpr double kEpsilon = 1e-7;
} // namespace

Scheduler::~Scheduler() { Clear(); }

// Coroutine handles do not own their frames, and Start released them from their Routine, so they
// must be destroyed by hand.
void Scheduler::Clear() {
    for (auto& e : entries_)
        if (e.handle) e.handle.destroy();
    entries_.clear();
    calls_.clear();
}

// Room for a busy scene's routines and calls, so starting one rarely grows the lists mid-frame.
Scheduler::Scheduler() {
    entries_.reserve(256);
    calls_.reserve(64);
}

// Runs the routine at once up to its first wait. An empty routine gives 0, which is never a real
// id because nextId_ starts at 1.
RoutineId Scheduler::Start(Component& owner, Routine routine, RoutineKind kind) {
    Routine::Handle h = routine.release();
    if (!h) return 0;
    RoutineId id = nextId_++;
    entries_.push_back({id, Ref<Component>(&owner), &owner, kind, h});
    ++running_;
    Resume(entries_.size() - 1);
    --running_;
    if (running_ == 0) Compact();
    return id;
}

void Scheduler::Resume(size_t index) {
    // Copied, and the entry is looked up again by index afterwards, because the resumed code may
    // start routines and so move entries_.
    Routine::Handle h = entries_[index].handle;
    h.promise().wait = {};
    // With the depth raised, a routine that stops itself is only marked; its frame is not
    // destroyed while it is executing.
    ++running_;
    h.resume();
    --running_;
    if (h.done()) entries_[index].stopped = true;
}

void Scheduler::Stop(RoutineId id) {
    for (auto& e : entries_)
        if (e.id == id) e.stopped = true;
    if (running_ == 0) Compact();
}

void Scheduler::StopKind(const Component& owner, RoutineKind kind) {
    for (auto& e : entries_)
        if (e.ownerPtr == &owner && e.kind == kind) e.stopped = true;
    if (running_ == 0) Compact();
}

void Scheduler::StopAll(const Component& owner) {
    bool any = false;
    for (auto& e : entries_)
        if (e.ownerPtr == &owner && !e.stopped) e.stopped = any = true;
    if (any && running_ == 0) Compact();
}

bool Scheduler::IsRunning(const Component& owner, RoutineKind kind) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.ownerPtr == &owner && e.kind == kind && !e.stopped; });
}

size_t Scheduler::RunningCount() const {
    return size_t(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.stopped; }));
}

void Scheduler::Invoke(Component& owner, InvokeKey key, std::function<void()> fn, double delay, double repeat) {
    calls_.push_back({Ref<Component>(&owner), &owner, key, std::move(fn), now_ + delay, repeat});
}

void Scheduler::CancelInvoke(const Component& owner, const InvokeKey* key) {
    for (auto& c : calls_)
        if (c.ownerPtr == &owner && (!key || c.key == *key)) c.cancelled = true;
}

bool Scheduler::IsInvoking(const Component& owner, const InvokeKey* key) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const Call& c) { return c.ownerPtr == &owner && !c.cancelled && (!key || c.key == *key); });
}

bool Scheduler::Ready(const Entry& e, double time, double realTime, uint64_t frame) const {
    const WaitState& w = e.handle.promise().wait;
    switch (w.kind) {
    case WaitKind::GameTime: return time + kEpsilon >= w.deadline;
    case WaitKind::RealTime: return realTime + kEpsilon >= w.deadline;
    case WaitKind::Frame: return frame > w.frame;
    // The predicate is polled on each pass that reaches it, so it should be cheap.
    case WaitKind::Until: return !w.until || w.until();
    case WaitKind::None: return true;
    }
    return true;
}

void Scheduler::Run(double time, double realTime, uint64_t frame) {
    now_ = time;
    ++running_;
    // Fixed before the loop: a routine started during the pass has already run to its first wait
    // and is not looked at again until the next pass.
    size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        Entry& e = entries_[i];
        if (e.stopped) continue;
        if (!e.owner) {
            e.stopped = true;
            continue;
        }
        if (Ready(e, time, realTime, frame)) Resume(i);
    }
    // Counted after the routines have run, so a zero-delay call they schedule still fires in this
    // pass, while one scheduled by another call waits for the next.
    size_t m = calls_.size();
    for (size_t i = 0; i < m; ++i) {
        if (calls_[i].cancelled || time + kEpsilon < calls_[i].due) continue;
        if (!calls_[i].owner) {
            calls_[i].cancelled = true;
            continue;
        }
        // Moved out, not copied (a copy of a large callable is a heap allocation): the call may
        // schedule more calls, which can move calls_. A repeating call gets it back afterwards.
        std::function<void()> fn = std::move(calls_[i].fn);
        const bool repeats = calls_[i].repeat > 0.0;
        // Counts from the old due time, not from now, so lateness does not add up: due 2.0, repeat
        // 0.5, run at 2.03 gives 2.5. A call fires at most once per pass. A one-shot is marked
        // before it runs, so IsInvoking no longer reports it from inside.
        if (repeats)
            calls_[i].due += calls_[i].repeat;
        else
            calls_[i].cancelled = true;
        fn();
        if (repeats && i < calls_.size() && !calls_[i].cancelled) calls_[i].fn = std::move(fn);
    }
    --running_;
    Compact();
}

void Scheduler::Compact() {
    if (running_ != 0) return;
    for (auto& e : entries_)
        if (e.stopped && e.handle) {
            e.handle.destroy();
            e.handle = {};
        }
    // A null handle marks the entries whose frames were destroyed just above.
    std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
    std::erase_if(calls_, [](const Call& c) { return c.cancelled; });
}

} // namespace tw
