/*
 * Answers overlap, penetration and ray queries on spheres and oriented boxes. ShapesOverlap and
 * ShapePenetration choose a routine by the two kinds; for a sphere and a box the sphere goes
 * first, and ShapePenetration negates the normal when that swaps a and b. Sphere against box rests
 * on the closest point of the box, box against box on separating axes, and the ray test on
 * clipping the ray to the box's three slabs. The box routines read dot products with axis[] as
 * lengths, so the axes must be unit and perpendicular. Nothing is kept between calls.
 */
#include "engine/physics/ShapeTests.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tw {
namespace {

// Edge pairs closer to parallel than this give no separating axis of their own: the face axes decide.
constexpr float kParallelEdge = 1e-3f;

// Clamps p's coordinate along each box axis to the half-size. A point inside the box comes back as
// itself, up to rounding; SpherePenetration relies on that near-zero distance to notice a centre
// inside.
glm::vec3 ClosestPointOnBox(const WorldShape& box, const glm::vec3& p) {
    glm::vec3 d = p - box.center;
    glm::vec3 q = box.center;
    for (int i = 0; i < 3; ++i) {
        float t = glm::clamp(glm::dot(d, box.axis[i]), -box.half[i], box.half[i]);
        q += t * box.axis[i];
    }
    return q;
}

bool SphereSphere(const WorldShape& a, const WorldShape& b) {
    glm::vec3 d = a.center - b.center;
    float r = a.radius() + b.radius();
    return glm::dot(d, d) < r * r;
}

bool SphereBox(const WorldShape& s, const WorldShape& box) {
    glm::vec3 d = s.center - ClosestPointOnBox(box, s.center);
    return glm::dot(d, d) < s.radius() * s.radius();
}

// Separating-axis test of two oriented boxes. With `normal` non-null, also finds the axis of least
// penetration (face axes preferred over edge axes of nearly the same depth), oriented from b to a.
bool BoxBox(const WorldShape& a, const WorldShape& b, glm::vec3* normal, float* depth) {
    float R[3][3], AR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // Row i, column j is b's axis j seen along a's axis i. The absolute values turn
            // half-sizes into projected radii without looking for the farthest corner.
            R[i][j] = glm::dot(a.axis[i], b.axis[j]);
            AR[i][j] = std::abs(R[i][j]);
        }
    glm::vec3 t = b.center - a.center;
    float T[3] = {glm::dot(t, a.axis[0]), glm::dot(t, a.axis[1]), glm::dot(t, a.axis[2])};
    const glm::vec3& ea = a.half;
    const glm::vec3& eb = b.half;

    float best = std::numeric_limits<float>::max(); // depth, edge axes weighted up by 5%
    float bestDepth = 0.0f;
    glm::vec3 bestAxis{0.0f};
    float bestSign = 1.0f;
    // d: signed centre distance along the axis (a to b), r: sum of radii, len: length of the axis.
    auto consider = [&](float d, float r, float len, const glm::vec3& axis, bool edge) {
        // Touching counts as separated, and one such axis settles the whole test, so the callers
        // below return at once.
        if (std::abs(d) >= r) return false;
        if (normal) {
            // An edge axis is a cross product and not of unit length, which scales d and r alike;
            // dividing by len gives the true depth.
            float pen = (r - std::abs(d)) / len;
            // The handicap keeps the normal from flickering between a face and an edge of similar
            // depth. With a face at 0.100, an edge at 0.097 weighs about 0.1019 and loses, while
            // one at 0.090 weighs about 0.0945 and wins. The unweighted depth is what gets
            // reported.
            float weighted = edge ? pen * 1.05f + 1e-5f : pen;
            if (weighted < best) {
                best = weighted;
                bestDepth = pen;
                bestAxis = axis / len;
                // A positive d puts b ahead of a along the axis, so a has to move backwards to get
                // out.
                bestSign = d > 0.0f ? -1.0f : 1.0f;
            }
        }
        return true;
    };

