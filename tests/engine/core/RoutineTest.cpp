// Routines and delayed calls: which clock they wait on, when they fire, and when they stop.
#include "engine/core/Event.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace tw;

namespace {
// One step at 60 frames a second: a wait of 0.1 s takes 6 steps, 0.5 s takes 30.
constexpr double kFrame = 1.0 / 60;

// Each routine adds a word to events when its wait ends, so a test can read off which waits
// finished and in what order.
class Waiter : public Component {
public:
    std::vector<std::string> events;
    // Frame number at which GameWait last resumed; 0 means it has not yet done so.
    uint64_t firedFrame = 0;
    bool flag = false;

    Routine GameWait(double s) {
        co_await WaitGameSeconds(s);
        firedFrame = Time::frameCount();
        events.push_back("game");
    }
    Routine RealWait(double s) {
        co_await WaitRealSeconds(s);
        events.push_back("real");
    }
    Routine Frames() {
        events.push_back("f0");
        co_await NextFrame();
        events.push_back("f1");
        co_await NextFrame();
        events.push_back("f2");
    }
    Routine Until() {
        // The condition reads flag through the component each time it is evaluated, so setting the
        // flag from outside is enough to let the routine go on.
        co_await WaitUntil([this] { return flag; });
        events.push_back("until");
    }
    void Ping() { events.push_back("ping"); }
};

// Members are initialised in the order they are declared, so the world must stand before the
// object, and the object before the component that is added to it.
struct RoutineTest : ::testing::Test {
    World world;
    GameObject& go = world.CreateObject("w");
    Waiter& w = go.AddComponent<Waiter>();
    void Frames(int n, double dt = kFrame) {
        for (int i = 0; i < n; ++i) world.Step(dt);
    }
};
} // namespace

TEST_F(RoutineTest, WaitOfExactlyNFramesFiresOnThatFrame) {
    for (double seconds : {0.2, 0.5, 1.0}) {
        w.firedFrame = 0;
        // The same world serves all three durations and its frame count keeps rising, so the
        // expected frame is counted from here.
        uint64_t start = Time::frameCount();
        w.StartRoutine(w.GameWait(seconds));
        // Adding 0.5 rounds to the nearest frame: a product that came out just under 12 would be
        // cut to 11 by the cast alone.
        int frames = int(seconds * 60 + 0.5);
        // Two frames to spare, so a wait that ends late is caught by its wrong frame number
        // instead of leaving firedFrame at 0.
        Frames(frames + 2);
        EXPECT_EQ(w.firedFrame, start + uint64_t(frames)) << seconds;
    }
}

TEST_F(RoutineTest, GameTimeStretchesWithTimeScaleRealTimeDoesNot) {
    w.StartRoutine(w.GameWait(0.5));
    w.StartRoutine(w.RealWait(0.5));
    Time::SetTimeScale(0.0f);
    // Sixty frames are 1 s of real time, twice what the real wait needs, while the game clock does
    // not move.
    Frames(60);
    EXPECT_EQ(w.events, (std::vector<std::string>{"real"})) << "game time stands still at scale 0";
    Time::SetTimeScale(0.5f);
    // At half speed a frame adds 1/120 s of game time, so 0.5 s needs 60 frames. After 59 the wait
    // is still open; the next two carry it past the end.
    Frames(59);
    EXPECT_EQ(w.events.size(), 1u);
    Frames(2);
    EXPECT_EQ(w.events, (std::vector<std::string>{"real", "game"}));
}

TEST_F(RoutineTest, FramesAndConditions) {
    w.StartRoutine(w.Frames());
    EXPECT_EQ(w.events, (std::vector<std::string>{"f0"})) << "runs at once up to its first wait";
    Frames(1);
    EXPECT_EQ(w.events.back(), "f1");
    Frames(1);
    EXPECT_EQ(w.events.back(), "f2");
    w.events.clear();
    w.StartRoutine(w.Until());
    Frames(3);
    EXPECT_TRUE(w.events.empty());
    w.flag = true;
    Frames(1);
    EXPECT_EQ(w.events, (std::vector<std::string>{"until"}));
}

