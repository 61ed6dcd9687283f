// Draws small scenes through the real GL backend in an offscreen window (SDL's offscreen driver,
// EGL) and checks the pixels of the saved screenshots.
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpritePainter.h"
#include "engine/render/UISprites.h"
#include "engine/render/gl/FontLocator.h"
#include "engine/render/gl/FrameCapture.h"
#include "engine/render/gl/GLParticleRenderer.h"
#include "engine/render/gl/GLRenderer.h"
#include "engine/render/gl/GpuTextureCache.h"
#include "engine/systems/StandardSystems.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <link.h>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace tw {
namespace {

const glm::vec4 kSky{0.56f, 0.82f, 0.96f, 1.0f};

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    glm::ivec3 at(int x, int y) const {
        const uint8_t* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
        return {p[0], p[1], p[2]};
    }
    // Pixels inside a screen rectangle (top-left origin) that differ from `background` by > 60.
    int Inked(const Rect& r, glm::ivec3 background) const {
        int n = 0;
        for (int y = int(r.y); y < int(r.y + r.height); ++y)
            for (int x = int(r.x); x < int(r.x + r.width); ++x) {
                glm::ivec3 d = glm::abs(at(x, y) - background);
                n += d.x + d.y + d.z > 60;
            }
        return n;
    }
};

Picture LoadPng(const std::string& path) {
    Picture pic;
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) return pic;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(s);
    pic.width = rgba->w;
    pic.height = rgba->h;
    pic.rgba.resize(size_t(pic.width) * size_t(pic.height) * 4);
    for (int y = 0; y < pic.height; ++y)
        std::memcpy(&pic.rgba[size_t(y) * size_t(pic.width) * 4], static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    size_t(pic.width) * 4);
    SDL_FreeSurface(rgba);
    return pic;
}

std::string TempPng(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("tw_" + name + "_" + std::to_string(getpid()) + ".png")).string();
}

// Mesa's software driver keeps caches in its globals that it never frees; once the context goes
// and the driver is unloaded, the leak checker finds them unreachable and blames the test. The
// loaded driver (any "*_dri.so") is pinned for the life of the process instead.
void PinGLDriver() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            const char* name = info->dlpi_name;
            const size_t n = name ? std::strlen(name) : 0;
            if (n > 7 && std::strcmp(name + n - 7, "_dri.so") == 0)
                dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

class RenderGLTest : public ::testing::Test {
protected:
    void SetUp() override { Open({}); }
    void TearDown() override {
        world.reset(); // GL objects go before the context
        window.reset();
    }
    void Open(WindowOptions o) {
        world.reset();
        window.reset();
        o.offscreen = true;
        o.maxFps = 0;
        std::string error;
        window = Window::Create(o, &error);
        if (!window) GTEST_SKIP() << "no GL context can be created here: " << error;
        PinGLDriver();
        world = std::make_unique<World>();
        ui = &StandardSystems(*world).ui;
        renderer = &world->AddSystem<GLRenderer>();
        ASSERT_TRUE(renderer->Init(*world, &error)) << error;
    }

