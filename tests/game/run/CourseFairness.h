#pragma once
// A check that a stretch of course leaves a way through. The boat moves sideways at most `slope`
// units per unit of course travel (full steering at top speed: turnSpeed / (maxSpeed - steering
// cost)); obstacles are boxes in the course's (x, z) plane, grown by the boat's radius plus a
// margin. Reachable sets are unions of x intervals, carried backwards from the exit line.
#include <algorithm>
#include <vector>

namespace tw::test {

struct Block {
    float x0, x1, z0, z1;
};

struct Span {
    float a, b;
};

class Fairness {
public:
    float slope = 0.0f;
    float grow = 0.0f;      // added to every side of each block
    float halfWidth = 0.0f; // the boat's centre stays within |x| <= halfWidth
    float dz = 0.02f;

    // The x positions at zStart from which some x of `exit` at zEnd can be reached.
    std::vector<Span> EntriesReaching(const std::vector<Block>& blocks, float zStart, float zEnd, Span exit) const {
        std::vector<Span> set = Free(blocks, zEnd, {exit});
        float reach = slope * dz;
        for (float z = zEnd - dz; z >= zStart - 1e-4f; z -= dz) {
            for (Span& s : set) s = {s.a - reach, s.b + reach};
            set = Free(blocks, z, Merge(set));
            if (set.empty()) break;
        }
        return set;
    }

    // True when every x of `corridor` at zStart reaches `corridor` at zEnd.
    bool Passable(const std::vector<Block>& blocks, float zStart, float zEnd, Span corridor) const {
        for (const Span& s : EntriesReaching(blocks, zStart, zEnd, corridor))
            if (s.a <= corridor.a + 1e-4f && s.b >= corridor.b - 1e-4f) return true;
        return false;
    }

private:
    static std::vector<Span> Merge(std::vector<Span> set) {
        std::sort(set.begin(), set.end(), [](const Span& l, const Span& r) { return l.a < r.a; });
        std::vector<Span> out;
        for (const Span& s : set) {
            if (!out.empty() && s.a <= out.back().b)
                out.back().b = std::max(out.back().b, s.b);
            else
                out.push_back(s);
        }
        return out;
    }

    // `set` clipped to the river and with the grown blocks at z cut out.
    std::vector<Span> Free(const std::vector<Block>& blocks, float z, std::vector<Span> set) const {
        for (Span& s : set) s = {std::max(s.a, -halfWidth), std::min(s.b, halfWidth)};
        std::erase_if(set, [](const Span& s) { return s.a > s.b; });
        for (const Block& b : blocks) {
            if (z < b.z0 - grow || z > b.z1 + grow) continue;
            float lo = b.x0 - grow, hi = b.x1 + grow;
            std::vector<Span> next;
            for (const Span& s : set) {
                if (s.b < lo || s.a > hi) {
                    next.push_back(s);
                    continue;
                }
                if (s.a < lo) next.push_back({s.a, lo});
                if (s.b > hi) next.push_back({hi, s.b});
            }
            set.swap(next);
        }
        return set;
    }
};

} // namespace tw::test
