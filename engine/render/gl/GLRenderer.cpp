#include "engine/render/gl/GLRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderList.h"
#include "engine/render/Shader.h"
#include "engine/render/ViewScale.h"
#include "engine/render/gl/FontLocator.h"
#include "engine/render/gl/FrameCapture.h"
#include "engine/render/gl/ShaderSources.h"
#include "engine/ui/UISystem.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <glm/gtc/type_ptr.hpp>

namespace tw {
namespace {

// The order matters: it is the first sort key of the opaque list, so the three variants drawn with
// lit_ stay together and the two water programs follow.
enum Variant { kStandard, kMobileDiffuse, kUnlit, kWater, kWaterGlow };

bool IsWater(int program) { return program == kWater || program == kWaterGlow; }

int DrawRank(RenderPass pass) { return pass == RenderPass::Objects ? 0 : pass == RenderPass::Land ? 1 : 2; }

// Six planes taken from the clip-space limits -w <= x, y, z <= w: a point is inside the left one
// when row 3 plus row 0, dotted with it, is not negative. Dividing by the normal's length makes
// that dot product a distance in world units, which Sees compares with a radius.
struct Frustum {
    glm::vec4 planes[6];
    explicit Frustum(const glm::mat4& m) {
        auto row = [&](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
        glm::vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
        glm::vec4 p[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
        for (int i = 0; i < 6; ++i) planes[i] = p[i] / glm::length(glm::vec3(p[i]));
    }
    // True unless the sphere lies wholly behind one plane: with radius 2, a centre 1.5 behind is
    // kept and one 2.5 behind is culled. A sphere near a corner can pass although it is out of
    // view, which costs a draw but loses nothing.
    bool Sees(glm::vec3 c, float r) const {
        for (const auto& p : planes)
            if (glm::dot(glm::vec3(p), c) + p.w < -r) return false;
        return true;
    }
};

// What the warm-up draws (WarmStep).
struct Warm {
    int program; // a Variant, or -1 for the particles
    const char* texture;
    bool transparent;
};
constexpr Warm kWarm[] = {{kStandard, "White", false}, {kStandard, "White", true},  {kWater, "Water", false},
                          {kWater, "Lava", false},     {kWaterGlow, "Lava", false}, {-1, "Particle", true},
                          {-1, "Sparkle", true}};
constexpr int kWarmCount = int(sizeof kWarm / sizeof kWarm[0]);
// The view's own buffer is rarely a power of two wide, which the renderer's code for reading it
// (the scaled copy) depends on: so is the warm-up's.
constexpr int kWarmSize = 3;
constexpr int kWarmAfter = 10; // frames of UI alone before the warm-up goes on

// Static so its capacity lasts from frame to frame. The pointers left in it may outlive their
// cameras, so it has to be cleared before each use.
std::vector<const Camera*>& CamerasScratch() {
    static std::vector<const Camera*> v;
    return v;
}

} // namespace

bool GLRenderer::Init(World&, std::string* error) {
    if (!lit_.Build("Standard", shaders::kLitVertex, shaders::kLitFragment, error)) return false;
    if (!water_[0].Build("Water", shaders::kWaterVertex, shaders::kWaterFragment, error)) return false;
    if (!water_[1].Build("WaterGlow", shaders::kWaterVertex, shaders::kWaterGlowFragment, error)) return false;
    if (!particles_.Init(error)) return false;
    FontFace face;
    if (!FontLocator::Find(&face, error)) return false;
    if (!ui_.Init(face, error)) return false;
    Log::Info("render: " + std::string(reinterpret_cast<const char*>(glGetString(GL_VERSION))) + ", font " + face.path +
              " face " + std::to_string(face.index));

    auto scene = [](GLProgram& p) {
        return SceneUniforms{p.Uniform("uViewProj"),   p.Uniform("uTex"),     p.Uniform("uLightDir"),
                             p.Uniform("uLightColor"), p.Uniform("uAmbient"), p.Uniform("uCameraPos"),
                             p.Uniform("uFogColor"),   p.Uniform("uFog")};
    };
    litU_ = {scene(lit_), lit_.Uniform("uColor"), lit_.Uniform("uSurface"), lit_.Uniform("uSky")};
    for (int i = 0; i < 2; ++i)
        waterU_[i] = {scene(water_[i]), water_[i].Uniform("uWave"), water_[i].Uniform("uColor"),
                      water_[i].Uniform("uFlow")};
    wantedSamples_ = scene_.options.samples;
    scene_.options.samples = 0; // until frames are seen to keep up
    if (passes_.fixedScale() > 0.0) {
        scene_.options.scale = passes_.fixedScale();
        samplesSettled_ = true;
    }
    opaque_.reserve(512);
    transparent_.reserve(128);
    instances_.reserve(512);
    glGenBuffers(1, &instanceBuffer_);
    ready_ = true;
    return true;
}

GLRenderer::~GLRenderer() {
    if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
    if (warmFbo_) glDeleteFramebuffers(1, &warmFbo_);
    if (warmColor_) glDeleteRenderbuffers(1, &warmColor_);
    if (warmDepth_) glDeleteRenderbuffers(1, &warmDepth_);
}

// Size in real pixels. On a high-density display this can be larger than the Screen size, which
// serves as the fallback when no SDL GL window is current. At least 1 each way, so the aspect
// ratio never divides by zero.
glm::ivec2 GLRenderer::drawableSize() const {
    glm::ivec2 size{Screen::width(), Screen::height()};
    if (SDL_Window* w = SDL_GL_GetCurrentWindow()) SDL_GL_GetDrawableSize(w, &size.x, &size.y);
    return glm::max(size, glm::ivec2(1));
}

int GLRenderer::ProgramFor(const Material& material) {
    const std::string& shader = material.shader;
    if (shader == Shader::Standard) return kStandard;
    if (shader == Shader::MobileDiffuse) return kMobileDiffuse;
    // Fully emissive water shows none of its lighting: its own program skips working it out.
    if (shader == Shader::Water) return material.GetFloat(MaterialProperties::Emission) >= 1.0f ? kWaterGlow : kWater;
    if (shader == Shader::Unlit || shader == Shader::Particles) return kUnlit;
    if (warnedShaders_.find(shader) == warnedShaders_.end() && warnedShaders_.insert(shader).second)
        Log::Warning("render: unknown shader \"" + shader + "\"; drawing it as Standard");
    return kStandard;
}

// Back to front: the world, the canvases, the overlay.
void GLRenderer::OnRender(World& world) {
    if (!ready_) return;
    DrawWorld(world);
    if (UISystem* ui = world.GetSystem<UISystem>(); ui && passes_.Draws(RenderPass::UI))
        DrawUI(ui->DrawList(), ui->overlay());
    if (passes_.counting()) ReadCount();
}

// While one pass is counted it adds up its fragments in the window's colour and every other pass
// writes depth alone, so what hides the counted pass hides it as in a real frame.
void GLRenderer::CountPass(RenderPass pass, bool opaque) const {
    if (!passes_.counting()) return;
    const bool counted = passes_.Counts(pass);
    glColorMask(counted, counted, counted, counted);
    if (counted && opaque) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE);
    }
}

void GLRenderer::ReadCount() {
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    const glm::ivec2 size = drawableSize();
    std::string error;
    if (!FrameCapture::Read(size.x, size.y, &countPixels_, &error)) return;
    uint64_t sum = 0;
    for (size_t i = 0; i < countPixels_.size(); i += 4) sum += countPixels_[i];
    counted_ += double(sum) / (double(size.x) * double(size.y));
    if (++countedFrames_ < 60) return;
    char line[160];
    std::snprintf(line, sizeof line,
                  "render: overdraw %.2f fragments a pixel (%d frames); last frame %d + %d UI draw calls",
                  counted_ / countedFrames_, countedFrames_, stats_.drawCalls, ui_.lastDrawCalls());
    Log::Info(line);
    counted_ = 0.0;
    countedFrames_ = 0;
}

// Judged once a second from frames paced by a display. A view whose frames fall behind is drawn
// smaller, in steps down to ViewScale::kMin of the window, and larger again when the work leaves
// room (ViewScale); the UI stays at the window's size. Multisampling costs a depth test, a blend and
// a store per sample for every fragment: the view takes the samples asked for only at full size
// once frames keep to the display with half of each frame to spare, and gives them up for good when
// frames fall behind (a slow GPU, a software renderer), before it gives up any pixels.
void GLRenderer::KeepToBudget(glm::ivec2 drawable) {
    const double waited = displayWait_;
    displayWait_ = -1.0;
    if (waited < 0.0 || passes_.fixedScale() > 0.0) {
        budget_.Restart();
        return;
    }
    const double now = double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
    const FrameBudget::Verdict verdict = budget_.Judge(now, waited);
    if (verdict == FrameBudget::Verdict::None) return;
    const double busy = budget_.medianBusy(), display = budget_.displayPeriod();
    const std::string ms = std::to_string(int(std::lround(busy * 1000.0)));
    const bool behind = verdict == FrameBudget::Verdict::Behind || busy > ViewScale::kBehind * display;
    if (behind && scene_.options.samples > 0) {
        samplesSettled_ = true;
        scene_.options.samples = 0;
        Log::Info("render: frames take " + ms + " ms of work, behind the display; the 3D view drops its multisampling");
        return;
    }
    if (behind) samplesSettled_ = true;
    const double scale = scene_.ScaleFor(drawable);
    const double next = ViewScale::Next(scale, busy, display);
    if (std::fabs(next - scale) > 1e-6) {
        scene_.options.scale = next;
        Log::Info("render: frames take " + ms + " ms of work; the 3D view is drawn at " +
                  std::to_string(int(std::lround(scene_.ScaleFor(drawable) * 100.0))) + "% of the window");
        return;
    }
    if (verdict != FrameBudget::Verdict::Spare || samplesSettled_ || scene_.options.samples > 0 ||
        wantedSamples_ <= 0 || scale < 1.0)
        return;
    scene_.options.samples = wantedSamples_;
    Log::Info("render: frames keep to the display (" +
              std::to_string(int(std::lround(budget_.medianPeriod() * 1000.0))) + " ms, " + ms +
              " ms of work); the 3D view takes " + std::to_string(wantedSamples_) + "x multisampling");
}

void GLRenderer::DrawWorld(World& world) {
    stats_ = Stats{};
    glm::ivec2 size = drawableSize();
    glViewport(0, 0, size.x, size.y);

    lightDir_ = glm::normalize(glm::vec3(0.35f, 0.85f, -0.4f));
    lightColor_ = glm::vec3(1.0f);
    ambient_ = glm::vec3(0.5f);
    for (const Light* l : RenderList<Light>::All())
        if (&l->gameObject().world() == &world) {
            lightDir_ = -glm::normalize(l->direction());
            lightColor_ = l->color * l->intensity;
            ambient_ = l->ambient;
            break;
        }

    auto& cameras = CamerasScratch();
    cameras.clear();
    for (const Camera* c : RenderList<Camera>::All())
        if (&c->gameObject().world() == &world) cameras.push_back(c);
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    // Only frames that draw the 3D view tell what its multisampling would cost.
    if (cameras.empty()) {
        budget_.Restart();
        displayWait_ = -1.0;
        // Not in the first frames of a screen of UI, which have pictures of their own to paint.
        if (++uiFrames_ > kWarmAfter) WarmStep();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (passes_.counting())
            glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        else
            glClearColor(backgroundColor.r, backgroundColor.g, backgroundColor.b, 1.0f);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        uiFrames_ = 0;
        KeepToBudget(size);
        scene_.BeginScene(size);
        const float aspect = float(size.x) / float(size.y);
        for (size_t i = 0; i < cameras.size(); ++i) DrawCamera(world, *cameras[i], aspect, i == 0);
        scene_.Finish();
    }
    if (++frames_ % 600 == 0) meshes_.Sweep();
}

void GLRenderer::DrawCamera(World& world, const Camera& cam, float aspect, bool first) {
    ViewState v;
    v.view = cam.ViewMatrix();
    v.viewProj = cam.ProjectionMatrix(aspect) * v.view;
    v.cameraPos = cam.transform().position();
    v.fogColor = cam.fogColor;
    v.fog = {cam.fogStart, cam.fogEnd, cam.fog ? 1.0f : 0.0f};

    glDepthMask(GL_TRUE);
    if (first || cam.clearFlags == Camera::ClearFlags::SolidColor) {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        if (passes_.counting())
            glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        else
            glClearColor(cam.clearColor.r, cam.clearColor.g, cam.clearColor.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (cam.clearFlags == Camera::ClearFlags::DepthOnly) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);

    Collect(world, v);
    DrawItems(world, v, false);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawItems(world, v, true);
    glDepthMask(GL_TRUE);
    if (passes_.Draws(RenderPass::Particles)) {
        CountPass(RenderPass::Particles, false);
        stats_.particles += particles_.Draw(world, v, textures_);
    }
    glDisable(GL_BLEND);
}

void GLRenderer::Collect(World& world, const ViewState& v) {
    opaque_.clear();
    transparent_.clear();
    Frustum frustum(v.viewProj);
    for (const MeshRenderer* r : RenderList<MeshRenderer>::All()) {
        if (&r->gameObject().world() != &world || !r->mesh || !r->material || r->mesh->indices.empty()) continue;
        const glm::mat4& m = r->transform().localToWorldMatrix();
        glm::vec3 lo = r->mesh->boundsMin(), hi = r->mesh->boundsMax();
        glm::vec3 centre = glm::vec3(m * glm::vec4((lo + hi) * 0.5f, 1.0f));
        float scale =
            std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
        float radius = glm::length(hi - lo) * 0.5f * scale;
        if (!frustum.Sees(centre, radius)) {
            ++stats_.meshesCulled;
            continue;
        }
        const int program = ProgramFor(*r->material);
        const RenderPass pass = IsWater(program) ? RenderPass::Water
                                : r->scenery     ? RenderPass::Land
                                                 : RenderPass::Objects;
        if (!passes_.Draws(pass)) continue;
        Item it{r, program, r->material.get(), glm::length(centre - v.cameraPos), pass};
        (r->material->transparent ? transparent_ : opaque_).push_back(it);
    }
    // Front to back, so the depth test keeps hidden pixels from being shaded: the objects, then the
    // land behind and beside them, then the water under all of it, which shows only where nothing
    // else covers it. Within a pass, the same program, material and mesh side by side: each such
    // run is one instanced draw, its instances nearest first.
    std::sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) {
        if (a.pass != b.pass) return DrawRank(a.pass) < DrawRank(b.pass);
        if (a.program != b.program) return a.program < b.program;
        if (a.material != b.material) return a.material < b.material;
        if (a.renderer->mesh != b.renderer->mesh) return a.renderer->mesh < b.renderer->mesh;
        return a.distance < b.distance;
    });
    std::sort(transparent_.begin(), transparent_.end(),
              [](const Item& a, const Item& b) { return a.distance > b.distance; });
}

