/*
 * Supplies the run's materials and low-poly meshes. Most getters build their object on the first
 * call and hand the same one to every caller, so a change to a shared material or mesh shows
 * wherever it is used. NewWater and NewLava instead return a fresh material each time. The Add
 * functions append scenery to a caller's MeshBuilder, which lets many parts become one mesh, and
 * AddRenderer puts a finished mesh and material on an object. Colours are given to the mesh parts,
 * so one white material can serve them all.
 */
#include "game/content/run/RunArt.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/run/CourseLayout.h"
#include "game/content/run/RunPalette.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tw::runart {
namespace {

// Copies the mesh, so tints and gradients have to be applied before this call.
std::shared_ptr<Mesh> Share(const Mesh& m) { return std::make_shared<Mesh>(m); }

// A small deterministic hash for placing decorations.
float Hash01(unsigned n) {
    // Unsigned arithmetic wraps on overflow, which the mixing relies on.
    n = (n ^ 61u) ^ (n >> 16);
    n *= 9u;
    n ^= n >> 4;
    n *= 0x27d4eb2du;
    n ^= n >> 15;
    // Keeps the low 16 bits, so the result runs from 0 to 1 with both ends possible.
    return float(n & 0xFFFFu) / 65535.0f;
}

// `at` is the foot of the trunk: the trunk is 0.9 * size high and its centre is raised by half of
// that. The seed picks the leaf colour and turns the lower cone by up to 60 degrees.
void AddTree(MeshBuilder& b, glm::vec3 at, float size, unsigned seed) {
    b.Add(MeshBuilder::Cylinder(0.18f * size, 0.9f * size, 6), at + glm::vec3(0, 0.45f * size, 0), {}, {1, 1, 1},
          palette::DarkWood);
    glm::vec4 leaf = Hash01(seed) < 0.5f ? palette::DarkGreen : palette::Green;
    b.Add(MeshBuilder::Cone(0.9f * size, 1.6f * size, 7), at + glm::vec3(0, 1.6f * size, 0),
          {0, Hash01(seed + 7) * 60, 0}, {1, 1, 1}, leaf);
    b.Add(MeshBuilder::Cone(0.7f * size, 1.3f * size, 7), at + glm::vec3(0, 2.3f * size, 0), {0, 20, 0}, {1, 1, 1},
          leaf);
}

} // namespace

const std::shared_ptr<Material>& Solid() {
    static auto m = std::make_shared<Material>("Standard", glm::vec4(1.0f));
    return m;
}

const std::shared_ptr<Material>& Glowing() {
    // The lambda finishes setting up the material before the static is initialised, so no caller
    // sees it half configured.
    static auto m = [] {
        auto mat = std::make_shared<Material>("Standard", glm::vec4(1.0f));
        mat->SetFloat(MaterialProperties::Emission, 0.35f);
        mat->SetFloat(MaterialProperties::Glossiness, 0.8f);
        return mat;
    }();
    return m;
}

const std::shared_ptr<Material>& Bubble() {
    static auto m = [] {
        // Takes only the palette's red, green and blue and sets its own alpha of 0.35, which works
        // together with the transparent flag below.
        auto mat =
            std::make_shared<Material>("Standard", glm::vec4(palette::Cyan.r, palette::Cyan.g, palette::Cyan.b, 0.35f));
        mat->transparent = true;
        mat->SetFloat(MaterialProperties::Emission, 0.5f);
        return mat;
    }();
    return m;
}

// Each caller owns its copy and can change FlowSpeed without touching other water. The flow starts
// at 0, so it has to be set before the surface runs.
std::shared_ptr<Material> NewWater() {
    auto m = std::make_shared<Material>("Water", glm::vec4(0.35f, 0.7f, 0.95f, 1.0f));
    m->texture = "Water";
    m->SetFloat(MaterialProperties::FlowSpeed, 0.0f);
    m->SetFloat(MaterialProperties::WaveHeight, kWaveHeight);
    m->SetFloat(MaterialProperties::Glossiness, 0.7f);
    return m;
}

std::shared_ptr<Material> NewLava() {
    // Lava uses the same "Water" material type with another texture, lower-level settings for its
    // waves and full emission.
    auto m = std::make_shared<Material>("Water", glm::vec4(1.0f, 0.55f, 0.2f, 1.0f));
    m->texture = "Lava";
    m->SetFloat(MaterialProperties::FlowSpeed, 0.0f);
    m->SetFloat(MaterialProperties::WaveHeight, 0.05f);
    m->SetFloat(MaterialProperties::Emission, 1.0f);
    return m;
}

