#pragma once
// Random: the process-wide seeded random source (xoshiro256**), repeatable for a given seed.
//
//   tw::Random::Seed(42);
//   int i = tw::Random::Range(0, 10);        // 0..9: the upper bound is excluded
//   float f = tw::Random::Range(0.0f, 1.0f); // 0..1, both ends included
#include <cstdint>

namespace tw {

class Random {
public:
    static void Seed(uint64_t seed);
    static uint64_t Next();
    // a..b-1; gives a when b <= a.
    static int Range(int a, int b);
    // a..b inclusive.
    static float Range(float a, float b);
    static float value(); // 0..1 inclusive
};

} // namespace tw