// glUniform writes to the program in use, so the one these locations came from must be bound
// before the call.
void GLRenderer::SetScene(const SceneUniforms& u, const ViewState& v) const {
    glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, glm::value_ptr(v.viewProj));
    glUniform3fv(u.lightDir, 1, glm::value_ptr(lightDir_));
    glUniform3fv(u.lightColor, 1, glm::value_ptr(lightColor_));
    glUniform3fv(u.ambient, 1, glm::value_ptr(ambient_));
    glUniform3fv(u.cameraPos, 1, glm::value_ptr(v.cameraPos));
    glUniform4fv(u.fogColor, 1, glm::value_ptr(v.fogColor));
    glUniform3fv(u.fog, 1, glm::value_ptr(v.fog));
    glUniform1i(u.tex, 0);
}

void GLRenderer::UseProgram(int program, const ViewState& v) {
    if (IsWater(program)) {
        const int k = program == kWaterGlow ? 1 : 0;
        glUseProgram(water_[k].id());
        SetScene(waterU_[k].scene, v);
    } else {
        glUseProgram(lit_.id());
        SetScene(litU_.scene, v);
        glUniform3fv(litU_.sky, 1, glm::value_ptr(glm::vec3(v.fogColor)));
    }
}

void GLRenderer::UseMaterial(World& world, int program, Material& mat) {
    glBindTexture(GL_TEXTURE_2D, textures_.Get(mat.texture));
    if (IsWater(program)) {
        const WaterUniforms& u = waterU_[program == kWaterGlow ? 1 : 0];
        const float time = float(std::fmod(world.time().time, 3600.0));
        mat.AdvanceFlow(world.time().frameCount, world.time().deltaTime);
        glUniform4fv(u.color, 1, glm::value_ptr(mat.color));
        glUniform4f(u.flow, mat.flowOffset(), mat.GetFloat(MaterialProperties::Emission),
                    mat.GetFloat(MaterialProperties::Glossiness, 0.8f), time);
        glUniform2f(u.wave, mat.GetFloat(MaterialProperties::WaveHeight), time);
        return;
    }
    glm::vec4 surface{0.0f}; // Unlit
    if (program == kStandard)
        surface = {1.0f, mat.GetFloat(MaterialProperties::Emission),
                   mat.GetFloat(MaterialProperties::Glossiness, 0.25f), 1.0f};
    if (program == kMobileDiffuse) surface = {1.0f, mat.GetFloat(MaterialProperties::Emission), 0.0f, 0.0f};
    glUniform4fv(litU_.color, 1, glm::value_ptr(mat.color));
    glUniform4fv(litU_.surface, 1, glm::value_ptr(surface));
}

