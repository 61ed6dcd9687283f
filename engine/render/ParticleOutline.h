#pragma once
// ParticleOutline: the shape a particle is drawn as, in its quad's texture coordinates (the quad is
// the unit square): a regular octagon round a circle about the centre, cut to the square and to a
// half-plane. The circle is where its sprite can be seen at all (SpriteFootprint), the half-plane
// where the water surface has not faded it to nothing; the rest of the quad would only cost
// fragments that change no pixel. Convex, counter-clockwise in (u, v), at most kMaxPoints points.
//
//   ParticleOutline o;
//   o.Fit(0.4f, {0, -1, 0.9f});  // round a circle of 0.4, where v <= 0.9
//   for (glm::vec2 uv : o) ...   // a triangle fan
#include <array>
#include <glm/glm.hpp>

namespace tw {

class ParticleOutline {
public:
    // Eight sides, at most one more for each side of the square and one for the half-plane.
    static constexpr int kMaxPoints = 16;

    // Keeps the points with keep.x·u + keep.y·v + keep.z >= 0; radius <= 0 leaves nothing.
    void Fit(float radius, glm::vec3 keep);
    void Square(); // the whole quad

    bool empty() const { return count_ < 3; }
    int size() const { return count_; }
    const glm::vec2* begin() const { return points_.data(); }
    const glm::vec2* end() const { return points_.data() + count_; }
    float Area() const;

private:
    void Cut(glm::vec3 keep);

    std::array<glm::vec2, kMaxPoints> points_{};
    int count_ = 0;
};

} // namespace tw