    Camera& AddCamera() {
        GameObject& go = world->CreateObject("Camera");
        go.SetTag("MainCamera");
        go.transform().SetPosition({0, 0, -6});
        auto& cam = go.AddComponent<Camera>();
        cam.clearColor = cam.fogColor = kSky;
        GameObject& sun = world->CreateObject("Sun");
        sun.transform().SetLocalEulerAngles({40, -20, 0});
        sun.AddComponent<Light>();
        return cam;
    }
    MeshRenderer& AddMesh(Mesh mesh, std::shared_ptr<Material> material, glm::vec3 at) {
        GameObject& go = world->CreateObject("Mesh");
        go.transform().SetPosition(at);
        auto& r = go.AddComponent<MeshRenderer>();
        r.mesh = std::make_shared<Mesh>(std::move(mesh));
        r.material = std::move(material);
        return r;
    }
    RectTransform& AddUi(Transform& parent, const char* name, glm::vec2 pos, glm::vec2 size) {
        GameObject& go = world->CreateObject(name, &parent);
        auto& rt = go.AddComponent<RectTransform>();
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(pos);
        return rt;
    }
    // Saves and reloads the frame; with TW_RENDER_TEST_OUT=DIR set the PNG is kept there.
    Picture Shoot(const std::string& name) {
        const char* keep = std::getenv("TW_RENDER_TEST_OUT");
        std::string path = keep ? (std::filesystem::path(keep) / (name + ".png")).string() : TempPng(name), error;
        EXPECT_TRUE(window->Screenshot(path, &error)) << error;
        Picture p = LoadPng(path);
        if (!keep) std::filesystem::remove(path);
        return p;
    }

    std::unique_ptr<Window> window;
    std::unique_ptr<World> world;
    UISystem* ui = nullptr;
    GLRenderer* renderer = nullptr;
};

TEST_F(RenderGLTest, TestSceneShowsTheLitMeshAPanelAndTextInBothLanguages) {
    Camera& cam = AddCamera();
    Mesh box = MeshBuilder::Box({2, 2, 2});
    MeshBuilder::Tint(box, {0.9f, 0.15f, 0.1f, 1});
    MeshRenderer& mesh = AddMesh(std::move(box), std::make_shared<Material>("Standard"), {0, 2.2f, 0});
    mesh.transform().SetLocalEulerAngles({0, 35, 0});

    GameObject& canvas = world->CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    RectTransform& panel = AddUi(canvas.transform(), "Panel", {0, -450}, {900, 700});
    auto& img = panel.gameObject().AddComponent<Image>();
    img.sprite = sprites::Panel;
    img.type = Image::Sliced;
    auto addText = [&](const char* name, const char* s, float y) -> RectTransform& {
        RectTransform& rt = AddUi(panel.transform(), name, {0, y}, {760, 120});
        auto& t = rt.gameObject().AddComponent<Text>();
        t.text = s;
        t.fontSize = 64;
        t.color = {0.1f, 0.2f, 0.35f, 1};
        return rt;
    };
    RectTransform& english = addText("English", "Hello, captain!", 180);
    RectTransform& chinese = addText("Chinese", "你好，船长！", -180);

    for (int i = 0; i < 3; ++i) world->Step(1.0 / 60.0);
    window->Present(); // the driver's screenshot comes after the frame was presented
    Picture pic = Shoot("scene");
    ASSERT_EQ(pic.width, 540);
    ASSERT_EQ(pic.height, 960);

    // Not blank: many colours.
    std::set<uint32_t> colours;
    for (size_t i = 0; i < pic.rgba.size(); i += 4 * 7)
        colours.insert(uint32_t(pic.rgba[i]) << 16 | uint32_t(pic.rgba[i + 1]) << 8 | pic.rgba[i + 2]);
    EXPECT_GT(colours.size(), 200u);

    // Sky where nothing is drawn.
    glm::ivec3 sky = pic.at(10, 10);
    EXPECT_NEAR(sky.r, int(kSky.r * 255), 3);
    EXPECT_NEAR(sky.b, int(kSky.b * 255), 3);

    // The mesh: red, lit (the faces turned to the sun brighter than the shaded ones).
    glm::vec3 c = cam.WorldToScreenPoint(mesh.transform().position());
    glm::ivec3 red = pic.at(int(c.x), pic.height - int(c.y));
    EXPECT_GT(red.r, 120);
    EXPECT_GT(red.r, red.g + 60);
    EXPECT_GT(red.r, red.b + 60);
    glm::vec3 left = cam.WorldToScreenPoint(mesh.transform().position() + glm::vec3(-0.6f, 0.0f, -1.2f));
    glm::vec3 right = cam.WorldToScreenPoint(mesh.transform().position() + glm::vec3(0.7f, 0.0f, -1.0f));
    glm::ivec3 faceA = pic.at(int(left.x), pic.height - int(left.y)),
               faceB = pic.at(int(right.x), pic.height - int(right.y));
    EXPECT_GT(std::abs(faceA.r - faceB.r), 15) << "two faces of the box are shaded differently";

    // The panel: white between the texts.
    Rect p = panel.ScreenRect();
    glm::ivec3 card = pic.at(int(p.center().x), int(p.center().y));
    EXPECT_GT(card.r, 225);
    EXPECT_GT(card.g, 225);
    EXPECT_GT(card.b, 225);

    // Text pixels in both rectangles, dark on the card.
    int en = pic.Inked(english.ScreenRect(), card), zh = pic.Inked(chinese.ScreenRect(), card);
    EXPECT_GT(en, 300);
    EXPECT_GT(zh, 300);
    EXPECT_GT(renderer->stats().meshesDrawn, 0);
    EXPECT_LE(renderer->stats().uiDrawCalls, 2) << "sprites and glyphs share one atlas";
}