const std::shared_ptr<Mesh>& CoinMesh() {
    static auto m = [] {
        Mesh coin = MeshBuilder::Coin(0.45f, 0.12f, 14);
        MeshBuilder::Tint(coin, palette::Gold);
        return Share(coin);
    }();
    return m;
}

const std::shared_ptr<Mesh>& GemMesh() {
    static auto m = [] {
        Mesh gem = MeshBuilder::Gem(0.45f, 0.9f, 6);
        MeshBuilder::VerticalGradient(gem, palette::Purple, glm::vec4(0.85f, 0.6f, 1.0f, 1.0f));
        return Share(gem);
    }();
    return m;
}

const std::shared_ptr<Mesh>& ShieldPickupMesh() {
    static auto m = [] {
        MeshBuilder b;
        std::vector<glm::vec2> badge{{-0.45f, 0.35f}, {0.45f, 0.35f}, {0.4f, -0.15f}, {0.0f, -0.5f}, {-0.4f, -0.15f}};
        b.Add(MeshBuilder::Extrude(badge, 0.16f), glm::mat4(1.0f), palette::Blue);
        // The white inset is deeper than the blue badge, 0.2 against 0.16. With equal depths their
        // faces would coincide and flicker.
        b.Add(MeshBuilder::Extrude({{-0.25f, 0.22f}, {0.25f, 0.22f}, {0.22f, -0.08f}, {0.0f, -0.3f}, {-0.22f, -0.08f}},
                                   0.2f),
              glm::mat4(1.0f), palette::White);
        return b.BuildShared();
    }();
    return m;
}

const std::shared_ptr<Mesh>& GasCanMesh() {
    static auto m = [] {
        MeshBuilder b;
        b.Add(MeshBuilder::Box({0.6f, 0.75f, 0.3f}), {0, 0, 0}, {}, {1, 1, 1}, palette::Red);
        b.Add(MeshBuilder::Cylinder(0.07f, 0.2f, 6), {0.18f, 0.45f, 0}, {0, 0, -25}, {1, 1, 1}, palette::Yellow);
        b.Add(MeshBuilder::Box({0.35f, 0.08f, 0.08f}), {-0.08f, 0.42f, 0}, {}, {1, 1, 1}, palette::DarkRed);
        return b.BuildShared();
    }();
    return m;
}

const std::shared_ptr<Mesh>& MagnetMesh() {
    static auto m = [] {
        MeshBuilder b;
        b.Add(MeshBuilder::Box({0.22f, 0.55f, 0.22f}), {-0.28f, 0.05f, 0}, {}, {1, 1, 1}, palette::Red);
        b.Add(MeshBuilder::Box({0.22f, 0.55f, 0.22f}), {0.28f, 0.05f, 0}, {}, {1, 1, 1}, palette::Red);
        // The bridge spans both legs exactly: 2 * 0.28 + 0.22 = 0.78.
        b.Add(MeshBuilder::Box({0.78f, 0.22f, 0.22f}), {0, 0.38f, 0}, {}, {1, 1, 1}, palette::Red);
        // The tips are 0.01 thicker than the legs, so steel covers red where they overlap.
        b.Add(MeshBuilder::Box({0.23f, 0.16f, 0.23f}), {-0.28f, -0.26f, 0}, {}, {1, 1, 1}, palette::Steel);
        b.Add(MeshBuilder::Box({0.23f, 0.16f, 0.23f}), {0.28f, -0.26f, 0}, {}, {1, 1, 1}, palette::Steel);
        return b.BuildShared();
    }();
    return m;
}

// The head points along +x and the tail along -x. The snout ends at 1.2 and the tail tip at -1.6,
// so both reach past the 2.2-long collider, which covers -1.1 to 1.1.
const std::shared_ptr<Mesh>& CrocodileMesh() {
    static auto m = [] {
        MeshBuilder b;
        b.Add(MeshBuilder::Box({1.3f, 0.4f, 0.7f}), {-0.1f, 0.05f, 0}, {}, {1, 1, 1}, palette::Croc);
        b.Add(MeshBuilder::Box({0.7f, 0.28f, 0.5f}), {0.85f, 0.02f, 0}, {}, {1, 1, 1}, palette::Croc);
        b.Add(MeshBuilder::Box({0.8f, 0.14f, 0.46f}), {0.75f, -0.12f, 0}, {}, {1, 1, 1}, palette::CrocBelly);
        // Turning the upright cone 90 degrees about z lays it down with its tip towards -x.
        b.Add(MeshBuilder::Cone(0.28f, 1.0f, 5), {-1.1f, 0.05f, 0}, {0, 0, 90}, {1, 1, 0.7f}, palette::Croc);
        b.Add(MeshBuilder::Sphere(0.1f, 6, 4), {0.7f, 0.24f, 0.17f}, {}, {1, 1, 1}, palette::Yellow);
        b.Add(MeshBuilder::Sphere(0.1f, 6, 4), {0.7f, 0.24f, -0.17f}, {}, {1, 1, 1}, palette::Yellow);
        for (int i = 0; i < 4; ++i)
            b.Add(MeshBuilder::Cone(0.08f, 0.18f, 4), {-0.55f + 0.3f * float(i), 0.3f, 0}, {}, {1, 1, 1},
                  palette::DarkGreen);
        return b.BuildShared();
    }();
    return m;
}

