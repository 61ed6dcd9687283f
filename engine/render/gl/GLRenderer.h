#pragma once
// GLRenderer: the OpenGL ES 3 (or GL 3.3 core) drawing backend, a WorldSystem. In the frame's
// render phase it draws: every enabled camera by depth — opaque meshes front to back by pass (the
// objects, the land, the water) and within a pass by shader and material, then transparent meshes
// back to front, then particles — then the UI system's canvases, then its overlay (both made in the
// UI phase just before). The 3D view is multisampled and, on a large screen or when frames fall
// behind, drawn smaller and scaled up (SceneTarget, ViewScale); the UI draws on the window at full
// size, so the window itself needs no multisampling. RenderPasses leaves passes out and counts
// their fragments, for measuring. Frames that draw only the UI (the logo) warm up what the first
// 3D frame would otherwise build: each program drawn once in each state and target, the sprites.
//
//   window = tw::Window::Create(options, &error);            // GL context current
//   tw::StandardSystems systems(world);
//   auto& gl = world.AddSystem<tw::GLRenderer>();
//   if (!gl.Init(world, &error)) { print(error); exit(1); }  // shaders, font (must cover Chinese)
//   ... world.Step(dt); window->Present();
//
// Destroy the world (and with it this system) before the window: GL objects need the context.
#include "engine/render/FrameBudget.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GLParticleRenderer.h"
#include "engine/render/gl/GLProgram.h"
#include "engine/render/gl/GLUIRenderer.h"
#include "engine/render/gl/GpuMeshCache.h"
#include "engine/render/gl/GpuTextureCache.h"
#include "engine/render/gl/RenderPasses.h"
#include "engine/render/gl/SceneTarget.h"
#include "engine/render/gl/ViewState.h"
#include "engine/ui/Overlay.h"
#include "engine/ui/UIDrawList.h"

#include <glm/glm.hpp>
#include <set>
#include <string>
#include <vector>

namespace tw {

class Camera;
class Material;
class MeshRenderer;

class GLRenderer : public RenderSystem {
public:
    struct Stats {
        int meshesDrawn = 0;
        int meshesCulled = 0;
        int drawCalls = 0;
        int particles = 0;
        int uiDrawCalls = 0;
    };

    GLRenderer() = default;
    ~GLRenderer() override;

    // With the GL context current. Builds the programs and opens the UI font; false with one plain
    // message (no font with Chinese glyphs, a shader that does not compile) when it cannot draw.
    bool Init(World& world, std::string* error);

    void OnRender(World& world) override;
    bool Screenshot(const std::string& path, std::string* error) override;
    uint64_t framesDrawn() const override { return frames_; }

    const Stats& stats() const { return stats_; }
    glm::ivec2 drawableSize() const;
    // The clear colour when no camera draws (a UI-only scene).
    glm::vec4 backgroundColor{0.09f, 0.16f, 0.3f, 1.0f};
    // The 3D view's multisampling and pixel budget (set before the first frame).
    SceneTarget::Options& sceneOptions() { return scene_.options; }
    // How long the frame just ended waited for the display (vsync, the frame cap): what the frame
    // budget takes off the period to see how much of it the frame's own work used. Only frames
    // paced by a display say so; the others (the driver's, offscreen) have no rate to keep to and
    // leave the view as it is.
    void NoteDisplayWait(double seconds) { displayWait_ = seconds; }

private:
    struct Item {
        const MeshRenderer* renderer;
        int program; // the variant: lit (standard, diffuse, unlit) or water (lit, glowing)
        Material* material;
        float distance;
        RenderPass pass;
    };
    // What every 3D program reads of the view and the light.
    struct SceneUniforms {
        GLint viewProj, tex, lightDir, lightColor, ambient, cameraPos, fogColor, fog;
    };
    struct LitUniforms {
        SceneUniforms scene;
        GLint color, surface, sky;
    };
    struct WaterUniforms {
        SceneUniforms scene;
        GLint wave, color, flow;
    };
    // Per instance: the model matrix then the normal matrix, as the vertex shaders read them.
    struct Instance {
        glm::mat4 model;
        glm::mat3 normal;
    };

    void DrawWorld(World& world);
    void CountPass(RenderPass pass, bool opaque) const;
    void ReadCount();
    void KeepToBudget(glm::ivec2 drawable);
    void DrawUI(const UIDrawList& canvases, const Overlay& overlay);
    void DrawCamera(World& world, const Camera& camera, float aspect, bool first);
    void Collect(World& world, const ViewState& view);
    void DrawItems(World& world, const ViewState& view, bool transparent);
    void DrawInstances(const GpuMesh& mesh, size_t first, size_t count);
    void WarmStep();
    void WarmDraw(int program, const char* texture, bool transparent);
    void UseProgram(int program, const ViewState& view);
    void SetScene(const SceneUniforms& u, const ViewState& view) const;
    void UseMaterial(World& world, int program, Material& material);
    int ProgramFor(const Material& material);

    bool ready_ = false;
    GLProgram lit_, water_[2]; // water: lit, glowing
    LitUniforms litU_{};
    WaterUniforms waterU_[2]{};
    GpuMeshCache meshes_;
    GpuTextureCache textures_;
    GLParticleRenderer particles_;
    GLUIRenderer ui_;
    SceneTarget scene_;
    FrameBudget budget_;          // the view's size and multisampling, from how frames keep to the display
    int wantedSamples_ = 0;       // the samples asked for, taken once frames are seen to keep up
    bool samplesSettled_ = false; // frames fell behind once: no multisampling from then on
    double displayWait_ = -1.0;   // below 0: the frame was not paced by a display
    std::vector<Item> opaque_, transparent_;
    std::vector<Instance> instances_;
    int warmed_ = 0;                                     // warm-up draws done (WarmStep)
    int uiFrames_ = 0;                                   // frames in a row that drew the UI alone
    GLuint warmFbo_ = 0, warmColor_ = 0, warmDepth_ = 0; // a 1x1 buffer in the formats of the view's own
    std::shared_ptr<Mesh> warmMesh_;                     // one triangle, in the layout of every mesh
    GLuint instanceBuffer_ = 0;
    std::set<std::string, std::less<>> warnedShaders_;
    uint64_t frames_ = 0;
    Stats stats_;
    const RenderPasses& passes_ = RenderPasses::Current();
    std::vector<uint8_t> countPixels_; // the window read back while fragments are counted
    double counted_ = 0.0;             // fragments per pixel summed over the frames since the last log
    int countedFrames_ = 0;
    glm::vec3 lightDir_{0.0f, 1.0f, 0.0f}, lightColor_{1.0f}, ambient_{0.5f};
};

} // namespace tw
