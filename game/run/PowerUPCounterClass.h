#pragma once
// PowerUPCounterClass: the limiter that thins out special pickups. Class-wide for the whole process,
// so the count runs on across course segments, revives and scene reloads.
//
//   PowerUPCounterClass::powerUpSpawnIn = 5;      // the scroller copies its value at setup
//   if (PowerUPCounterClass::CanSpawn()) ...      // the 5th, 10th, 15th ... request says yes
namespace tw {

class PowerUPCounterClass {
public:
    static int powerUpSpawnIn;
    static bool CanSpawn();

private:
    static int powerUpCounter;
};

} // namespace tw