const std::shared_ptr<Mesh>& BubbleMesh() {
    // Has radius 1, so an object's scale is the bubble's radius.
    static auto m = Share(MeshBuilder::Icosphere(1.0f, 2));
    return m;
}

// The surface reaches under the banks and no further: the land beyond them is the banks' own.
const std::shared_ptr<Mesh>& WaterMesh() {
    static auto m = [] {
        const float width = 2.0f * (course::kRiverHalfWidth + kWaterUnderBank);
        // The texture repeats once per 10 units both ways (330 / 10 = 33), which keeps it
        // unstretched. Change the length and the 33 together.
        return Share(MeshBuilder::Plane({width, 330.0f}, 10, 80, {width / 10.0f, 33.0f}));
    }();
    return m;
}

// A grassy bank along one side of a segment: earth face towards the river, trees and boulders,
// and the land behind it out past the edge of the view, with trees thinning out into the distance.
const std::shared_ptr<Mesh>& BankMesh(bool left, int variant) {
    static std::array<std::shared_ptr<Mesh>, 6> cache;
    // Slots 0 to 2 are left banks and 3 to 5 right ones, so the right bank's variant 1 is slot 4.
    // Clamping keeps any variant inside the array.
    size_t slot = size_t(left ? 0 : 3) + size_t(std::clamp(variant, 0, 2));
    if (cache[slot]) return cache[slot];
    using namespace course;
    MeshBuilder b;
    float side = left ? -1.0f : 1.0f;
    const float landWidth = kBankWidth + kLandBeyondBank;
    float cx = side * (kRiverHalfWidth + landWidth * 0.5f);
    // The mesh runs from z = 0 to kSegmentLength, so its origin is the segment's near end. The
    // earth's top is at 0.7 and the grass fills 0.7 to 0.9, which is why trees stand at
    // kBankHeight - 0.1.
    b.Add(MeshBuilder::Box({landWidth, kBankHeight, kSegmentLength}),
          {cx, kBankHeight * 0.5f - 0.3f, kSegmentLength * 0.5f}, {}, {1, 1, 1}, palette::Earth);
    b.Add(MeshBuilder::Box({landWidth, 0.2f, kSegmentLength}), {cx, kBankHeight - 0.2f, kSegmentLength * 0.5f}, {},
          {1, 1, 1}, palette::Grass);
    // The sand covers |x| from 6.8 to 7.6, hiding the seam between water and earth.
    b.Add(MeshBuilder::Box({0.8f, 0.3f, kSegmentLength}),
          {side * (kRiverHalfWidth + 0.2f), -0.1f, kSegmentLength * 0.5f}, {}, {1, 1, 1}, palette::Sand);
    // Each slot has its own seed, so the six banks differ but are the same on every run. The
    // offsets below, such as 31 and 57, exceed the loop counts so that position and size use
    // different draws.
    unsigned seed = unsigned(slot) * 101u + 17u;
    for (int i = 0; i < 7; ++i) {
        // Each tree stays within the middle 60% of its own seventh of the segment, so neighbours
        // are at least 0.4 * 48 / 7, about 2.7 units, apart along z, across segment seams too.
        float z = (float(i) + 0.2f + 0.6f * Hash01(seed + unsigned(i))) * kSegmentLength / 7.0f;
        float x = side * (kRiverHalfWidth + 2.0f + 5.5f * Hash01(seed + 31u + unsigned(i)));
        AddTree(b, {x, kBankHeight - 0.1f, z}, 0.9f + 0.6f * Hash01(seed + 57u + unsigned(i)), seed + unsigned(i));
    }
    for (int i = 0; i < 8; ++i) {
        float z = (float(i) + Hash01(seed + 131u + unsigned(i))) * kSegmentLength / 8.0f;
        // The product of two draws leans towards small values, so trees crowd near the river and
        // thin out: two draws of 0.5 give 10 + 45 * 0.25 = 21.25, not the halfway 32.5.
        float out = 10.0f + 45.0f * Hash01(seed + 151u + unsigned(i)) * Hash01(seed + 171u + unsigned(i));
        AddTree(b, {side * (kRiverHalfWidth + out), kBankHeight - 0.1f, z},
                1.1f + 0.8f * Hash01(seed + 191u + unsigned(i)), seed + 300u + unsigned(i));
    }
    for (int i = 0; i < 4; ++i) {
        float z = (float(i) + Hash01(seed + 77u + unsigned(i))) * kSegmentLength / 4.0f;
        // Boulders sit half a unit behind the bank line, so the larger ones poke into the water's
        // edge.
        AddRock(b, {side * (kRiverHalfWidth + 0.5f), 0.1f, z}, 0.6f + 0.4f * Hash01(seed + 91u + unsigned(i)),
                seed + 200u + unsigned(i));
    }
    cache[slot] = b.BuildShared();
    return cache[slot];
}