TEST_F(RoutineTest, AKindRunsAtMostOnce) {
    static constexpr RoutineKind kTimer{"timer"};
    w.StartRoutine(kTimer, w.GameWait(1.0));
    Frames(30);
    // The first timer has 0.5 s left here. Had it kept running, it would have fired within the
    // next 40 frames, so the empty list below shows that the new routine replaced it.
    w.StartRoutine(kTimer, w.GameWait(1.0)); // restarts the timer
    Frames(40);
    EXPECT_TRUE(w.events.empty());
    EXPECT_TRUE(w.IsRoutineRunning(kTimer));
    // 40 + 25 = 65 frames since the restart, past the 60 the new timer needs.
    Frames(25);
    EXPECT_EQ(w.events, (std::vector<std::string>{"game"}));
    EXPECT_FALSE(w.IsRoutineRunning(kTimer));
}

TEST_F(RoutineTest, DeactivationStopsRoutinesAndDelayedCallsSurvive) {
    w.StartRoutine(w.GameWait(0.1));
    w.Invoke(&Waiter::Ping, 0.1);
    go.SetActive(false);
    // Ten frames are about 0.17 s, beyond the 0.1 s of both the routine and the delayed call.
    Frames(10);
    go.SetActive(true);
    Frames(10);
    EXPECT_EQ(w.events, (std::vector<std::string>{"ping"}));
    // The routine was removed, not suspended: nothing resumes when the object is active again.
    EXPECT_EQ(world.scheduler().RunningCount(), 0u);
}

TEST_F(RoutineTest, DelayedCallsCancelAndRepeat) {
    w.Invoke(&Waiter::Ping, 0.5);
    EXPECT_TRUE(w.IsInvoking(&Waiter::Ping));
    w.CancelInvoke(&Waiter::Ping);
    // 40 frames are about 0.67 s, so a call that had survived the cancel would have shown up.
    Frames(40);
    EXPECT_TRUE(w.events.empty());
    w.InvokeRepeating(&Waiter::Ping, 0.1, 0.1);
    Frames(30); // 0.5 s: fires at 0.1 .. 0.5
    EXPECT_EQ(w.events.size(), 5u);
}

// A repeating call keeps its callable while it runs and schedules many more calls (the list
// moves under it), stays cancelled once it cancels itself, and can be started again from inside.
namespace {
struct Busy : Component {
    int pings = 0, extras = 0, restarts = 0;
    void Ping() {
        ++pings;
        // Queued with no delay while Ping itself is still being run from the same scheduler: three
        // pings make 300 extras.
        for (int i = 0; i < 100; ++i) Invoke(&Busy::Extra, 0.0);
        // Cancels the very call being run. Left alone, it would go on every 0.1 s through the 60
        // frames of the test.
        if (pings == 3) CancelInvoke(&Busy::Ping);
    }
    void Extra() { ++extras; }
    void Restart() {
        // Only the first run replaces its own schedule; later runs just count, otherwise the delay
        // would begin anew each time.
        if (++restarts == 1) {
            CancelInvoke(&Busy::Restart);
            InvokeRepeating(&Busy::Restart, 0.2, 0.2);
        }
    }
};
} // namespace

TEST_F(RoutineTest, ARepeatingCallSurvivesTheCallsItMakesAndItsOwnCancelOrRestart) {
    Busy& b = go.AddComponent<Busy>();
    b.InvokeRepeating(&Busy::Ping, 0.1, 0.1);
    b.InvokeRepeating(&Busy::Restart, 0.1, 0.1);
    Frames(60);
    EXPECT_EQ(b.pings, 3);
    EXPECT_EQ(b.extras, 300);
    EXPECT_FALSE(b.IsInvoking(&Busy::Ping));
    // The schedule made inside the call outlives that call's end: the earlier cancel applies to
    // the old schedule only.
    EXPECT_TRUE(b.IsInvoking(&Busy::Restart));
    EXPECT_EQ(b.restarts, 1 + 4); // at 0.1, then every 0.2 s from 0.3 to 0.9
}