TEST_F(RenderGLTest, DesktopGL33FallbackDrawsWithTheSameShaders) {
    WindowOptions o;
    o.forceDesktopGL = true;
    Open(o);
    if (!window) return;
    EXPECT_TRUE(window->isDesktopGL());
    Camera& cam = AddCamera();
    Mesh box = MeshBuilder::Box({2, 2, 2});
    MeshBuilder::Tint(box, {0.1f, 0.8f, 0.2f, 1});
    MeshRenderer& mesh = AddMesh(std::move(box), std::make_shared<Material>("Mobile/Diffuse"), {0, 0, 0});
    world->Step(1.0 / 60.0);
    Picture pic = Shoot("core");
    glm::vec3 c = cam.WorldToScreenPoint(mesh.transform().position());
    glm::ivec3 green = pic.at(int(c.x), pic.height - int(c.y));
    EXPECT_GT(green.g, green.r + 60);
}

TEST_F(RenderGLTest, WaterFlowsByItsMaterialAndStopsAtZero) {
    Camera& cam = AddCamera();
    cam.transform().SetPosition({0, 3, -6});
    cam.transform().SetLocalEulerAngles({30, 0, 0});
    auto water = std::make_shared<Material>("Water");
    water->texture = "Water";
    water->SetFloat(MaterialProperties::FlowSpeed, 0.5f);
    AddMesh(MeshBuilder::Plane({20, 40}, 4, 8, {2, 4}), water, {0, 0, 10});
    auto frame = [&] {
        world->Step(1.0 / 30.0);
        std::vector<uint8_t> px;
        std::string error;
        EXPECT_TRUE(FrameCapture::Read(540, 960, &px, &error)) << error;
        return px;
    };
    frame();
    auto a = frame(), b = frame();
    EXPECT_NE(a, b) << "the texture moves";
    water->SetFloat(MaterialProperties::FlowSpeed, 0.0f);
    frame();
    auto c = frame(), d = frame();
    EXPECT_EQ(c, d) << "still water stands still";
}

