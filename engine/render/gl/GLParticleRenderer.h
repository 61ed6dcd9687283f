#pragma once
// GLParticleRenderer: draws every particle system of a world as camera-facing quads (or quads
// stretched along their motion) from one streamed vertex buffer, blended systems back to front,
// additive ones after them.
#include "engine/render/gl/GLProgram.h"
#include "engine/render/gl/GpuTextureCache.h"
#include "engine/render/gl/ViewState.h"

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace tw {

class ParticleSystem;
class World;

class GLParticleRenderer {
public:
    GLParticleRenderer() = default;
    ~GLParticleRenderer();
    GLParticleRenderer(const GLParticleRenderer&) = delete;
    GLParticleRenderer& operator=(const GLParticleRenderer&) = delete;

    bool Init(std::string* error);
    // Returns the number of particles drawn.
    int Draw(const World& world, const ViewState& view, GpuTextureCache& textures);

private:
    struct Vtx {
        glm::vec3 pos;
        glm::vec2 uv;
        glm::vec4 color;
    };
    struct Batch {
        const ParticleSystem* system;
        float distance;
        size_t first, count; // quads
    };
    void Append(const ParticleSystem& ps, const ViewState& view);
    void EnsureIndices(size_t quads);

    GLProgram program_;
    GLint uViewProj_ = -1, uCameraPos_ = -1, uFogColor_ = -1, uFog_ = -1, uTex_ = -1, uAdditive_ = -1, uSurface_ = -1;
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    size_t indexQuads_ = 0;
    std::vector<Vtx> vertices_;
    std::vector<Batch> batches_;
    std::vector<uint32_t> indices_;
};

} // namespace tw