TEST_F(RoutineTest, FrameTimeIsCappedAtAThirdOfASecond) {
    world.Step(5.0);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 3.0f);
    // The cap limits the frame's delta alone; the real-time clock still advances by the full 5 s.
    EXPECT_NEAR(world.time().realtimeSinceStartup, 5.0, 1e-9);
}

// Destroying a target while something is pending for it: the dead target receives nothing.
namespace {
struct Counter : Component {
    // The tally lives outside the component, so it can still be read after the component is gone.
    // It must be set before anything that counts can run.
    int* hits = nullptr;
    Routine Later() {
        co_await WaitGameSeconds(0.1);
        ++*hits;
    }
    void Hit() { ++*hits; }
};
} // namespace

TEST(DestroyWhilePending, DeadTargetsReceiveNothing) {
    struct Case {
        const char* name;
        // Sets up the pending work on a live counter. A case may also fill the Ref and the
        // callback, which the loop calls once the target is gone.
        void (*arm)(Counter&, Ref<Counter>&, std::function<void()>&);
        bool destroyComponentOnly;
    };
    const Case cases[] = {
        {"routine mid-wait", [](Counter& c, Ref<Counter>&, std::function<void()>&) { c.StartRoutine(c.Later()); },
         false},
        {"delayed call", [](Counter& c, Ref<Counter>&, std::function<void()>&) { c.Invoke(&Counter::Hit, 0.1); },
         false},
        {"callback holding a Ref",
         [](Counter& c, Ref<Counter>& ref, std::function<void()>& cb) {
             ref = &c;
             // Captures the Ref by reference, which holds because the loop declares it before the
             // callback and keeps both for the whole case.
             cb = [&ref] {
                 // get() gives null for a target that is gone, so Hit is not reached.
                 if (Counter* t = ref.get()) t->Hit();
             };
         },
         false},
        {"event listener it owns",
         [](Counter& c, Ref<Counter>&, std::function<void()>& cb) {
             // Shared ownership keeps the event alive after this function returns, for the
             // callback that invokes it later.
             auto event = std::make_shared<Event<>>();
             // Passing the component as owner ties the listener to its life. The lambda copies the
             // tally's pointer, so it would count without touching the component.
             event->Add(&c, [hits = c.hits] { ++*hits; });
             // Not heard, and dropped from the list: a listener left behind counts as a hit.
             cb = [event, hits = c.hits] {
                 event->Invoke();
                 *hits += int(event->size());
             };
         },
         false},
        {"component alone destroyed",
         [](Counter& c, Ref<Counter>&, std::function<void()>&) { c.StartRoutine(c.Later()); }, true},
    };
    for (const Case& tc : cases) {
        World world;
        int hits = 0;
        GameObject& go = world.CreateObject("t");
        Counter& c = go.AddComponent<Counter>();
        // Must come before arm: the event case copies this pointer while it sets up.
        c.hits = &hits;
        Ref<Counter> ref;
        std::function<void()> cb;
        tc.arm(c, ref, cb);
        if (tc.destroyComponentOnly)
            world.Destroy(&c);
        else
            world.Destroy(&go);
        // 30 frames are 0.5 s, well past the 0.1 s waits, and the first of them carries out the
        // destruction.
        for (int i = 0; i < 30; ++i) world.Step(kFrame);
        // Cases that leave the callback empty must be skipped, since calling an empty
        // std::function throws.
        if (cb) cb();
        EXPECT_EQ(hits, 0) << tc.name;
        EXPECT_EQ(world.scheduler().RunningCount(), 0u) << tc.name;
    }
}