// The flow offset wraps at a whole texture length; neither texture layer may jump when it does.
// Small steps either side of the wrap change the picture as little as each other.
TEST_F(RenderGLTest, WaterFlowsOnWithoutAJumpWhenItsOffsetWraps) {
    Camera& cam = AddCamera();
    cam.transform().SetPosition({0, 3, -6});
    cam.transform().SetLocalEulerAngles({30, 0, 0});
    auto water = std::make_shared<Material>("Water");
    water->texture = "Water";
    AddMesh(MeshBuilder::Plane({20, 40}, 4, 8, {2, 4}), water, {0, 0, 10});
    const float dt = 1.0f / 60.0f;
    auto frameAt = [&](float step) { // one frame that moves the texture by `step` lengths
        water->SetFloat(MaterialProperties::FlowSpeed, step / dt);
        world->Step(dt);
        std::vector<uint8_t> px;
        std::string error;
        EXPECT_TRUE(FrameCapture::Read(540, 960, &px, &error)) << error;
        return px;
    };
    auto change = [](const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
        long sum = 0;
        for (size_t i = 0; i < a.size() && i < b.size(); ++i) sum += std::abs(int(a[i]) - int(b[i]));
        return sum;
    };
    frameAt(0.0f);
    std::vector<uint8_t> a = frameAt(0.994f), b = frameAt(0.004f), c = frameAt(0.004f);
    ASSERT_LT(water->flowOffset(), 0.5f) << "the offset wrapped";
    long steady = change(a, b), wrap = change(b, c);
    ASSERT_GT(steady, 0);
    EXPECT_LT(wrap, steady * 2) << "the wrap shows as a jump (" << wrap << " against " << steady << ")";
}

// A soft particle half under a level water surface, seen from above: the surface hides the lower
// half. Without a fade the visible half ends in a hard line along the surface; with the surface
// fade the particle thins out to nothing before it reaches the water.
TEST_F(RenderGLTest, ParticlesFadeIntoTheWaterInsteadOfEndingInALine) {
    Camera& cam = AddCamera();
    cam.transform().SetPosition({0, 1.5f, -5});
    cam.transform().LookAt({0, 0.3f, 0});
    auto water = std::make_shared<Material>("Water", glm::vec4(0.2f, 0.45f, 0.8f, 1));
    water->texture = "White";
    AddMesh(MeshBuilder::Plane({40, 40}, 4, 4, {1, 1}), water, {0, 0, 10});
    GameObject& fx = world->CreateObject("Foam");
    auto& ps = fx.AddComponent<ParticleSystem>();
    ps.worldSpace = true;
    ps.shape = ParticleSystem::Shape::Point;
    ps.loop = false;
    ps.duration = 100.0f;
    ps.rateOverTime = 0.0f;
    ps.burstCount = 1;
    ps.startSpeed = 0.0f;
    ps.startLifetime = 100.0f;
    ps.startSize = 3.0f;
    ps.startColor = ps.endColor = glm::vec4(1.0f);
    ps.surfaceFade = 0.8f;
    fx.SetActive(false);

    auto column = [&] { // brightness down the column through the particle, top to bottom
        world->Step(1.0 / 60.0);
        std::vector<uint8_t> px;
        std::string error;
        EXPECT_TRUE(FrameCapture::Read(540, 960, &px, &error)) << error;
        std::vector<int> lum(960);
        for (int y = 0; y < 960; ++y) {
            const uint8_t* p = &px[(size_t(y) * 540 + 270) * 4];
            lum[size_t(y)] = p[0] + p[1] + p[2];
        }
        return lum;
    };
    const std::vector<int> bare = column();
    fx.SetActive(true);
    const int cut = 960 - int(cam.WorldToScreenPoint({0, 0, 0}).y); // the surface through its centre
    struct Seen {
        int peak = 0, step = 0, atSurface = 0;
    };
    auto look = [&] {
        std::vector<int> lum = column();
        Seen s;
        for (int y = 1; y < 960; ++y) {
            int d = lum[size_t(y)] - bare[size_t(y)], above = lum[size_t(y - 1)] - bare[size_t(y - 1)];
            s.peak = std::max(s.peak, d);
            s.step = std::max(s.step, std::abs(d - above));
        }
        for (int y = cut - 3; y < cut; ++y) s.atSurface = std::max(s.atSurface, lum[size_t(y)] - bare[size_t(y)]);
        return s;
    };
    ASSERT_EQ(ps.particleCount(), 1);
    Seen faded = look();
    EXPECT_GT(faded.peak, 60) << "the particle shows above the water";
    EXPECT_LT(faded.atSurface, 12) << "nothing of it is left where it meets the water";
    EXPECT_LT(faded.step, 20) << "no hard line in the column";

    ps.surfaceFade = 0.0f;
    Seen cut0 = look();
    EXPECT_GT(cut0.step, 100) << "without the fade the surface cuts the particle (the fault this guards)";
}

