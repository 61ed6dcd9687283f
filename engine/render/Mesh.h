#pragma once
// Mesh: triangles with a position, normal, colour and texture coordinate per vertex. Low-poly
// meshes are flat-shaded: every triangle owns its three vertices and carries its face normal.
// Meshes are shared (std::shared_ptr) between renderers; after editing the arrays call
// MarkChanged() so the GPU copy and the bounds are rebuilt.
//
//   auto mesh = std::make_shared<tw::Mesh>(tw::MeshBuilder::Box({1, 1, 1}));
//   mesh->vertices[0].color = {1, 0, 0, 1};
//   mesh->MarkChanged();
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace tw {

struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec4 color{1.0f};
    glm::vec2 uv{0.0f};
};

class Mesh {
public:
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices; // three per triangle

    size_t triangleCount() const { return indices.size() / 3; }
    // Local-space box around every vertex (recomputed after MarkChanged).
    glm::vec3 boundsMin() const;
    glm::vec3 boundsMax() const;
    // Bumped by MarkChanged; backends re-upload when it differs from their copy.
    uint64_t version() const { return version_; }
    void MarkChanged();

private:
    void UpdateBounds() const;
    uint64_t version_ = 1;
    mutable uint64_t boundsVersion_ = 0;
    mutable glm::vec3 min_{0.0f}, max_{0.0f};
};

} // namespace tw
