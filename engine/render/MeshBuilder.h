#pragma once
// MeshBuilder: flat-shaded low-poly primitives, and composition of parts into one model.
// Primitives are white, centred on the origin (y up, z forward) and wound counter-clockwise seen
// from outside. Compose a model from parts, each with its own placement and colour:
//
//   tw::MeshBuilder b;
//   b.Add(tw::MeshBuilder::Hull(3.0f, 1.2f, 0.6f), {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, palette::red);
//   b.Add(tw::MeshBuilder::Box({0.6f, 0.4f, 0.8f}), {0, 0.7f, -0.3f}, {}, {1, 1, 1}, palette::white);
//   std::shared_ptr<tw::Mesh> boat = b.BuildShared();
#include "engine/render/Mesh.h"

#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace tw {

class MeshBuilder {
public:
    // Primitives.
    static Mesh Box(glm::vec3 size);
    // Along y; radiusTop differs from radiusBottom for a tapered log or a bucket.
    static Mesh Cylinder(float radius, float height, int segments = 12);
    static Mesh Cylinder(float radiusBottom, float radiusTop, float height, int segments);
    static Mesh Cone(float radius, float height, int segments = 12); // apex up
    static Mesh Sphere(float radius, int segments = 12, int rings = 8);
    static Mesh Icosphere(float radius, int subdivisions = 1);
    // In the XZ plane, facing +y; uv runs 0..uvTiling across the plane.
    static Mesh Plane(glm::vec2 size, int xSegments = 1, int zSegments = 1, glm::vec2 uvTiling = {1.0f, 1.0f});

    // Shapes made of the general builders below.
    // A lumpy rock: an icosphere with each corner pushed in or out by up to roughness × radius.
    static Mesh Rock(float radius, uint32_t seed, float roughness = 0.3f);
    // A cut gem standing on its point, `sides` facets around y.
    static Mesh Gem(float radius, float height, int sides = 8);
    // A coin facing z with a raised rim.
    static Mesh Coin(float radius, float thickness, int segments = 16);
    // A boat hull along z (bow at +z), deck at y = height, keel at y = 0.
    static Mesh Hull(float length, float width, float height);

    // General builders. Lathe turns a profile of (radius, y) points about the y axis; the profile
    // runs from the bottom to the top, outside the axis (start and end on the axis to close it).
    static Mesh Lathe(const std::vector<glm::vec2>& profile, int segments);
    // Loft joins cross-sections (polygons in XY, counter-clockwise seen from +z, the same number of
    // points each) placed at increasing z; the end sections are capped.
    struct Section {
        float z;
        std::vector<glm::vec2> points;
    };
    static Mesh Loft(const std::vector<Section>& sections);
    // A polygon in XY (counter-clockwise) extruded `depth` along z, centred.
    static Mesh Extrude(const std::vector<glm::vec2>& polygon, float depth);

    // Composition: the part's vertices transformed and their colours multiplied by `colour`.
    MeshBuilder& Add(const Mesh& part, const glm::mat4& transform = glm::mat4(1.0f),
                     glm::vec4 colour = glm::vec4(1.0f));
    MeshBuilder& Add(const Mesh& part, glm::vec3 position, glm::vec3 eulerDegrees, glm::vec3 scale,
                     glm::vec4 colour = glm::vec4(1.0f));
    Mesh Build() const { return mesh_; }
    std::shared_ptr<Mesh> BuildShared() const { return std::make_shared<Mesh>(mesh_); }
    void Clear();

    // Colour helpers on a finished mesh: multiply every vertex colour, or fade between two colours
    // from the lowest to the highest vertex (a darker underside reads well on low-poly models).
    static void Tint(Mesh& mesh, glm::vec4 colour);
    static void VerticalGradient(Mesh& mesh, glm::vec4 bottom, glm::vec4 top);

private:
    Mesh mesh_;
};

} // namespace tw
