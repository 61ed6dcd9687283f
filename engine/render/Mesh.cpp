/*
 * Recomputes the bounds lazily: MarkChanged raises the version, and the next bounds query rescans
 * the vertices once.
 */
#include "engine/render/Mesh.h"

namespace tw {

void Mesh::MarkChanged() { ++version_; }

void Mesh::UpdateBounds() const {
    // The versions start at 1 and 0, so the first query computes.
    if (boundsVersion_ == version_) return;
    boundsVersion_ = version_;
    if (vertices.empty()) {
        min_ = max_ = glm::vec3(0.0f);
        return;
    }
    min_ = max_ = vertices[0].position;
    for (const Vertex& v : vertices) {
        min_ = glm::min(min_, v.position);
        max_ = glm::max(max_, v.position);
    }
}

glm::vec3 Mesh::boundsMin() const {
    UpdateBounds();
    return min_;
}

glm::vec3 Mesh::boundsMax() const {
    UpdateBounds();
    return max_;
}

} // namespace tw
