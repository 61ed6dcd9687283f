#pragma once
// Routine: a C++20 coroutine run by the engine's scheduler on the main thread, owned by a component.
// Write routines as member functions (not capturing lambdas, whose captures die first), with value
// parameters only.
//
//   Routine BoatControllers::ShieldTimer() {
//       co_await WaitSeconds(shieldDuration);   // game time: stretches with timeScale, stops at 0
//       co_await WaitRealtime(0.5f);            // real time: ignores timeScale
//       co_await NextFrame();
//       co_await WaitUntil([this] { return ready; });
//   }
//   StartRoutine("shield", ShieldTimer());      // a second start of the same kind replaces the first
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace tw {

enum class WaitKind { None, GameTime, RealTime, Frame, Until };

struct WaitState {
    WaitKind kind = WaitKind::None;
    double deadline = 0.0;   // GameTime / RealTime
    uint64_t frame = 0;      // Frame: resume on a later frame than this
    std::function<bool()> until;
};

class Routine {
public:
    struct promise_type {
        WaitState wait;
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
struct WaitSeconds {
    explicit WaitSeconds(double s) : seconds(s) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitRealtime {
    explicit WaitRealtime(double s) : seconds(s) {}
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
