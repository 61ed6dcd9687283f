// render_bench: time per rendered frame of a scene with 200 lit meshes, a water surface, a wake and
// a full-screen UI with 30 texts (both languages) at 540×960 offscreen, as a ratio to a bare
// clear-and-swap frame measured in the same run. Every frame ends with glFinish, so the time is
// the GPU's (llvmpipe: the CPU's) as well as ours.
//
//   render_bench [--frames N] [--size WxH] [--msaa N]
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/UISprites.h"
#include "engine/render/gl/GLRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/systems/StandardSystems.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <epoxy/gl.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace tw;

// Both values are in seconds; main multiplies by 1e3 where it prints milliseconds.
struct Timing {
    double median = 0, mean = 0;
};

// Seconds since an arbitrary start, so only the difference between two calls means anything.
double Now() { return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency()); }

// Runs the callable the given number of times and times each call on its own. The count must be at
// least 1: with no samples the mean would divide by zero and the median would read past the end of
// an empty vector. main clamps --frames for this reason.
template <class F>
Timing Measure(int frames, F&& frame) {
    std::vector<double> t;
    t.reserve(size_t(frames));
    for (int i = 0; i < frames; ++i) {
        double start = Now();
        frame();
        // GL calls may return before their work is done. Waiting here, before the clock is read,
        // charges each frame with its own drawing rather than leaving it to the next one.
        glFinish();
        t.push_back(Now() - start);
    }
    Timing r;
    for (double x : t) r.mean += x;
    r.mean /= double(t.size());
    std::sort(t.begin(), t.end());
    // With an even count this takes the upper of the two middle samples, not their average: 300
    // frames give t[150], the 151st smallest.
    r.median = t[t.size() / 2];
    return r;
}

RectTransform& AddUi(Transform& parent, const char* name, glm::vec2 pos, glm::vec2 size) {
    GameObject& go = CreateGameObject(name, &parent);
    auto& rt = go.AddComponent<RectTransform>();
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(pos);
    return rt;
}

void BuildScene() {
    BuildScope build;
    GameObject& cam = CreateGameObject("Camera");
    cam.SetTag("MainCamera");
    cam.transform().SetPosition({0, 6, -9});
    cam.transform().SetLocalEulerAngles({25, 0, 0});
    cam.AddComponent<Camera>();
    GameObject& sun = CreateGameObject("Sun");
    sun.transform().SetLocalEulerAngles({50, -30, 0});
    sun.AddComponent<Light>();

    auto water = std::make_shared<Material>("Water");
    water->texture = "Water";
    water->SetFloat(MaterialProperties::FlowSpeed, 0.5f);
    water->SetFloat(MaterialProperties::WaveHeight, 0.1f);
    GameObject& surface = CreateGameObject("Water");
    surface.transform().SetPosition({0, 0, 60});
    auto& wr = surface.AddComponent<MeshRenderer>();
    wr.mesh = std::make_shared<Mesh>(MeshBuilder::Plane({40, 160}, 20, 80, {4, 16}));
    wr.material = water;

    auto standard = std::make_shared<Material>("Standard");
    auto gold = std::make_shared<Material>("Standard", glm::vec4(1.0f, 0.8f, 0.2f, 1.0f));
    // The 200 renderers below share these four meshes and two materials through shared_ptr, so the
    // scene has many objects but little distinct geometry.
    std::shared_ptr<Mesh> meshes[] = {
        std::make_shared<Mesh>(MeshBuilder::Rock(1.0f, 1)), std::make_shared<Mesh>(MeshBuilder::Rock(0.8f, 2)),
        std::make_shared<Mesh>(MeshBuilder::Coin(0.45f, 0.12f)), std::make_shared<Mesh>(MeshBuilder::Box({1, 1, 1}))};
    for (int i = 0; i < 200; ++i) {
        GameObject& go = CreateGameObject("Mesh");
        // Ten columns 1.6 apart, centred on x = 0, and twenty rows 3 apart. The integer division
        // picks the row: i = 57 is column 7, row 5, so x = 4.0 and z = 17.
        go.transform().SetPosition({float(i % 10) * 1.6f - 7.2f, 0.5f, 2.0f + float(i / 10) * 3.0f});
        go.transform().SetLocalEulerAngles({0, float(i * 37 % 360), 0});
        auto& r = go.AddComponent<MeshRenderer>();
        r.mesh = meshes[i % 4];
        // Index 2 in meshes is the coin, so a quarter of the objects, 50 of them, are gold.
        r.material = i % 4 == 2 ? gold : standard;
    }
    GameObject& wake = CreateGameObject("Wake");
    wake.transform().SetPosition({0, 0.1f, -1});
    wake.transform().SetLocalEulerAngles({0, 180, 0});
    auto& ps = wake.AddComponent<ParticleSystem>();
    // 60 particles a second living 1.2 s each level off at about 72 alive.
    ps.rateOverTime = 60;
    ps.startLifetime = 1.2f;
    ps.startSize = 0.5f;
    ps.endSizeScale = 2.0f;
    ps.endColor = {1, 1, 1, 0};
    ps.worldSpace = true;
    ps.prewarm = true;

    GameObject& canvas = CreateGameObject("Canvas");
    canvas.AddComponent<Canvas>();
    RectTransform& panel = AddUi(canvas.transform(), "Panel", {0, 0}, {1000, 1800});
    auto& img = panel.gameObject().AddComponent<Image>();
    img.sprite = sprites::Panel;
    img.type = Image::Sliced;
    // Two columns at x = -220 and 220, fifteen rows from y = 820 down to -720. A 420 by 100 box on
    // a 440 by 110 pitch keeps neighbours from overlapping.
    for (int i = 0; i < 30; ++i) {
        RectTransform& rt =
            AddUi(panel.transform(), "Text", {float(i % 2) * 440 - 220, 820 - float(i / 2) * 110}, {420, 100});
        auto& t = rt.gameObject().AddComponent<Text>();
        t.text = i % 2 ? "分数 : " + std::to_string(1000 + i * 37) : "Score : " + std::to_string(1000 + i * 37);
        t.fontSize = 44;
        t.color = {0.15f, 0.2f, 0.3f, 1};
    }
}

} // namespace

