#pragma once
// BoatState: where the player's boat is in a run. Code decides on the enum; the driver's
// `dump boat` prints its name.
//
//   if (boat.State() == tw::BoatState::Ended) ...
//   tw::BoatStateName(tw::BoatState::Ended);   // "ended"
namespace tw {

// idle (until StartTheGame) -> running -> crashed -> ended (after 1 s) -> reviving -> running.
enum class BoatState { Idle, Running, Crashed, Ended, Reviving };

constexpr const char* BoatStateName(BoatState state) {
    switch (state) {
    case BoatState::Idle: return "idle";
    case BoatState::Running: return "running";
    case BoatState::Crashed: return "crashed";
    case BoatState::Ended: return "ended";
    case BoatState::Reviving: return "reviving";
    }
    return "idle";
}

} // namespace tw
