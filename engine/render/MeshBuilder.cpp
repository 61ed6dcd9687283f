/*
 * Generates flat-shaded meshes from a few parameters and merges them into larger ones. Round
 * shapes hand a profile to Lathe, hulls and prisms hand cross-sections to Loft, and Icosphere and
 * Rock share a subdivided icosahedron; Box and Plane lay their quads directly. All of these end in
 * AddTriangle, which takes the normal from the corner order, so corners must run counter-clockwise
 * seen from outside. Add then copies finished parts, transformed and coloured, into the builder's
 * own mesh.
 */
#include "engine/render/MeshBuilder.h"

#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <map>

namespace tw {
namespace {

constexpr float kPi = 3.14159265358979f;

// Appends one flat-shaded triangle; degenerate triangles (the tip of a cone) are dropped.
void AddTriangle(Mesh& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec2 ua, glm::vec2 ub, glm::vec2 uc) {
    glm::vec3 n = glm::cross(b - a, c - a);
    float len = glm::length(n);
    // len is twice the triangle's area. Stopping here also avoids a division by zero, which would
    // put NaN into the normals.
    if (len < 1e-10f) return;
    n /= len;
    auto base = uint32_t(m.vertices.size());
    m.vertices.push_back({a, n, glm::vec4(1.0f), ua});
    m.vertices.push_back({b, n, glm::vec4(1.0f), ub});
    m.vertices.push_back({c, n, glm::vec4(1.0f), uc});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
}

// Splits along the a-c diagonal. When two neighbouring corners coincide, one half has no area and
// is dropped while the other remains, which is how Lathe closes its shapes on the axis.
void AddQuad(Mesh& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec2 ua, glm::vec2 ub, glm::vec2 uc,
             glm::vec2 ud) {
    AddTriangle(m, a, b, c, ua, ub, uc);
    AddTriangle(m, a, c, d, ua, uc, ud);
}

// Advances x and returns a scrambled 64-bit value, so the same starting state gives the same
// sequence on every run.
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// Corners and faces of a subdivided icosahedron on the unit sphere.
void IcosphereCorners(int subdivisions, std::vector<glm::vec3>& corners, std::vector<glm::uvec3>& faces) {
    // The golden ratio makes all edges of the icosahedron equally long.
    const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
    corners = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
               {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
    for (auto& c : corners) c = glm::normalize(c);
    faces = {{0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
             {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
             {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
    // Each pass splits a face into four: 20 faces become 80, then 320. New corners are pushed out
    // to the unit sphere.
    for (int s = 0; s < subdivisions; ++s) {
        std::map<std::pair<uint32_t, uint32_t>, uint32_t> midpoints;
        auto mid = [&](uint32_t a, uint32_t b) {
            // Two faces walk their common edge in opposite directions. Ordering the pair gives
            // both the same key and so the same corner, which lets Rock move a corner without
            // opening a crack.
            auto key = std::minmax(a, b);
            auto it = midpoints.find(key);
            if (it != midpoints.end()) return it->second;
            corners.push_back(glm::normalize(corners[a] + corners[b]));
            auto i = uint32_t(corners.size() - 1);
            midpoints.emplace(key, i);
            return i;
        };
        std::vector<glm::uvec3> next;
        next.reserve(faces.size() * 4);
        for (auto f : faces) {
            uint32_t ab = mid(f.x, f.y), bc = mid(f.y, f.z), ca = mid(f.z, f.x);
            // The three corner triangles and the middle one keep the parent's corner order, so
            // their normals still point outwards.
            next.insert(next.end(), {{f.x, ab, ca}, {f.y, bc, ab}, {f.z, ca, bc}, {ab, bc, ca}});
        }
        faces = std::move(next);
    }
}

Mesh FromCorners(const std::vector<glm::vec3>& corners, const std::vector<glm::uvec3>& faces) {
    Mesh m;
    for (auto f : faces) {
        glm::vec3 a = corners[f.x], b = corners[f.y], c = corners[f.z];
        // Wraps the texture by direction from the centre: +x gives u 0.5, +z gives 0.75, and v
        // runs from 0 at the bottom to 1 at the top. The clamp keeps rounding from handing asin a
        // value beyond 1, which would give NaN.
        auto uv = [](glm::vec3 p) {
            glm::vec3 n = glm::normalize(p);
            return glm::vec2(0.5f + std::atan2(n.z, n.x) / (2 * kPi),
                             0.5f + std::asin(glm::clamp(n.y, -1.0f, 1.0f)) / kPi);
        };
        AddTriangle(m, a, b, c, uv(a), uv(b), uv(c));
    }
    return m;
}

} // namespace

Mesh MeshBuilder::Box(glm::vec3 size) {
    Mesh m;
    glm::vec3 h = size * 0.5f;
    glm::vec3 p[8] = {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z},
                      {-h.x, -h.y, h.z},  {h.x, -h.y, h.z},  {h.x, h.y, h.z},  {-h.x, h.y, h.z}};
    glm::vec2 u0{0, 0}, u1{1, 0}, u2{1, 1}, u3{0, 1};
    // Each face starts at its own corner and runs counter-clockwise seen from outside; the box
    // ends up with 36 vertices, as no corner is shared between triangles.
    AddQuad(m, p[4], p[5], p[6], p[7], u0, u1, u2, u3); // +z
    AddQuad(m, p[1], p[0], p[3], p[2], u0, u1, u2, u3); // -z
    AddQuad(m, p[5], p[1], p[2], p[6], u0, u1, u2, u3); // +x
    AddQuad(m, p[0], p[4], p[7], p[3], u0, u1, u2, u3); // -x
    AddQuad(m, p[7], p[6], p[2], p[3], u0, u1, u2, u3); // +y
    AddQuad(m, p[0], p[1], p[5], p[4], u0, u1, u2, u3); // -y
    return m;
}

Mesh MeshBuilder::Cylinder(float radius, float height, int segments) {
    return Cylinder(radius, radius, height, segments);
}

Mesh MeshBuilder::Cylinder(float radiusBottom, float radiusTop, float height, int segments) {
    float h = height * 0.5f;
    // Starting and ending the profile on the axis makes Lathe produce the two caps as well. With 8
    // segments that is 8 triangles for each cap and 16 for the side.
    return Lathe({{0, -h}, {radiusBottom, -h}, {radiusTop, h}, {0, h}}, segments);
}

Mesh MeshBuilder::Cone(float radius, float height, int segments) {
    float h = height * 0.5f;
    return Lathe({{0, -h}, {radius, -h}, {0, h}}, segments);
}

Mesh MeshBuilder::Sphere(float radius, int segments, int rings) {
    rings = std::max(rings, 2);
    std::vector<glm::vec2> profile;
    for (int i = 0; i <= rings; ++i) {
        float phi = -kPi / 2 + kPi * float(i) / float(rings);
        profile.push_back({radius * std::cos(phi), radius * std::sin(phi)});
    }
    // The cosine of a rounded quarter turn is not exactly 0, and the remainder could leave sliver
    // triangles at the poles.
    profile.front().x = profile.back().x = 0.0f;
    return Lathe(profile, segments);
}

Mesh MeshBuilder::Icosphere(float radius, int subdivisions) {
    std::vector<glm::vec3> corners;
    std::vector<glm::uvec3> faces;
    // Four passes already give 5120 triangles with 15360 vertices, hence the upper limit.
    IcosphereCorners(std::clamp(subdivisions, 0, 4), corners, faces);
    for (auto& c : corners) c *= radius;
    return FromCorners(corners, faces);
}

Mesh MeshBuilder::Plane(glm::vec2 size, int xSegments, int zSegments, glm::vec2 uvTiling) {
    Mesh m;
    xSegments = std::max(xSegments, 1);
    zSegments = std::max(zSegments, 1);
    // Gives the position and texture coordinate of grid point (i, j), with the plane centred on
    // the origin. uvTiling counts repeats over the whole plane, not per cell.
    auto at = [&](int i, int j) {
        float fx = float(i) / float(xSegments), fz = float(j) / float(zSegments);
        return std::pair{glm::vec3((fx - 0.5f) * size.x, 0.0f, (fz - 0.5f) * size.y), glm::vec2(fx, fz) * uvTiling};
    };
    for (int j = 0; j < zSegments; ++j)
        for (int i = 0; i < xSegments; ++i) {
            // Going along z before x makes the normal point to +y.
            auto [a, ua] = at(i, j);
            auto [b, ub] = at(i, j + 1);
            auto [c, uc] = at(i + 1, j + 1);
            auto [d, ud] = at(i + 1, j);
            AddQuad(m, a, b, c, d, ua, ub, uc, ud);
        }
    return m;
}

Mesh MeshBuilder::Rock(float radius, uint32_t seed, float roughness) {
    std::vector<glm::vec3> corners;
    std::vector<glm::uvec3> faces;
    IcosphereCorners(1, corners, faces);
    uint64_t state = seed * 0x2545F4914F6CDD1DULL + 1;
    for (auto& c : corners) {
        // The top 24 bits fit a float exactly, so r stays below 1. With roughness 0.3 a corner
        // lands between 0.7 and 1.3 times the radius; a roughness below 1 keeps it on its own side
        // of the centre.
        float r = float(SplitMix(state) >> 40) / float(1 << 24); // 0..1
        c *= radius * (1.0f + roughness * (2.0f * r - 1.0f));
        c.y = std::max(c.y, -radius * 0.55f); // rocks sit in the water: a flattened underside
    }
    return FromCorners(corners, faces);
}

Mesh MeshBuilder::Gem(float radius, float height, int sides) {
    float h = height;
    // From a point at the bottom the profile widens to the full radius a little above the middle,
    // then narrows to a flat top. At height 2 the widest ring lies at y 0.2.
    return Lathe({{0, -h * 0.5f}, {radius, h * 0.1f}, {radius * 0.62f, h * 0.5f}, {0, h * 0.5f}}, std::max(sides, 3));
}

Mesh MeshBuilder::Coin(float radius, float thickness, int segments) {
    float t = thickness * 0.5f, face = thickness * 0.3f;
    // The profile runs from the underside's centre round the rim to the top's centre. Inside 0.72
    // of the radius the faces lie 0.2 of the thickness below the raised rim.
    Mesh m = Lathe({{0, -face},
                    {radius * 0.72f, -face},
                    {radius * 0.8f, -t},
                    {radius, -t},
                    {radius, t},
                    {radius * 0.8f, t},
                    {radius * 0.72f, face},
                    {0, face}},
                   segments);
    // Lathe turns around y; the quarter turn about x lays that axis along z, so the coin's faces
    // look along z.
    return MeshBuilder().Add(m, glm::rotate(glm::mat4(1.0f), kPi / 2, glm::vec3(1, 0, 0))).Build();
}

Mesh MeshBuilder::Hull(float length, float width, float height) {
    // One cross-section at z: a narrow bottom edge at y 0 and a wider deck edge, listed
    // counter-clockwise seen from +z as Loft needs.
    auto section = [&](float z, float widthScale, float keelScale, float deck) {
        float w = width * 0.5f * widthScale, k = width * 0.5f * keelScale;
        return Section{z, {{-k, 0.0f}, {k, 0.0f}, {w, deck}, {-w, deck}}};
    };
    float l = length * 0.5f;
    // Sections run from the flat stern at -z to the bow at +z; for length 4 they sit at -2, -0.8,
    // 0.6, 1.44 and 2. The bow repeats its two points because Loft wants equal counts, and its cap
    // has no area and vanishes.
    return Loft({section(-l, 0.86f, 0.5f, height), section(-l * 0.4f, 1.0f, 0.42f, height),
                 section(l * 0.3f, 0.92f, 0.3f, height * 1.04f), section(l * 0.72f, 0.55f, 0.1f, height * 1.1f),
                 Section{l, {{0, height * 0.45f}, {0, height * 0.45f}, {0, height * 1.18f}, {0, height * 1.18f}}}});
}

// Turns a profile of (radius, y) points around the y axis. The profile must go from the bottom
// outwards and up for normals to face out. Fewer than two points give an empty mesh.
Mesh MeshBuilder::Lathe(const std::vector<glm::vec2>& profile, int segments) {
    Mesh m;
    segments = std::max(segments, 3);
    auto n = int(profile.size());
    auto at = [&](int i, int j) {
        float a = 2 * kPi * float(j) / float(segments);
        return glm::vec3(profile[size_t(i)].x * std::cos(a), profile[size_t(i)].y, profile[size_t(i)].x * std::sin(a));
    };
    for (int i = 0; i + 1 < n; ++i)
        for (int j = 0; j < segments; ++j) {
            glm::vec2 ua{float(j) / float(segments), float(i) / float(n - 1)};
            // The last segment ends at u 1 instead of returning to 0, so the texture does not run
            // backwards across the seam.
            glm::vec2 uc{float(j + 1) / float(segments), float(i + 1) / float(n - 1)};
            AddQuad(m, at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1), ua, {ua.x, uc.y}, uc, {uc.x, ua.y});
        }
    return m;
}

// Joins consecutive cross-sections with quads and closes both ends. Sections must come in rising z
// with points counter-clockwise seen from +z, or the surface faces inwards. Fewer than two
// sections, unequal point counts or fewer than three points give an empty mesh.
Mesh MeshBuilder::Loft(const std::vector<Section>& sections) {
    Mesh m;
    if (sections.size() < 2) return m;
    size_t n = sections[0].points.size();
    for (const auto& s : sections)
        if (s.points.size() != n || n < 3) return m;
    auto at = [&](size_t k, size_t i) {
        // The modulo joins the last point back to the first, closing the outline.
        const auto& p = sections[k].points[i % n];
        return glm::vec3(p.x, p.y, sections[k].z);
    };
    float zSpan = sections.back().z - sections.front().z;
    for (size_t k = 0; k + 1 < sections.size(); ++k)
        for (size_t i = 0; i < n; ++i) {
            // v follows distance along z rather than section number: sections at z 0, 1 and 4 get
            // 0, 0.25 and 1.
            float v0 = (sections[k].z - sections.front().z) / zSpan,
                  v1 = (sections[k + 1].z - sections.front().z) / zSpan;
            float u0 = float(i) / float(n), u1 = float(i + 1) / float(n);
            AddQuad(m, at(k, i), at(k, i + 1), at(k + 1, i + 1), at(k + 1, i), {u0, v0}, {u1, v0}, {u1, v1}, {u0, v1});
        }
    auto capUv = [](glm::vec3 p) { return glm::vec2(p.x, p.y); };
    size_t last = sections.size() - 1;
    // Each cap is a fan of n - 2 triangles from point 0, which fills convex outlines. The first
    // cap reverses the order so that it faces -z.
    for (size_t i = 1; i + 1 < n; ++i) {
        AddTriangle(m, at(0, 0), at(0, i + 1), at(0, i), capUv(at(0, 0)), capUv(at(0, i + 1)), capUv(at(0, i)));
        AddTriangle(m, at(last, 0), at(last, i), at(last, i + 1), capUv(at(last, 0)), capUv(at(last, i)),
                    capUv(at(last, i + 1)));
    }
    return m;
}

Mesh MeshBuilder::Extrude(const std::vector<glm::vec2>& polygon, float depth) {
    return Loft({{-depth * 0.5f, polygon}, {depth * 0.5f, polygon}});
}

MeshBuilder& MeshBuilder::Add(const Mesh& part, const glm::mat4& transform, glm::vec4 colour) {
    // Under uneven scaling, transforming a normal like a position would tilt it off its surface;
    // the inverse transpose keeps it perpendicular.
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
    // Taken before the copy, because the part's indices count from 0: after a 36-vertex box, the
    // next part's index 2 becomes 38.
    auto base = uint32_t(mesh_.vertices.size());
    mesh_.vertices.reserve(mesh_.vertices.size() + part.vertices.size());
    for (const Vertex& v : part.vertices) {
        Vertex out = v;
        out.position = glm::vec3(transform * glm::vec4(v.position, 1.0f));
        glm::vec3 n = normalMatrix * v.normal;
        float len = glm::length(n);
        // A length that is zero or NaN fails this test, and the part's own normal is kept.
        out.normal = len > 0.0f ? n / len : v.normal;
        out.color = v.color * colour;
        mesh_.vertices.push_back(out);
    }
    for (size_t i = 0; i + 2 < part.indices.size(); i += 3) {
        uint32_t a = part.indices[i], b = part.indices[i + 1], c = part.indices[i + 2];
        // Mirroring, such as a scale of -1 on one axis, reverses the corner order; swapping two
        // corners restores it. Mirroring on two axes is a rotation and needs no swap.
        if (mirrored) std::swap(b, c);
        mesh_.indices.insert(mesh_.indices.end(), {base + a, base + b, base + c});
    }
    mesh_.MarkChanged();
    return *this;
}

MeshBuilder& MeshBuilder::Add(const Mesh& part, glm::vec3 position, glm::vec3 eulerDegrees, glm::vec3 scale,
                              glm::vec4 colour) {
    // Scale applies first, then rotation, then the move: with scale 2, no rotation and position x
    // 5, a point at x 1 lands at 7.
    glm::mat4 t = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(EulerToQuat(eulerDegrees)) *
                  glm::scale(glm::mat4(1.0f), scale);
    return Add(part, t, colour);
}

void MeshBuilder::Clear() { mesh_ = Mesh(); }

void MeshBuilder::Tint(Mesh& mesh, glm::vec4 colour) {
    // Multiplies into the existing colours, so tints add up: 0.5 applied twice leaves 0.25.
    for (auto& v : mesh.vertices) v.color *= colour;
    mesh.MarkChanged();
}

void MeshBuilder::VerticalGradient(Mesh& mesh, glm::vec4 bottom, glm::vec4 top) {
    float lo = mesh.boundsMin().y, hi = mesh.boundsMax().y;
    // A flat mesh has no height to divide by; with a span of 1 its vertices get the bottom colour.
    // From y -1 to 3, a vertex at 0 takes a quarter of the way to top.
    float span = hi - lo > 1e-6f ? hi - lo : 1.0f;
    for (auto& v : mesh.vertices) v.color *= glm::mix(bottom, top, (v.position.y - lo) / span);
    mesh.MarkChanged();
}

} // namespace tw