// Particles are drawn as outlines fitted round what of them can show. Over the water, with the
// wake's soft dots fading and growing across the surface, a burst of stars far off (small on
// screen: read from the coarser mip levels) and stretched streaks, the fitted outlines draw the
// picture the whole quads draw: no pixel moves by more than a faint rim's step.
TEST_F(RenderGLTest, FittedParticlesDrawThePictureOfTheirWholeQuads) {
    Camera& cam = AddCamera();
    cam.transform().SetPosition({0, 3.2f, -7.5f});
    cam.transform().LookAt({0, 0.6f, 4});
    auto add = [&](const char* name, glm::vec3 at, glm::vec3 euler) -> ParticleSystem& {
        GameObject& go = world->CreateObject(name);
        go.transform().SetPosition(at);
        go.transform().SetLocalEulerAngles(euler);
        auto& ps = go.AddComponent<ParticleSystem>();
        ps.worldSpace = true;
        ps.randomSeed = 7;
        return ps;
    };
    ParticleSystem& wake = add("Wake", {0.4f, 0.3f, 2}, {0, 180, 0});
    wake.startLifetime = 1.5f;
    wake.startSpeed = 3.0f;
    wake.startSize = 0.6f;
    wake.endSizeScale = 3.0f;
    wake.startColor = {1, 1, 1, 0.9f};
    wake.endColor = {1, 1, 1, 0};
    wake.rateOverTime = 30.0f;
    wake.shapeAngle = 20.0f;
    wake.surfaceHeight = 0.12f;
    wake.surfaceFade = 0.35f;
    ParticleSystem& stars = add("Stars", {-2, 1, 40}, {0, 0, 0});
    stars.shape = ParticleSystem::Shape::Sphere;
    stars.texture = "Sparkle";
    stars.additive = true;
    stars.startSize = 0.5f;
    stars.startLifetime = 3.0f;
    stars.startColor = stars.endColor = glm::vec4(1.0f, 0.8f, 0.2f, 1.0f);
    stars.endColor.a = 0.05f;
    stars.rateOverTime = 20.0f;
    ParticleSystem& lines = add("Lines", {0, 1.2f, 6}, {0, 180, 0});
    lines.shape = ParticleSystem::Shape::Box;
    lines.shapeBox = {6, 2, 1};
    lines.renderMode = ParticleSystem::RenderMode::Stretched;
    lines.startSize = 0.1f;
    lines.startSpeed = 10.0f;
    lines.startColor = {1, 1, 1, 0.7f};
    lines.rateOverTime = 30.0f;
    for (int i = 0; i < 60; ++i) world->Step(1.0 / 60.0);
    const int total = wake.particleCount() + stars.particleCount() + lines.particleCount();
    ASSERT_GT(wake.particleCount(), 20);

    ViewState view;
    view.view = cam.ViewMatrix();
    view.viewProj = cam.ProjectionMatrix(540.0f / 960.0f) * view.view;
    view.cameraPos = cam.transform().position();
    view.fogColor = cam.fogColor;
    view.fog = {cam.fogStart, cam.fogEnd, 1.0f};
    GpuTextureCache textures;
    GLParticleRenderer particles;
    std::string error;
    ASSERT_TRUE(particles.Init(&error)) << error;
    struct Drawn {
        int particles = 0;
        std::vector<uint8_t> px;
    };
    auto draw = [&](bool fitted) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, 540, 960);
        glClearColor(0.2f, 0.35f, 0.6f, 1.0f);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        particles.SetFitting(fitted);
        Drawn d;
        d.particles = particles.Draw(*world, view, textures);
        EXPECT_TRUE(FrameCapture::Read(540, 960, &d.px, &error)) << error;
        return d;
    };
    const Drawn whole = draw(false), fitted = draw(true);
    EXPECT_EQ(whole.particles, total);
    EXPECT_LE(fitted.particles, total);
    EXPECT_GT(fitted.particles, total / 2);
    int lit = 0, moved = 0, most = 0;
    for (size_t i = 0; i < whole.px.size(); ++i) {
        const int d = std::abs(int(whole.px[i]) - int(fitted.px[i]));
        most = std::max(most, d);
        moved += d > 0;
        lit += whole.px[i] != (i % 4 == 0 ? 51 : i % 4 == 1 ? 89 : i % 4 == 2 ? 153 : whole.px[i]);
    }
    EXPECT_GT(lit, 20000) << "the particles cover a good part of the frame";
    EXPECT_LE(most, 2) << "no pixel moves by more than a faint rim's step";
    EXPECT_LT(moved, lit / 20);
}

