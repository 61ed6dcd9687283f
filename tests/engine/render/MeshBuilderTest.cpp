/*
 * Generates meshes and checks their geometry by rules that hold for any shape, so that few exact
 * vertices need spelling out. Two helpers carry most of the work: one compares stored normals with
 * the winding, the other checks that faces look away from the middle. The second reads the stored
 * normals, so it means something only once the first has passed. The remaining tests cover tiling,
 * composition, seeds and the refresh of bounds after edits.
 */
#include "engine/render/MeshBuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

namespace tw {
namespace {

// Every triangle: indices in range, stored normal of unit length and agreeing with the winding.
void ExpectWellFormed(const Mesh& m, const std::string& what) {
    // A failed ASSERT leaves only this helper; the calling test carries on with its next check.
    ASSERT_FALSE(m.indices.empty()) << what;
    ASSERT_EQ(m.indices.size() % 3, 0u) << what;
    for (size_t i = 0; i < m.indices.size(); i += 3) {
        for (int k = 0; k < 3; ++k) ASSERT_LT(m.indices[i + size_t(k)], m.vertices.size()) << what;
        const Vertex& a = m.vertices[m.indices[i]];
        const Vertex& b = m.vertices[m.indices[i + 1]];
        const Vertex& c = m.vertices[m.indices[i + 2]];
        // The cross product gives the side from which the corners run counter-clockwise. A
        // triangle without area yields NaN here, which fails the comparison below, so degenerate
        // faces are caught too.
        glm::vec3 wound = glm::normalize(glm::cross(b.position - a.position, c.position - a.position));
        for (const Vertex* v : {&a, &b, &c}) {
            EXPECT_NEAR(glm::length(v->normal), 1.0f, 1e-4f) << what;
            // All three corners must match the face's own normal, so smooth shading would fail as
            // well.
            EXPECT_GT(glm::dot(v->normal, wound), 0.999f) << what << ": normal disagrees with winding at " << i / 3;
        }
    }
}

// For shapes that are convex around their centre: every face looks away from it.
void ExpectOutward(const Mesh& m, const std::string& what) {
    // The middle of the bounding box serves as the centre, so the mesh's bounds must be up to date
    // before this is called.
    glm::vec3 centre = (m.boundsMin() + m.boundsMax()) * 0.5f;
    for (size_t i = 0; i < m.indices.size(); i += 3) {
        const Vertex& a = m.vertices[m.indices[i]];
        glm::vec3 mid =
            (a.position + m.vertices[m.indices[i + 1]].position + m.vertices[m.indices[i + 2]].position) / 3.0f;
        EXPECT_GT(glm::dot(a.normal, mid - centre), 0.0f) << what << ": face " << i / 3 << " faces inwards";
    }
}

TEST(MeshBuilderTest, PrimitivesAreClosedFlatShadedAndFaceOutwards) {
    struct Case {
        std::string name;
        std::function<Mesh()> build;
        glm::vec3 size; // expected bounding box
    };
    const Case cases[] = {
        {"box",
         [] {
             return MeshBuilder::Box({2, 1, 3});
         },
         {2, 1, 3}},
        {"cylinder", [] { return MeshBuilder::Cylinder(0.5f, 2.0f, 8); }, {1, 2, 1}},
        {"tapered", [] { return MeshBuilder::Cylinder(0.5f, 0.25f, 1.0f, 7); }, {1, 1, 1}},
        {"cone", [] { return MeshBuilder::Cone(1.0f, 2.0f, 8); }, {2, 2, 2}},
        {"sphere", [] { return MeshBuilder::Sphere(1.0f, 12, 6); }, {2, 2, 2}},
        {"icosphere", [] { return MeshBuilder::Icosphere(1.0f, 1); }, {2, 2, 2}},
        {"gem", [] { return MeshBuilder::Gem(0.5f, 1.0f, 8); }, {1, 1, 1}},
        {"hull", [] { return MeshBuilder::Hull(3.0f, 1.2f, 0.6f); }, {1.2f, 0.708f, 3.0f}},
    };
    for (const auto& c : cases) {
        Mesh m = c.build();
        ExpectWellFormed(m, c.name);
        ExpectOutward(m, c.name);
        glm::vec3 size = m.boundsMax() - m.boundsMin();
        // The tolerance allows for flat sides: a regular seven-sided ring of radius 0.5 with a
        // corner on an axis spans only about 0.95 along it, not 1.
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(size[k], c.size[k], 0.06f) << c.name << " axis " << k;
    }
    // The rock and the coin are not convex, but still well formed.
    ExpectWellFormed(MeshBuilder::Rock(1.0f, 7), "rock");
    ExpectWellFormed(MeshBuilder::Coin(0.5f, 0.1f), "coin");
    ExpectWellFormed(MeshBuilder::Extrude({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 2.0f), "extrusion");
}

TEST(MeshBuilderTest, PlaneFacesUpWithTiledUvs) {
    Mesh m = MeshBuilder::Plane({4, 10}, 2, 5, {2, 5});
    ExpectWellFormed(m, "plane");
    // Two by five cells with two triangles each make 20.
    EXPECT_EQ(m.triangleCount(), size_t(2 * 5 * 2));
    glm::vec2 maxUv{0};
    for (const Vertex& v : m.vertices) {
        EXPECT_GT(v.normal.y, 0.999f);
        maxUv = glm::max(maxUv, v.uv);
    }
    // The coordinates run up to the tiling counts instead of stopping at 1, so a repeating texture
    // shows twice across and five times along.
    EXPECT_FLOAT_EQ(maxUv.x, 2.0f);
    EXPECT_FLOAT_EQ(maxUv.y, 5.0f);
}

TEST(MeshBuilderTest, CompositionPlacesTintsAndKeepsMirroredPartsFacingOut) {
    Mesh part = MeshBuilder::Box({1, 1, 1});
    MeshBuilder b;
    b.Add(part, {5, 0, 0}, {0, 90, 0}, {1, 1, 1}, {1, 0, 0, 1});
    // A scale of -1 on one axis reverses the winding of each triangle, so Add has to turn the
    // indices round again for the normals to agree.
    b.Add(part, glm::scale(glm::mat4(1.0f), glm::vec3(-1, 1, 1)), {0, 0, 1, 0.5f}); // mirrored
    Mesh m = b.Build();
    ExpectWellFormed(m, "composed");
    // The split further down cuts at the size of one part, so a wrong count must end the test
    // here.
    ASSERT_EQ(m.vertices.size(), part.vertices.size() * 2);
    // A quarter turn leaves a unit cube's extent unchanged, so the first box, centred at x = 5,
    // ends at 5.5.
    EXPECT_NEAR(m.boundsMax().x, 5.5f, 1e-5f);
    EXPECT_EQ(m.vertices.front().color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(m.vertices.back().color, glm::vec4(0, 0, 1, 0.5f));
    // The mirrored box keeps its faces pointing away from its own centre.
    Mesh mirrored;
    // Parts are stored in the order they were added. The second part's indices are shifted by the
    // first part's vertex count, which is subtracted to make the copy stand alone.
    mirrored.vertices.assign(m.vertices.begin() + long(part.vertices.size()), m.vertices.end());
    for (uint32_t i = 0; i < part.indices.size(); ++i)
        mirrored.indices.push_back(m.indices[part.indices.size() + i] - uint32_t(part.vertices.size()));
    // The vertices were written directly, so the bounds that ExpectOutward reads have to be
    // refreshed first.
    mirrored.MarkChanged();
    ExpectOutward(mirrored, "mirrored");
}

TEST(MeshBuilderTest, RocksRepeatForASeedAndDifferBetweenSeeds) {
    Mesh a = MeshBuilder::Rock(1.0f, 3), b = MeshBuilder::Rock(1.0f, 3), c = MeshBuilder::Rock(1.0f, 4);
    ASSERT_EQ(a.vertices.size(), b.vertices.size());
    bool same = true, differ = false;
    for (size_t i = 0; i < a.vertices.size(); ++i) {
        // Equality is exact: one seed must give the same positions to the last bit. "same" needs
        // every vertex to match, while "differ" needs just one that does not.
        same = same && a.vertices[i].position == b.vertices[i].position;
        differ = differ || a.vertices[i].position != c.vertices[i].position;
    }
    EXPECT_TRUE(same);
    EXPECT_TRUE(differ);
}

TEST(MeshBuilderTest, BoundsFollowEditsAfterMarkChanged) {
    Mesh m = MeshBuilder::Box({1, 1, 1});
    uint64_t v = m.version();
    // Reading the bounds before the edit matters: a box remembered from this call would still give
    // 0.5 afterwards, not 2.5.
    EXPECT_FLOAT_EQ(m.boundsMax().y, 0.5f);
    for (auto& vert : m.vertices) vert.position.y += 2.0f;
    m.MarkChanged();
    EXPECT_GT(m.version(), v);
    EXPECT_FLOAT_EQ(m.boundsMax().y, 2.5f);
    MeshBuilder::VerticalGradient(m, {0, 0, 0, 1}, {1, 1, 1, 1});
    // The box now spans y from 1.5 to 2.5, so a gradient from black at the bottom to white at the
    // top gives red = y - 1.5, 0 at the lowest corners and 1 at the highest.
    for (const auto& vert : m.vertices) EXPECT_FLOAT_EQ(vert.color.r, vert.position.y - 1.5f);
}

} // namespace
} // namespace tw
