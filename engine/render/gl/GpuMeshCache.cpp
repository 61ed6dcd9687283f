/*
 * Keeps a vertex array with its two buffers for each mesh asked for, keyed by the mesh's address.
 * Get uploads when the stored owner or version differs from the mesh; Sweep and the destructor
 * give the GL objects back. The weak owner keeps no mesh alive, so a dead mesh's copy stays until
 * Sweep runs.
 */
#include "engine/render/gl/GpuMeshCache.h"

#include <cstddef>

namespace tw {

GpuMeshCache::~GpuMeshCache() {
    for (auto& [m, g] : meshes_) Free(g);
}

void GpuMeshCache::Free(GpuMesh& g) {
    if (g.ibo) glDeleteBuffers(1, &g.ibo);
    if (g.vbo) glDeleteBuffers(1, &g.vbo);
    if (g.vao) glDeleteVertexArrays(1, &g.vao);
    // Zeroed ids keep the objects from being deleted twice.
    g = GpuMesh{};
}

void GpuMeshCache::Upload(GpuMesh& g, const Mesh& m) {
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        auto attrib = [](GLuint i, GLint n, size_t offset) {
            glEnableVertexAttribArray(i);
            glVertexAttribPointer(i, n, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offset));
        };
        attrib(0, 3, offsetof(Vertex, position));
        attrib(1, 3, offsetof(Vertex, normal));
        attrib(2, 4, offsetof(Vertex, color));
        attrib(3, 2, offsetof(Vertex, uv));
        // Per-instance matrices (4 columns of the model, 3 of the normal matrix); the renderer
        // points them into its instance buffer before each draw.
        for (GLuint i = 4; i <= 10; ++i) {
            glEnableVertexAttribArray(i);
            glVertexAttribDivisor(i, 1);
        }
    } else {
        // This brings back the index buffer too, as the vertex array remembers it; the
        // GL_ARRAY_BUFFER binding is not remembered and is set separately.
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    }
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m.vertices.size() * sizeof(Vertex)), m.vertices.data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(m.indices.size() * sizeof(uint32_t)), m.indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
    g.count = GLsizei(m.indices.size());
    g.version = m.version();
}

const GpuMesh& GpuMeshCache::Get(const std::shared_ptr<Mesh>& mesh) {
    // The mesh must not be null. A new entry has an empty owner, which counts as expired, so the
    // first request uploads. The returned reference holds until Sweep erases the entry.
    GpuMesh& g = meshes_[mesh.get()];
    // Same address but a different (newer) mesh: the old one died and memory was reused.
    bool sameOwner = !g.owner.owner_before(mesh) && !mesh.owner_before(g.owner) && !g.owner.expired();
    if (!sameOwner || g.version != mesh->version()) {
        g.owner = mesh;
        Upload(g, *mesh);
    }
    return g;
}

void GpuMeshCache::Sweep() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.owner.expired()) {
            Free(it->second);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace tw
