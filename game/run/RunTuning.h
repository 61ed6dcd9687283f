#pragma once
// RunTuning: the numbers that make a run feel as it does, each defined once. The boat, the course
// scroller, the autopilot, the run scene's content, the fairness test and the benchmarks read them
// here; components take them as the defaults of their tuning fields.
//
//   s.speed = s.holdUpSpeed - tw::RunTuning::kSteeringCost * std::abs(input);
namespace tw::RunTuning {

// Course speed, world units per second of game time.
inline constexpr float kMinSpeed = 8.0f;     // at run start
inline constexpr float kMaxSpeed = 18.0f;    // the ramp stops once the held speed passes it
inline constexpr float kSpeedRamp = 0.16f;   // gained per second of game time
inline constexpr float kSteeringCost = 5.0f; // lost at full steering

// Steering.
inline constexpr float kTurnSpeed = 5.0f; // steering rate and sideways speed per unit of input
inline constexpr float kTiltGain = 3.0f;  // input per g of sideways tilt

// Pickups, in game seconds and world units.
inline constexpr float kShieldDuration = 2.5f;
inline constexpr float kGasDuration = 2.5f;
inline constexpr float kGasTimeScale = 1.5f; // everything runs this much faster during the boost
inline constexpr float kMagnetRange = 5.0f;
inline constexpr float kMagnetDuration = 10.0f;
inline constexpr double kMagnetInterval = 0.1; // between the magnet's sweeps
inline constexpr int kSpecialPickupEvery = 5;  // of the new pieces with a place for one

// A crash, in game seconds.
inline constexpr double kCrashToEnd = 1.0;  // from the hit to the end of the run (the run-over panel)
inline constexpr double kReviveDelay = 2.0; // from a revive to the boat running again

} // namespace tw::RunTuning
