#include "engine/render/gl/GLParticleRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderList.h"
#include "engine/render/gl/QuadVertexArray.h"
#include "engine/render/gl/ShaderSources.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>

namespace tw {

GLParticleRenderer::~GLParticleRenderer() {
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool GLParticleRenderer::Init(std::string* error) {
    if (!program_.Build("Particles", shaders::kParticleVertex, shaders::kParticleFragment, error)) return false;
    uViewProj_ = program_.Uniform("uViewProj");
    uCameraPos_ = program_.Uniform("uCameraPos");
    uFogColor_ = program_.Uniform("uFogColor");
    uFog_ = program_.Uniform("uFog");
    uTex_ = program_.Uniform("uTex");
    uAdditive_ = program_.Uniform("uAdditive");
    uSurface_ = program_.Uniform("uSurface");
    CreateQuadVertexArray<Vtx>(vao_, vbo_, ibo_, 3);
    return true;
}

void GLParticleRenderer::EnsureIndices(size_t quads) {
    if (quads <= indexQuads_) return;
    size_t n = std::max(quads, indexQuads_ * 2);
    n = std::max<size_t>(n, 1024);
    indices_.resize(n * 6);
    for (size_t q = 0; q < n; ++q) {
        auto b = uint32_t(q * 4);
        uint32_t* i = &indices_[q * 6];
        i[0] = b, i[1] = b + 1, i[2] = b + 2, i[3] = b, i[4] = b + 2, i[5] = b + 3;
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices_.size() * sizeof(uint32_t)), indices_.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    indexQuads_ = n;
}

void GLParticleRenderer::Append(const ParticleSystem& ps, const ViewState& v) {
    const glm::mat4& toWorld = ps.transform().localToWorldMatrix();
    const glm::vec3 right{v.view[0][0], v.view[1][0], v.view[2][0]};
    const glm::vec3 up{v.view[0][1], v.view[1][1], v.view[2][1]};
    const bool stretched = ps.renderMode == ParticleSystem::RenderMode::Stretched;
    for (const Particle& p : ps.particles()) {
        glm::vec3 pos = ps.worldSpace ? p.position : glm::vec3(toWorld * glm::vec4(p.position, 1.0f));
        glm::vec3 vel = ps.worldSpace ? p.velocity : glm::vec3(toWorld * glm::vec4(p.velocity, 0.0f));
        float half = ps.SizeOf(p) * 0.5f;
        glm::vec4 c = ps.ColorOf(p);
        glm::vec3 a, b; // half extents along the quad's two axes
        float speed = glm::length(vel);
        if (stretched && speed > 1e-4f) {
            glm::vec3 axis = vel / speed;
            glm::vec3 side = glm::cross(axis, v.cameraPos - pos);
            float sl = glm::length(side);
            side = sl > 1e-6f ? side / sl : right;
            a = axis * half * (1.0f + speed * ps.lengthScale * 0.1f);
            b = side * half;
        } else {
            float cs = std::cos(p.rotation), sn = std::sin(p.rotation);
            a = (right * cs + up * sn) * half;
            b = (up * cs - right * sn) * half;
        }
        vertices_.push_back({pos - a + b, {0, 0}, c});
        vertices_.push_back({pos + a + b, {1, 0}, c});
        vertices_.push_back({pos + a - b, {1, 1}, c});
        vertices_.push_back({pos - a - b, {0, 1}, c});
    }
}

int GLParticleRenderer::Draw(const World& world, const ViewState& v, GpuTextureCache& textures) {
    vertices_.clear();
    batches_.clear();
    for (const ParticleSystem* ps : RenderList<ParticleSystem>::All()) {
        if (&ps->gameObject().world() != &world || ps->particleCount() == 0) continue;
        size_t first = vertices_.size() / 4;
        Append(*ps, v);
        float d = glm::length(ps->transform().position() - v.cameraPos);
        batches_.push_back({ps, ps->additive ? -1.0f : d, first, vertices_.size() / 4 - first});
    }
    if (batches_.empty()) return 0;
    // Blended systems from the farthest; additive ones (distance -1) last, in any order.
    std::stable_sort(batches_.begin(), batches_.end(), [](const Batch& x, const Batch& y) { return x.distance > y.distance; });
    EnsureIndices(vertices_.size() / 4);
    glUseProgram(program_.id());
    glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, glm::value_ptr(v.viewProj));
    glUniform3fv(uCameraPos_, 1, glm::value_ptr(v.cameraPos));
    glUniform4fv(uFogColor_, 1, glm::value_ptr(v.fogColor));
    glUniform3fv(uFog_, 1, glm::value_ptr(v.fog));
    glUniform1i(uTex_, 0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vtx)), vertices_.data(), GL_STREAM_DRAW);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glActiveTexture(GL_TEXTURE0);
    for (const Batch& b : batches_) {
        glBindTexture(GL_TEXTURE_2D, textures.Get(b.system->texture));
        glUniform1f(uAdditive_, b.system->additive ? 1.0f : 0.0f);
        glUniform2f(uSurface_, b.system->surfaceHeight, std::max(b.system->surfaceFade, 0.0f));
        glDrawElements(GL_TRIANGLES, GLsizei(b.count * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(b.first * 6 * sizeof(uint32_t)));
    }
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    return int(vertices_.size() / 4);
}

} // namespace tw
