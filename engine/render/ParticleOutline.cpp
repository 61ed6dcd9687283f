#include "engine/render/ParticleOutline.h"

#include <cmath>

namespace tw {

void ParticleOutline::Square() {
    points_[0] = {0, 0};
    points_[1] = {1, 0};
    points_[2] = {1, 1};
    points_[3] = {0, 1};
    count_ = 4;
}

void ParticleOutline::Fit(float radius, glm::vec3 keep) {
    count_ = 0;
    if (!(radius > 0.0f)) return;
    if (radius >= 0.7072f) { // the circle holds the whole square
        Square();
    } else {
        // Corners at 22.5° + k·45°, so the sides touch the circle.
        const float corner = radius / std::cos(0.3926991f);
        for (int k = 0; k < 8; ++k) {
            float a = 0.3926991f + 0.7853982f * float(k);
            points_[size_t(k)] = glm::vec2(0.5f) + corner * glm::vec2(std::cos(a), std::sin(a));
        }
        count_ = 8;
        if (radius > 0.5f) { // the sides facing the square's run past it
            Cut({1, 0, 0});
            Cut({-1, 0, 1});
            Cut({0, 1, 0});
            Cut({0, -1, 1});
        }
    }
    Cut(keep);
}

// One step of Sutherland–Hodgman: the part of the convex outline on the kept side of a line.
void ParticleOutline::Cut(glm::vec3 keep) {
    if (count_ == 0) return;
    std::array<glm::vec2, kMaxPoints> out;
    int n = 0;
    auto side = [&](glm::vec2 p) { return keep.x * p.x + keep.y * p.y + keep.z; };
    for (int i = 0; i < count_; ++i) {
        glm::vec2 a = points_[size_t(i)], b = points_[size_t((i + 1) % count_)];
        float sa = side(a), sb = side(b);
        if (sa >= 0.0f && n < kMaxPoints) out[size_t(n++)] = a;
        if ((sa >= 0.0f) != (sb >= 0.0f) && n < kMaxPoints) out[size_t(n++)] = a + (b - a) * (sa / (sa - sb));
    }
    points_ = out;
    count_ = n < 3 ? 0 : n;
}

float ParticleOutline::Area() const {
    float twice = 0.0f;
    for (int i = 0; i < count_; ++i) {
        glm::vec2 a = points_[size_t(i)], b = points_[size_t((i + 1) % count_)];
        twice += a.x * b.y - b.x * a.y;
    }
    return 0.5f * twice;
}

} // namespace tw