void GLRenderer::DrawItems(World& world, const ViewState& v, bool transparent) {
    const auto& items = transparent ? transparent_ : opaque_;
    if (items.empty()) return;
    instances_.clear();
    for (const Item& it : items) {
        const glm::mat4& model = it.renderer->transform().localToWorldMatrix();
        instances_.push_back({model, glm::transpose(glm::inverse(glm::mat3(model)))});
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instances_.size() * sizeof(Instance)), instances_.data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    int program = -1;
    const Material* material = nullptr;
    for (size_t i = 0; i < items.size();) {
        const Item& it = items[i];
        size_t n = 1;
        while (i + n < items.size() && items[i + n].pass == it.pass && items[i + n].program == it.program &&
               items[i + n].material == it.material && items[i + n].renderer->mesh == it.renderer->mesh)
            ++n;
        if (it.program != program && (IsWater(it.program) || IsWater(program) || program < 0)) {
            UseProgram(it.program, v);
            material = nullptr;
        }
        program = it.program;
        if (it.material != material) {
            material = it.material;
            UseMaterial(world, it.program, *it.material);
        }
        CountPass(it.pass, !transparent);
        DrawInstances(meshes_.Get(it.renderer->mesh), i, n);
        stats_.meshesDrawn += int(n);
        ++stats_.drawCalls;
        i += n;
    }
    glBindVertexArray(0);
}

