/*
 * Runs the game at a steady real-time pace until a flag set by the signal handler, or the game
 * itself, ends the loop. The flag is read between frames, so the frame in progress completes
 * before the store is saved.
 */
#include "app/HeadlessLoop.h"

#include "app/Driver.h"
#include "app/GameApp.h"
#include "engine/core/Log.h"

#include <chrono>
#include <thread>

namespace tw {
namespace {
volatile std::sig_atomic_t g_stop = 0;

extern "C" void OnStopSignal(int) { g_stop = 1; }
} // namespace

HeadlessLoop::HeadlessLoop() {
    // Cleared before the handlers go in, so a signal that arrives afterwards is kept.
    g_stop = 0;
    struct sigaction stop {};
    stop.sa_handler = OnStopSignal;
    sigemptyset(&stop.sa_mask);
    sigaction(SIGINT, &stop, &previousInt_);
    sigaction(SIGTERM, &stop, &previousTerm_);
}

HeadlessLoop::~HeadlessLoop() {
    sigaction(SIGINT, &previousInt_, nullptr);
    sigaction(SIGTERM, &previousTerm_, nullptr);
}

bool HeadlessLoop::StopRequested() { return g_stop != 0; }

int HeadlessLoop::Run(GameApp& game) {
    using Clock = std::chrono::steady_clock;
    const auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(Driver::kFrame));
    auto next = Clock::now();
    while (!StopRequested() && !game.quitRequested()) {
        game.Frame(Driver::kFrame);
        // Real time paces the frames; a slow frame is not made up for by a burst of quick ones.
        next += frame;
        const auto now = Clock::now();
        // After a 50 ms frame, next is about 33 ms in the past; it moves to now, and the following
        // frame starts without sleeping.
        if (next < now)
            next = now;
        else
            std::this_thread::sleep_until(next);
    }
    if (StopRequested()) Log::Info("app: stopping on a signal");
    game.SaveAndCheckpoint();
    return 0;
}

} // namespace tw
