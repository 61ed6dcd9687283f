/*
 * Each awaiter only records in the promise what the routine waits for; the scheduler reads that
 * later and decides when to resume.
 */
#include "engine/core/Routine.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <exception>

namespace tw {

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrows the current exception to sort it by type. Swallowing it here lets the coroutine
        // reach its final suspend, so the scheduler sees it as done.
        throw;
    } catch (const std::exception& e) {
        Log::Warning(std::string("routine: ended by an exception: ") + e.what());
    } catch (...) {
        Log::Warning("routine: ended by an exception");
    }
}

void WaitGameSeconds::await_suspend(Routine::Handle h) const {
    h.promise().wait = {WaitKind::GameTime, World::Current().time().time + seconds, 0, {}};
}

void WaitRealSeconds::await_suspend(Routine::Handle h) const {
    h.promise().wait = {WaitKind::RealTime, World::Current().time().unscaledTime + seconds, 0, {}};
}

void NextFrame::await_suspend(Routine::Handle h) const {
    h.promise().wait = {WaitKind::Frame, 0.0, World::Current().time().frameCount, {}};
}

void WaitUntil::await_suspend(Routine::Handle h) { h.promise().wait = {WaitKind::Until, 0.0, 0, std::move(predicate)}; }

} // namespace tw