    for (int i = 0; i < 3; ++i) {
        float rb = eb[0] * AR[i][0] + eb[1] * AR[i][1] + eb[2] * AR[i][2];
        if (!consider(T[i], ea[i] + rb, 1.0f, a.axis[i], false)) return false;
    }
    for (int j = 0; j < 3; ++j) {
        float ra = ea[0] * AR[0][j] + ea[1] * AR[1][j] + ea[2] * AR[2][j];
        // Projects the centre offset on b's axis j using its coordinates in a's frame.
        float d = T[0] * R[0][j] + T[1] * R[1][j] + T[2] * R[2][j];
        if (!consider(d, ra + eb[j], 1.0f, b.axis[j], false)) return false;
    }
    for (int i = 0; i < 3; ++i) {
        int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            // On the axis a.axis[i] × b.axis[j], neither a's axis i nor b's axis j has any extent,
            // so each box adds only its two other half-sizes.
            float ra = ea[i1] * AR[i2][j] + ea[i2] * AR[i1][j];
            float rb = eb[j1] * AR[i][j2] + eb[j2] * AR[i][j1];
            float d = T[i2] * R[i1][j] - T[i1] * R[i2][j];
            // The cross product of two unit vectors has length sqrt(1 - cos²). Rounding can push
            // the cosine just past 1, and the max keeps the root from becoming NaN.
            float len = std::sqrt(std::max(0.0f, 1.0f - R[i][j] * R[i][j]));
            if (len < kParallelEdge) continue;
            if (!consider(d, ra + rb, len, glm::cross(a.axis[i], b.axis[j]), true)) return false;
        }
    }
    if (normal) {
        *normal = bestAxis * bestSign;
        *depth = bestDepth;
    }
    return true;
}

// Finds how to push sphere s out of the other shape; the normal points towards s.
bool SpherePenetration(const WorldShape& s, const WorldShape& other, glm::vec3& normal, float& depth) {
    if (other.kind == WorldShape::Kind::Sphere) {
        glm::vec3 d = s.center - other.center;
        float r = s.radius() + other.radius();
        float dd = glm::dot(d, d);
        if (dd >= r * r) return false;
        float len = std::sqrt(dd);
        // Coinciding centres give no direction, so up is used and the depth is the full sum of the
        // radii.
        normal = len > 1e-6f ? d / len : glm::vec3(0, 1, 0);
        depth = r - len;
        return true;
    }
    glm::vec3 q = ClosestPointOnBox(other, s.center);
    glm::vec3 d = s.center - q;
    float dd = glm::dot(d, d);
    if (dd >= s.radius() * s.radius()) return false;
    // This is a squared distance: below 1e-6 units the offset is too short to give a reliable
    // direction.
    if (dd > 1e-12f) {
        float len = std::sqrt(dd);
        normal = d / len;
        depth = s.radius() - len;
        return true;
    }
    // Centre inside the box: leave through the nearest face.
    glm::vec3 rel = s.center - other.center;
    int axis = 0;
    float gap = std::numeric_limits<float>::max();
    float sign = 1.0f;
    for (int i = 0; i < 3; ++i) {
        float p = glm::dot(rel, other.axis[i]);
        float g = other.half[i] - std::abs(p);
        if (g < gap) {
            gap = g;
            axis = i;
            sign = p < 0.0f ? -1.0f : 1.0f;
        }
    }
    normal = other.axis[axis] * sign;
    // The centre first travels to the face and then one radius beyond it. In a box of half-size 1,
    // a sphere of radius 0.5 centred at x = 0.9 has a gap of 0.1 and leaves along +x by 0.6.
    depth = s.radius() + gap;
    return true;
}

} // namespace

WorldShape WorldShape::Sphere(const glm::vec3& c, float r) {
    WorldShape s;
    s.kind = Kind::Sphere;
    s.center = c;
    s.half = glm::vec3(r);
    return s;
}

// The axes keep their defaults, which are the world axes.
WorldShape WorldShape::AlignedBox(const glm::vec3& c, const glm::vec3& half) {
    WorldShape s;
    s.kind = Kind::Box;
    s.center = c;
    s.half = half;
    return s;
}