// A picture twice as wide as high with a round sun in its middle, drawn into a box of another
// shape: stretched the sun is an ellipse; at the sprite's aspect it stays round, fitted inside the
// box or covering it with the overflow cropped (a backdrop).
TEST_F(RenderGLTest, AnImageAtItsSpritesAspectKeepsCirclesRoundFittedOrCropped) {
    SpritePainter painter(200, 100);
    painter.Fill([](glm::vec2 q) { return SpritePainter::Circle(q, {100, 50}, 40); }, glm::vec4(1.0f));
    SpriteLibrary::Register("test_sun", painter.Finish());
    GameObject& canvas = world->CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    RectTransform& box = AddUi(canvas.transform(), "Backdrop", {0, 0}, {1080, 600}); // 540x300 pixels
    Image& img = box.gameObject().AddComponent<Image>();
    img.sprite = "test_sun";
    struct Case {
        const char* name;
        bool preserveAspect, cropToFill;
        int width, height; // of the sun in pixels
    } cases[] = {
        {"stretched", false, false, 216, 240},
        {"fitted", true, false, 216, 216},
        {"cropped", true, true, 240, 240},
    };
    for (const Case& c : cases) {
        img.preserveAspect = c.preserveAspect;
        img.cropToFill = c.cropToFill;
        world->Step(1.0 / 60.0);
        Picture pic = Shoot(std::string("aspect_") + c.name);
        const glm::ivec3 bg = pic.at(5, 5);
        auto lit = [&](int x, int y) {
            glm::ivec3 d = glm::abs(pic.at(x, y) - bg);
            return d.x + d.y + d.z > 300;
        };
        int w = 0, h = 0;
        for (int x = 0; x < pic.width; ++x) w += lit(x, 480);
        for (int y = 0; y < pic.height; ++y) h += lit(270, y);
        EXPECT_NEAR(w, c.width, 4) << c.name;
        EXPECT_NEAR(h, c.height, 4) << c.name;
    }
}

// A large picture (a texture of its own) that is not drawn for a while gives its texture back, and
// the pixels it was painted from are let go once uploaded; drawn again, it is painted and uploaded
// again and looks the same.
TEST_F(RenderGLTest, AnIdleLargePictureGivesItsMemoryBackAndComesBackTheSame) {
    static int painted; // the library keeps the painter for the life of the process
    painted = 0;
    SpriteLibrary::RegisterPainter("test_large", [] {
        ++painted;
        SpritePainter p(400, 300);
        p.Fill([](glm::vec2 q) { return SpritePainter::Circle(q, {200, 150}, 120); }, {1.0f, 0.6f, 0.1f, 1.0f});
        return p.Finish();
    });
    GameObject& canvas = world->CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    RectTransform& box = AddUi(canvas.transform(), "Large", {0, 0}, {800, 600});
    box.gameObject().AddComponent<Image>().sprite = "test_large";
    world->Step(1.0 / 60.0);
    const Picture first = Shoot("large_first");
    EXPECT_TRUE(SpriteLibrary::Find("test_large")->image.rgba.empty());
    EXPECT_EQ(painted, 1);

    box.gameObject().SetActive(false);
    for (int i = 0; i < 150; ++i) world->Step(1.0 / 60.0);
    EXPECT_EQ(painted, 1); // nothing is painted while it is not shown
    box.gameObject().SetActive(true);
    world->Step(1.0 / 60.0);
    const Picture again = Shoot("large_again");
    EXPECT_EQ(painted, 2);
    ASSERT_EQ(again.width, first.width);
    for (int y = 0; y < first.height; y += 7)
        for (int x = 0; x < first.width; x += 7) ASSERT_EQ(again.at(x, y), first.at(x, y)) << x << "," << y;
    EXPECT_GT(first.at(270, 480).r, 200); // the disc is there at all
}