// COUNT instances of MESH from the instance buffer's FIRST.
void GLRenderer::DrawInstances(const GpuMesh& g, size_t first, size_t count) {
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const size_t base = first * sizeof(Instance);
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(4 + c, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<void*>(base + offsetof(Instance, model) + c * sizeof(glm::vec4)));
    for (GLuint c = 0; c < 3; ++c)
        glVertexAttribPointer(8 + c, 3, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<void*>(base + offsetof(Instance, normal) + c * sizeof(glm::vec3)));
    glDrawElementsInstanced(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr, GLsizei(count));
}

// A software renderer (llvmpipe) builds machine code for each program the first time it draws
// in a new combination of blend, depth, texture and target formats: 40-60 ms for what a 3D scene
// needs, all in the first frame of that scene. While frames draw the UI alone (the logo, a loading
// screen) one such combination is drawn each frame into one pixel, on the window and on a buffer
// like the view's own when it is scaled (and that buffer scaled onto the window), so the first 3D frame finds them built. The textures are
// the built-in ones the materials and particles use, uploaded here rather than in that frame.

// The steps: each combination on the window with nothing rasterised (what the vertices need, built
// in a frame of its own), again with its pixel, then on the view's own buffer, then that buffer
// scaled onto the window as Finish does; then the UI's sprites, one a frame.
void GLRenderer::WarmStep() {
    constexpr int kSteps = 3 * kWarmCount + 1;
    if (passes_.counting()) return;
    if (warmed_ >= kSteps) {
        ui_.WarmNextSprite();
        return;
    }
    const int step = warmed_++;
    const bool own = step >= 2 * kWarmCount;
    if (own && !warmFbo_) {
        glGenRenderbuffers(1, &warmColor_);
        glBindRenderbuffer(GL_RENDERBUFFER, warmColor_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kWarmSize, kWarmSize);
        glGenRenderbuffers(1, &warmDepth_);
        glBindRenderbuffer(GL_RENDERBUFFER, warmDepth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, kWarmSize, kWarmSize);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glGenFramebuffers(1, &warmFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, warmFbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, warmColor_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, warmDepth_);
    }
    if (!warmMesh_) {
        warmMesh_ = std::make_shared<Mesh>();
        warmMesh_->vertices.resize(3); // covers the pixel, facing the camera
        warmMesh_->vertices[0].position = {-1.0f, -1.0f, 0.0f};
        warmMesh_->vertices[1].position = {3.0f, -1.0f, 0.0f};
        warmMesh_->vertices[2].position = {-1.0f, 3.0f, 0.0f};
        warmMesh_->indices = {0, 1, 2};
        warmMesh_->MarkChanged();
    }
    if (step == kSteps - 1) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, warmFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, kWarmSize, kWarmSize, 0, 0, 2 * kWarmSize, 2 * kWarmSize, GL_COLOR_BUFFER_BIT,
                          GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &warmFbo_);
        glDeleteRenderbuffers(1, &warmColor_);
        glDeleteRenderbuffers(1, &warmDepth_);
        warmFbo_ = warmColor_ = warmDepth_ = 0;
        warmMesh_.reset();
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, own ? warmFbo_ : 0);
    glViewport(0, 0, 1, 1);
    const bool discard = step < kWarmCount;
    if (discard) glEnable(GL_RASTERIZER_DISCARD);
    const Warm& w = kWarm[step % kWarmCount];
    WarmDraw(w.program, w.texture, w.transparent);
    if (discard) glDisable(GL_RASTERIZER_DISCARD);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// In the state DrawCamera gives each kind of draw.
