#pragma once
// Time: the frame clocks of the current world. Game time is scaled by timeScale; real (unscaled)
// time is not. unscaledDeltaTime is the real frame time capped at maximumDeltaTime (1/3 s).
//
//   pos += speed * tw::Time::deltaTime();        // game time
//   fade -= tw::Time::unscaledDeltaTime();       // real time, runs while paused
#include <cstdint>

namespace tw {

// The clock a wait or a tween counts on: game time (scaled by timeScale, stops at 0) or real time.
enum class Clock : uint8_t { Game, Real };

struct TimeState {
    float timeScale = 1.0f;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    double realtimeSinceStartup = 0.0;
    uint64_t frameCount = 0;
    int targetFrameRate = 60;
    static constexpr float maximumDeltaTime = 1.0f / 3.0f;
};

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    static double unscaledTimeAsDouble();
    static float realtimeSinceStartup();
    static uint64_t frameCount();
    static float timeScale();
    static void SetTimeScale(float scale);
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
};

} // namespace tw
