/*
 * Forwards to the TimeState of the current world, so the readings change with that world and
 * nothing is stored here.
 */
#include "engine/core/Time.h"

#include "engine/core/World.h"

#include <algorithm>

namespace tw {

float Time::deltaTime() { return World::Current().time().deltaTime; }
float Time::unscaledDeltaTime() { return World::Current().time().unscaledDeltaTime; }
// The clock is a double; near 100000 seconds a float moves in steps of about 0.008 s, so long runs
// need timeAsDouble.
float Time::time() { return float(World::Current().time().time); }
double Time::timeAsDouble() { return World::Current().time().time; }
float Time::unscaledTime() { return float(World::Current().time().unscaledTime); }
double Time::unscaledTimeAsDouble() { return World::Current().time().unscaledTime; }
float Time::realtimeSinceStartup() { return float(World::Current().time().realtimeSinceStartup); }
uint64_t Time::frameCount() { return World::Current().time().frameCount; }
float Time::timeScale() { return World::Current().time().timeScale; }
// Negative scales become 0: game time can stop but not run backwards.
void Time::SetTimeScale(float scale) { World::Current().time().timeScale = std::max(0.0f, scale); }
int Time::targetFrameRate() { return World::Current().time().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { World::Current().time().targetFrameRate = fps; }

} // namespace tw