void GLRenderer::WarmDraw(int program, const char* texture, bool transparent) {
    ViewState v;
    v.view = v.viewProj = glm::mat4(1.0f);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glActiveTexture(GL_TEXTURE0);
    if (transparent) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
    if (program < 0) {
        particles_.Warm(v, textures_, texture);
    } else {
        UseProgram(program, v);
        glBindTexture(GL_TEXTURE_2D, textures_.Get(texture));
        const Instance one{glm::mat4(1.0f), glm::mat3(1.0f)};
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        glBufferData(GL_ARRAY_BUFFER, sizeof one, &one, GL_STREAM_DRAW);
        DrawInstances(meshes_.Get(warmMesh_), 0, 1);
        glBindVertexArray(0);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void GLRenderer::DrawUI(const UIDrawList& canvases, const Overlay& overlay) {
    glm::ivec2 size = drawableSize();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, size.x, size.y);
    glm::vec2 screen{float(Screen::width()), float(Screen::height())};
    CountPass(RenderPass::UI, false);
    ui_.Draw(canvases, overlay, screen, float(size.x) / screen.x);
    stats_.uiDrawCalls = ui_.lastDrawCalls();
}

bool GLRenderer::Screenshot(const std::string& path, std::string* error) {
    glm::ivec2 size = drawableSize();
    return FrameCapture::SavePng(path, size.x, size.y, error);
}

} // namespace tw