int main(int argc, char** argv) {
    int frames = 300;
    WindowOptions o;
    o.offscreen = true;
    o.maxFps = 0;
    // Arguments are read in pairs, so a last flag without a value is ignored, and an unknown flag
    // is skipped together with its value. A --frames value that isn't a number reads as 0 and
    // becomes 1.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--frames"))
            frames = std::max(1, std::atoi(argv[i + 1]));
        else if (!std::strcmp(argv[i], "--size"))
            std::sscanf(argv[i + 1], "%dx%d", &o.width, &o.height);
        else if (!std::strcmp(argv[i], "--msaa"))
            o.msaa = std::atoi(argv[i + 1]);
    }
    std::string error;
    auto window = Window::Create(o, &error);
    if (!window) {
        std::fprintf(stderr, "render_bench: %s\n", error.c_str());
        return 1;
    }
    glm::ivec2 d = window->drawableSize();
    // Measured before the World and its renderer exist, so none of their work is in the baseline.
    // Present is inside both measurements.
    Timing bare = Measure(frames, [&] {
        glViewport(0, 0, d.x, d.y);
        glClearColor(0.5f, 0.7f, 0.9f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        window->Present();
    });
    Timing scene;
    GLRenderer::Stats stats;
    {
        // Leaving this block destroys the systems and then the world while the window, declared
        // earlier, is still alive.
        World world;
        StandardSystems systems(world);
        auto& gl = world.AddSystem<GLRenderer>();
        if (!gl.Init(world, &error)) {
            std::fprintf(stderr, "render_bench: %s\n", error.c_str());
            return 1;
        }
        BuildScene();
        // Left out of the timing, as first-use work would raise the mean far more than the median.
        for (int i = 0; i < 30; ++i) world.Step(1.0 / 60.0); // glyphs and meshes reach the GPU
        // The fixed step makes the simulated time depend on the frame count and not on the
        // machine's speed: 300 frames are always 5 s.
        scene = Measure(frames, [&] {
            world.Step(1.0 / 60.0);
            window->Present();
        });
        // Copied out because the renderer is gone by the time the figures are printed.
        stats = gl.stats();
    }
    std::printf("render_bench: %dx%d, %s, %dx MSAA, %d frames\n", d.x, d.y, window->glVersion().c_str(),
                window->samples(), frames);
    std::printf("  bare clear+swap : median %.3f ms, mean %.3f ms\n", bare.median * 1e3, bare.mean * 1e3);
    std::printf("  scene           : median %.3f ms, mean %.3f ms (%d meshes drawn, %d culled, %d particles, %d UI "
                "draw calls)\n",
                scene.median * 1e3, scene.mean * 1e3, stats.meshesDrawn, stats.meshesCulled, stats.particles,
                stats.uiDrawCalls);
    std::printf("  ratio scene/bare: %.2f (median), %.2f (mean)\n", scene.median / bare.median, scene.mean / bare.mean);
    return 0;
}
