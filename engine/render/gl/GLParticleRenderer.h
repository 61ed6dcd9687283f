#pragma once
// GLParticleRenderer: draws every particle system of a world as camera-facing quads (or quads
// stretched along their motion) from one streamed vertex buffer, blended systems back to front,
// additive ones after them.
//
// Each particle is drawn as the part of its quad that can change a pixel (ParticleOutline): round
// the texels of its sprite that its colour leaves bright enough to show and above the height where
// the surface fade has thinned it to nothing. A soft dot fading out leaves most of its quad empty,
// and the wake's quads cover the screen more than once, so these are most of the fragments saved.
// A fragment left out would have added less than one step of an 8-bit channel: the picture is the
// one the whole quads draw, give or take one step where a faint rim ends. SetFitting(false) draws
// the whole quads (to compare the two).
#include "engine/render/SpriteFootprint.h"
#include "engine/render/gl/GLProgram.h"
#include "engine/render/gl/GpuTextureCache.h"
#include "engine/render/gl/ViewState.h"

#include <glm/glm.hpp>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

class ParticleSystem;
struct Texture;
class World;

class GLParticleRenderer {
public:
    GLParticleRenderer() = default;
    ~GLParticleRenderer();
    GLParticleRenderer(const GLParticleRenderer&) = delete;
    GLParticleRenderer& operator=(const GLParticleRenderer&) = delete;

    bool Init(std::string* error);
    // Returns the number of particles drawn (those that can show).
    int Draw(const World& world, const ViewState& view, GpuTextureCache& textures);
    // Draws one quad with TEXTURE in the state Draw uses, so the driver builds what a frame with
    // particles needs before one does (GLRenderer's warm-up).
    void Warm(const ViewState& view, GpuTextureCache& textures, std::string_view texture);
    void SetFitting(bool on) { fitting_ = on; }

private:
    void Begin(const ViewState& view);
    struct Vtx {
        glm::vec3 pos;
        glm::vec2 uv;
        glm::vec4 color;
    };
    struct Batch {
        const ParticleSystem* system;
        float distance;
        size_t first, count; // indices
    };
    // What every particle of a frame shares for fitting its outline.
    struct Frame {
        glm::vec4 wRow;      // the clip w of a point, from its world position
        float pixelsPerUnit; // on screen, of a length across the view at w = 1
        float colourMax;     // the brightest the fog can make a fragment
    };
    struct FootprintEntry {
        const Texture* texture = nullptr;
        uint64_t version = 0;
        std::optional<SpriteFootprint> footprint;
    };
    int Append(const ParticleSystem& ps, const ViewState& view, const Frame& frame, const SpriteFootprint* footprint);
    const SpriteFootprint* Footprint(std::string_view texture);

    GLProgram program_;
    GLint uViewProj_ = -1, uCameraPos_ = -1, uFogColor_ = -1, uFog_ = -1, uTex_ = -1, uAdditive_ = -1, uSurface_ = -1;
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    bool fitting_ = true;
    std::vector<Vtx> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<Batch> batches_;
    std::map<std::string, FootprintEntry, std::less<>> footprints_;
};

} // namespace tw
