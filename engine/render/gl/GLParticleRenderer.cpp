#include "engine/render/gl/GLParticleRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/ParticleOutline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderList.h"
#include "engine/render/TextureLibrary.h"
#include "engine/render/gl/QuadVertexArray.h"
#include "engine/render/gl/ShaderSources.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>

namespace tw {
namespace {

// A fragment adding less than one step of an 8-bit channel to any channel is left out: at half a
// step it rounds to no change at all, up to one step it moves a pixel by at most one.
constexpr float kInvisible = 1.0f / 255.0f;

float Smoothstep(float x) {
    x = std::clamp(x, 0.0f, 1.0f);
    return x * x * (3.0f - 2.0f * x);
}

// The x in 0..1 where the smoothstep above reaches s.
float InverseSmoothstep(float s) { return 0.5f - std::sin(std::asin(std::clamp(1.0f - 2.0f * s, -1.0f, 1.0f)) / 3.0f); }

float MaxOf(glm::vec3 c) { return std::max({std::abs(c.r), std::abs(c.g), std::abs(c.b)}); }

// The outline of one particle centred at `pos` with half extents `a` (texture u) and `b` (texture
// -v): the texels of its sprite its colour and the surface fade leave a fragment bright enough to
// show. Empty when nothing of it can show.
void Fit(ParticleOutline& out, const ParticleSystem& ps, glm::vec3 pos, glm::vec3 a, glm::vec3 b, glm::vec4 colour,
         float colourMax, int maxLevel, const SpriteFootprint& footprint) {
    const int alphaMax = footprint.MaxAlpha(maxLevel);
    // A fragment adds at most its texel's alpha times this (colour, alpha and fade), to any channel.
    const float strength = std::abs(colour.a) * std::max(colourMax, MaxOf(glm::vec3(colour)));
    float topFade = 1.0f;
    glm::vec3 keep{0.0f, 0.0f, 1.0f};
    if (ps.surfaceFade > 0.0f) {
        topFade = Smoothstep((pos.y + std::abs(a.y) + std::abs(b.y) - ps.surfaceHeight) / ps.surfaceFade);
        // Below this height even its brightest texel is faded out of sight.
        const float lowest = kInvisible / (strength * float(alphaMax) / 255.0f);
        if (!(lowest < 1.0f)) return out.Fit(0.0f, keep);
        const float floor = ps.surfaceHeight + InverseSmoothstep(lowest) * ps.surfaceFade;
        // World height at (u, v) is pos.y + (2u - 1)·a.y + (1 - 2v)·b.y.
        keep = {2.0f * a.y, -2.0f * b.y, pos.y - a.y + b.y - floor};
    }
    const float scale = strength * topFade;
    const float alpha = scale > 0.0f ? std::ceil(kInvisible * 255.0f / scale) : 256.0f;
    if (alpha > float(alphaMax)) return out.Fit(0.0f, keep);
    out.Fit(footprint.Radius(int(alpha), maxLevel), keep);
}

} // namespace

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

const SpriteFootprint* GLParticleRenderer::Footprint(std::string_view name) {
    if (name.empty()) name = "White"; // as the texture cache reads it
    auto it = footprints_.find(name);
    if (it == footprints_.end()) it = footprints_.emplace(std::string(name), FootprintEntry{}).first;
    FootprintEntry& e = it->second;
    if (!e.texture) e.texture = TextureLibrary::Find(name);
    if (!e.texture) return nullptr; // drawn white: the whole quad shows
    if (!e.footprint || e.version != e.texture->version) {
        e.footprint.emplace(e.texture->image);
        e.version = e.texture->version;
    }
    return &*e.footprint;
}

int GLParticleRenderer::Append(const ParticleSystem& ps, const ViewState& v, const Frame& frame,
                               const SpriteFootprint* footprint) {
    const glm::mat4& toWorld = ps.transform().localToWorldMatrix();
    const glm::vec3 right{v.view[0][0], v.view[1][0], v.view[2][0]};
    const glm::vec3 up{v.view[0][1], v.view[1][1], v.view[2][1]};
    const bool stretched = ps.renderMode == ParticleSystem::RenderMode::Stretched;
    const float texels = footprint ? float(footprint->texels()) : 1.0f;
    ParticleOutline outline;
    int drawn = 0;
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
        if (footprint) {
            // The mip levels its texture can be read from: its texels over its pixels across its
            // narrower side, where it is farthest from the camera, and a level to spare.
            const glm::vec3 wr{frame.wRow};
            const float w = glm::dot(wr, pos) + frame.wRow.w + std::abs(glm::dot(wr, a)) + std::abs(glm::dot(wr, b));
            const float pixels =
                2.0f * std::min(glm::length(a), glm::length(b)) * frame.pixelsPerUnit / std::max(w, 1e-6f);
            const float lod = pixels > 0.0f ? std::log2(texels / pixels) : 64.0f;
            Fit(outline, ps, pos, a, b, c, frame.colourMax, int(std::clamp(std::ceil(lod) + 1.0f, 0.0f, 64.0f)),
                *footprint);
            if (outline.empty()) continue;
        } else {
            outline.Square();
        }
        const auto base = uint32_t(vertices_.size());
        for (glm::vec2 uv : outline)
            vertices_.push_back({pos + (2.0f * uv.x - 1.0f) * a + (1.0f - 2.0f * uv.y) * b, uv, c});
        for (int i = 1; i + 1 < outline.size(); ++i) {
            indices_.push_back(base);
            indices_.push_back(base + uint32_t(i));
            indices_.push_back(base + uint32_t(i) + 1);
        }
        ++drawn;
    }
    return drawn;
}

