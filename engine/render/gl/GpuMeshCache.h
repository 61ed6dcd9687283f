#pragma once
// GpuMeshCache: the GPU copies of meshes (one vertex array each), uploaded on first draw and again
// when the mesh's version changes; copies of meshes that no longer exist are freed by Sweep.
#include "engine/render/Mesh.h"
#include "engine/render/gl/GLApi.h"

#include <memory>
#include <unordered_map>

namespace tw {

struct GpuMesh {
    std::weak_ptr<Mesh> owner;
    uint64_t version = 0;
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei count = 0;
};

class GpuMeshCache {
public:
    GpuMeshCache() = default;
    ~GpuMeshCache();
    GpuMeshCache(const GpuMeshCache&) = delete;
    GpuMeshCache& operator=(const GpuMeshCache&) = delete;

    const GpuMesh& Get(const std::shared_ptr<Mesh>& mesh);
    void Sweep(); // frees the copies of meshes that died
    size_t size() const { return meshes_.size(); }

private:
    static void Upload(GpuMesh& g, const Mesh& m);
    static void Free(GpuMesh& g);
    std::unordered_map<const Mesh*, GpuMesh> meshes_;
};

} // namespace tw