TEST_F(RenderGLTest, UiOnlySceneHasTheBackgroundAndScalesWithTheWindow) {
    GameObject& canvas = world->CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    RectTransform& icon = AddUi(canvas.transform(), "Coin", {0, 0}, {200, 200});
    icon.gameObject().AddComponent<Image>().sprite = sprites::IconCoin;
    world->Step(1.0 / 60.0);
    Picture pic = Shoot("ui");
    glm::ivec3 bg = pic.at(5, 5), gold = pic.at(270 - 22, 482); // the coin's face, beside its star
    EXPECT_NEAR(bg.b, int(renderer->backgroundColor.b * 255), 3);
    EXPECT_GT(gold.r, 200);
    EXPECT_GT(gold.r, gold.b + 80);
    // 200 reference units at half scale: the coin spans about 100 window pixels.
    int span = 0;
    for (int x = 0; x < pic.width; ++x) {
        glm::ivec3 d = glm::abs(pic.at(x, 480) - bg);
        span += d.x + d.y + d.z > 60;
    }
    EXPECT_NEAR(span, 90, 15);
}

TEST(FontLocatorTest, FindsAChineseFaceOrSaysWhy) {
    FontFace face;
    std::string error;
    unsetenv("TIDEWAKE_FONT");
    ASSERT_TRUE(FontLocator::Find(&face, &error)) << error;
    EXPECT_TRUE(FontLocator::HasChinese(face.path, face.index));

    setenv("TIDEWAKE_FONT", "/nonexistent/font.ttf", 1);
    EXPECT_FALSE(FontLocator::Find(&face, &error));
    EXPECT_NE(error.find("TIDEWAKE_FONT=/nonexistent/font.ttf"), std::string::npos) << error;

    const std::string latin = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (std::filesystem::exists(latin)) {
        setenv("TIDEWAKE_FONT", latin.c_str(), 1);
        EXPECT_FALSE(FontLocator::Find(&face, &error)) << "a font without 你 is refused";
        EXPECT_NE(error.find("no face of it has"), std::string::npos) << error;
    }
    const std::string ttc = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    if (std::filesystem::exists(ttc)) {
        setenv("TIDEWAKE_FONT", (ttc + ":1").c_str(), 1);
        ASSERT_TRUE(FontLocator::Find(&face, &error)) << error;
        EXPECT_EQ(face.path, ttc);
        EXPECT_EQ(face.index, 1);
    }
    unsetenv("TIDEWAKE_FONT");
}

TEST_F(RenderGLTest, MissingFontIsOneClearErrorAtStart) {
    setenv("TIDEWAKE_FONT", "/nonexistent/font.ttf", 1);
    World other;
    GLRenderer& r = other.AddSystem<GLRenderer>();
    std::string error;
    EXPECT_FALSE(r.Init(other, &error));
    unsetenv("TIDEWAKE_FONT");
    EXPECT_EQ(error.rfind("render: TIDEWAKE_FONT=", 0), 0u) << error;
}

} // namespace
} // namespace tw
