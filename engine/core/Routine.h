#pragma once
// Routine: a C++20 coroutine run by the engine's scheduler on the main thread, owned by a component.
// Write routines as member functions (not capturing lambdas, whose captures die first), with value
// parameters only.
//
//   static constexpr tw::RoutineKind kShieldTimer{"ShieldTimer"};
//   Routine BoatControllers::ShieldTimer() {
//       co_await WaitGameSeconds(shieldDuration);   // stretches with timeScale, stops at 0
//       co_await WaitRealSeconds(0.5f);             // ignores timeScale
//       co_await NextFrame();
//       co_await WaitUntil([this] { return ready; });
//   }
//   StartRoutine(kShieldTimer, ShieldTimer());      // a second start of the same kind replaces the first
#include "engine/core/SmallPool.h"

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>

namespace tw {

// The name of an effect that runs at most once per component: starting a routine of that kind
// stops the one running. Kinds are constants (the name is fixed when the program is built); the
// default kind is none, of which any number may run.
class RoutineKind {
public:
    constexpr RoutineKind() = default;
    consteval explicit RoutineKind(const char* name) : name_(name) {}
    constexpr std::string_view name() const { return name_; }
    constexpr bool none() const { return name_.empty(); }
    constexpr bool operator==(const RoutineKind& other) const { return name_ == other.name_; }

private:
    std::string_view name_;
};

enum class WaitKind { None, GameTime, RealTime, Frame, Until };

struct WaitState {
    WaitKind kind = WaitKind::None;
    double deadline = 0.0; // GameTime / RealTime
    uint64_t frame = 0;    // Frame: resume on a later frame than this
    std::function<bool()> until;
};

class Routine {
public:
    struct promise_type {
        WaitState wait;
        // Frames come from the small-object pool: a routine per coin or effect costs no heap.
        static void* operator new(std::size_t bytes) { return PoolAllocate(bytes); }
        static void operator delete(void* p, std::size_t bytes) noexcept { PoolFree(p, bytes); }
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Routine() { reset(); }

    Handle release() { return std::exchange(h_, {}); }
    explicit operator bool() const { return bool(h_); }

private:
    void reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

// Awaiters. Each has a constructor (GCC 12 mishandles brace-initialised awaiter temporaries).
// Game time: stretches with timeScale, stops at 0.
struct WaitGameSeconds {
    explicit WaitGameSeconds(double s) : seconds(s) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Real time: ignores timeScale.
struct WaitRealSeconds {
    explicit WaitRealSeconds(double s) : seconds(s) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct NextFrame {
    NextFrame() {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

} // namespace tw