// The program, the view, this frame's vertices and the blend every batch shares.
void GLParticleRenderer::Begin(const ViewState& v) {
    glUseProgram(program_.id());
    glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, glm::value_ptr(v.viewProj));
    glUniform3fv(uCameraPos_, 1, glm::value_ptr(v.cameraPos));
    glUniform4fv(uFogColor_, 1, glm::value_ptr(v.fogColor));
    glUniform3fv(uFog_, 1, glm::value_ptr(v.fog));
    glUniform1i(uTex_, 0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vtx)), vertices_.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices_.size() * sizeof(uint32_t)), indices_.data(),
                 GL_STREAM_DRAW);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glActiveTexture(GL_TEXTURE0);
}

void GLParticleRenderer::Warm(const ViewState& v, GpuTextureCache& textures, std::string_view texture) {
    vertices_.clear();
    indices_.clear();
    for (glm::vec2 uv : {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(1, 1), glm::vec2(0, 1)})
        vertices_.push_back({glm::vec3(2.0f * uv - 1.0f, 0.0f), uv, glm::vec4(1.0f)});
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(i);
    Begin(v);
    glBindTexture(GL_TEXTURE_2D, textures.Get(texture));
    glDrawElements(GL_TRIANGLES, GLsizei(indices_.size()), GL_UNSIGNED_INT, nullptr);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

int GLParticleRenderer::Draw(const World& world, const ViewState& v, GpuTextureCache& textures) {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    GLint viewport[4] = {0, 0, 1, 1};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const glm::mat4& m = v.viewProj;
    Frame frame;
    frame.wRow = {m[0][3], m[1][3], m[2][3], m[3][3]};
    frame.pixelsPerUnit = std::min(glm::length(glm::vec3(m[0][0], m[1][0], m[2][0])) * float(viewport[2]),
                                   glm::length(glm::vec3(m[0][1], m[1][1], m[2][1])) * float(viewport[3])) *
                          0.5f;
    frame.colourMax = std::max(1.0f, MaxOf(glm::vec3(v.fogColor)) * v.fog.z);
    int drawn = 0;
    for (const ParticleSystem* ps : RenderList<ParticleSystem>::All()) {
        if (&ps->gameObject().world() != &world || ps->particleCount() == 0) continue;
        size_t first = indices_.size();
        drawn += Append(*ps, v, frame, fitting_ ? Footprint(ps->texture) : nullptr);
        if (indices_.size() == first) continue;
        float d = glm::length(ps->transform().position() - v.cameraPos);
        batches_.push_back({ps, ps->additive ? -1.0f : d, first, indices_.size() - first});
    }
    if (batches_.empty()) return 0;
    // Blended systems from the farthest; additive ones (distance -1) last, in any order.
    std::stable_sort(batches_.begin(), batches_.end(),
                     [](const Batch& x, const Batch& y) { return x.distance > y.distance; });
    Begin(v);
    for (const Batch& b : batches_) {
        glBindTexture(GL_TEXTURE_2D, textures.Get(b.system->texture));
        glUniform1f(uAdditive_, b.system->additive ? 1.0f : 0.0f);
        glUniform2f(uSurface_, b.system->surfaceHeight, std::max(b.system->surfaceFade, 0.0f));
        glDrawElements(GL_TRIANGLES, GLsizei(b.count), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(b.first * sizeof(uint32_t)));
    }
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    return drawn;
}

} // namespace tw