void AddRock(MeshBuilder& b, glm::vec3 at, float radius, unsigned seed) {
    Mesh rock = MeshBuilder::Rock(radius, seed, 0.3f);
    MeshBuilder::VerticalGradient(rock, palette::DarkStone, palette::Stone);
    // Squashed to 85% of its height and turned by the seed in degrees, so rocks with different
    // seeds also face different ways.
    b.Add(rock, at, {0, float(seed % 360u), 0}, {1, 0.85f, 1});
}

void AddLog(MeshBuilder& b, float x0, float x1, float z) {
    float len = x1 - x0;
    // The cylinder stands upright by default; 90 degrees about z lays it across the river. Its
    // radius of 0.4 matches the 0.8 depth of the log's collider.
    b.Add(MeshBuilder::Cylinder(0.4f, len, 8), {(x0 + x1) * 0.5f, 0.1f, z}, {0, 0, 90}, {1, 1, 1}, palette::Wood);
    // Branch stubs start 0.8 in from the left end and stop 0.6 short of the right. A log from -7.2
    // to -0.6 gets four, at -6.4, -4.7, -3.0 and -1.3.
    for (float x = x0 + 0.8f; x < x1 - 0.6f; x += 1.7f)
        b.Add(MeshBuilder::Cylinder(0.08f, 0.5f, 5), {x, 0.45f, z}, {20, 0, 0}, {1, 1, 1}, palette::DarkWood);
}

void AddBuoy(MeshBuilder& b, glm::vec3 at, glm::vec4 colour) {
    // The widest radius, 0.42, equals the buoy's hit radius. The three parts overlap by about 0.01
    // in height, so no gap shows between them.
    b.Add(MeshBuilder::Cylinder(0.42f, 0.32f, 0.6f, 8), at + glm::vec3(0, 0.1f, 0), {}, {1, 1, 1}, colour);
    b.Add(MeshBuilder::Cylinder(0.33f, 0.25f, 0.22f, 8), at + glm::vec3(0, 0.5f, 0), {}, {1, 1, 1}, palette::White);
    b.Add(MeshBuilder::Cone(0.2f, 0.4f, 8), at + glm::vec3(0, 0.8f, 0), {}, {1, 1, 1}, colour);
}

void AddBarrier(MeshBuilder& b, float x0, float x1, float z) {
    float len = x1 - x0;
    b.Add(MeshBuilder::Box({len, 0.7f, 0.4f}), {(x0 + x1) * 0.5f, 0.2f, z}, {}, {1, 1, 1}, palette::Wood);
    // One stripe per full 1.2 units, and at least one, which also keeps the division below valid.
    // A 2.5 long barrier gets two, centred 0.625 and 1.875 from its left end.
    int stripes = std::max(1, int(len / 1.2f));
    for (int i = 0; i < stripes; ++i) {
        float x = x0 + (float(i) + 0.5f) * len / float(stripes);
        // Slightly deeper than the plank, 0.44 against 0.4, so the paint shows on both faces.
        b.Add(MeshBuilder::Box({0.5f, 0.5f, 0.44f}), {x, 0.25f, z}, {}, {1, 1, 1},
              i % 2 ? palette::White : palette::Red);
    }
    // The posts stand centred on the ends and stick out by their radius of 0.18, the same as the
    // collider's overhang.
    b.Add(MeshBuilder::Cylinder(0.18f, 1.4f, 6), {x0, 0.4f, z}, {}, {1, 1, 1}, palette::DarkWood);
    b.Add(MeshBuilder::Cylinder(0.18f, 1.4f, 6), {x1, 0.4f, z}, {}, {1, 1, 1}, palette::DarkWood);
}

// Adds a new renderer on every call, so use it once per object. The mesh and material are shared,
// not copied, and the returned renderer can be adjusted further.
MeshRenderer& AddRenderer(GameObject& go, const std::shared_ptr<Mesh>& mesh,
                          const std::shared_ptr<Material>& material) {
    auto& r = go.AddComponent<MeshRenderer>();
    r.mesh = mesh;
    r.material = material;
    return r;
}

} // namespace tw::runart