void ShapeAabb(const WorldShape& s, glm::vec3& lo, glm::vec3& hi) {
    glm::vec3 e;
    if (s.kind == WorldShape::Kind::Sphere)
        e = glm::vec3(s.radius());
    else
        e = glm::abs(s.axis[0]) * s.half.x + glm::abs(s.axis[1]) * s.half.y + glm::abs(s.axis[2]) * s.half.z;
    lo = s.center - e;
    hi = s.center + e;
}

Bounds ShapeBounds(const WorldShape& s) {
    glm::vec3 lo, hi;
    ShapeAabb(s, lo, hi);
    return Bounds::FromMinMax(lo, hi);
}

bool ShapesOverlap(const WorldShape& a, const WorldShape& b) {
    using K = WorldShape::Kind;
    if (a.kind == K::Sphere) return b.kind == K::Sphere ? SphereSphere(a, b) : SphereBox(a, b);
    if (b.kind == K::Sphere) return SphereBox(b, a);
    return BoxBox(a, b, nullptr, nullptr);
}

// normal and depth are written only when the result is true.
bool ShapePenetration(const WorldShape& a, const WorldShape& b, glm::vec3& normal, float& depth) {
    using K = WorldShape::Kind;
    if (a.kind == K::Sphere) return SpherePenetration(a, b, normal, depth);
    if (b.kind == K::Sphere) {
        if (!SpherePenetration(b, a, normal, depth)) return false;
        normal = -normal;
        return true;
    }
    return BoxBox(a, b, &normal, &depth);
}

bool RayShape(const WorldShape& s, const glm::vec3& origin, const glm::vec3& dir, float maxDistance, float& distance,
              glm::vec3& normal) {
    if (s.kind == WorldShape::Kind::Sphere) {
        glm::vec3 oc = origin - s.center;
        float r = s.radius();
        float c = glm::dot(oc, oc) - r * r;
        if (c <= 0.0f) return false; // starts inside
        float b = glm::dot(oc, dir);
        float disc = b * b - c;
        if (b >= 0.0f || disc < 0.0f) return false;
        // The nearer root of the quadratic, with b standing for half the linear term. From 5 units
        // away, straight at a sphere of radius 1: c = 24, b = -5, disc = 1, t = 4.
        float t = -b - std::sqrt(disc);
        if (t > maxDistance) return false;
        distance = t;
        normal = glm::normalize(origin + dir * t - s.center);
        return true;
    }
    glm::vec3 rel = origin - s.center;
    float tNear = -std::numeric_limits<float>::infinity();
    float tFar = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    float enterSign = 1.0f;
    for (int i = 0; i < 3; ++i) {
        float o = glm::dot(rel, s.axis[i]);
        float d = glm::dot(dir, s.axis[i]);
        float h = s.half[i];
        // A ray parallel to this pair of faces never crosses them: it misses if it runs outside
        // them, otherwise they set no limit. This also avoids dividing by zero.
        if (std::abs(d) < 1e-12f) {
            if (std::abs(o) > h) return false;
            continue;
        }
        float t1 = (-h - o) / d;
        float t2 = (h - o) / d;
        if (t1 > t2) std::swap(t1, t2);
        // The ray is inside the box only once it has entered all the slabs, so the latest entry
        // gives the hit and its face, and the earliest exit ends it.
        if (t1 > tNear) {
            tNear = t1;
            enterAxis = i;
            // Travelling along +axis the ray enters by the negative face, so the normal opposes
            // the ray.
            enterSign = d > 0.0f ? -1.0f : 1.0f;
        }
        tFar = std::min(tFar, t2);
        if (tNear > tFar) return false;
    }
    if (enterAxis < 0 || tNear < 0.0f || tNear > maxDistance) return false; // inside, behind or too far
    distance = tNear;
    normal = s.axis[enterAxis] * enterSign;
    return true;
}

} // namespace tw
