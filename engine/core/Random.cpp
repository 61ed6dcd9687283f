/*
 * Keeps one process-wide generator state that Next advances and the other helpers draw from; if
 * Seed was not called first, the first Next seeds it with a fixed constant.
 */
#include "engine/core/Random.h"

namespace tw {
namespace {
uint64_t g_state[4];
bool g_seeded = false;

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
} // namespace

void Random::Seed(uint64_t seed) {
    // SplitMix steps seed by reference, so the four words differ even for seed 0; an all-zero
    // state would make Next return 0 for good.
    for (auto& s : g_state) s = SplitMix(seed);
    g_seeded = true;
}

uint64_t Random::Next() {
    if (!g_seeded) Seed(0x7469646577616B65ULL);
    const uint64_t result = Rotl(g_state[1] * 5, 7) * 9;
    const uint64_t t = g_state[1] << 17;
    g_state[2] ^= g_state[0];
    g_state[3] ^= g_state[1];
    g_state[1] ^= g_state[2];
    g_state[0] ^= g_state[3];
    g_state[2] ^= t;
    g_state[3] = Rotl(g_state[3], 45);
    return result;
}

int Random::Range(int a, int b) {
    if (b <= a) return a;
    // Widened before subtracting because the difference may not fit an int: -2000000000 to
    // 2000000000 spans 4000000000.
    uint64_t span = uint64_t(int64_t(b) - int64_t(a));
    return int(int64_t(a) + int64_t(Next() % span));
}

float Random::value() {
    // 24 bits over 2^24 - 1 steps, so both 0 and 1 can come out.
    return float(Next() >> 40) / float((1u << 24) - 1);
}

float Random::Range(float a, float b) { return a + (b - a) * value(); }

} // namespace tw
