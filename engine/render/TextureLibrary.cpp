/*
 * Generates the built-in textures from tiling noise or painted shapes, and keeps them in one map
 * together with registered ones. Find looks in the map first and falls back to Builtin, so a
 * picture registered under a built-in name is the one returned. The noise is built in layers: Hash
 * gives lattice values, TiledNoise blends them, Fbm sums octaves, and Generate turns a colour
 * function over the unit square into bytes.
 */
#include "engine/render/TextureLibrary.h"

#include "engine/render/SpritePainter.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <map>
#include <memory>

namespace tw {
namespace {

uint64_t g_version = 0;

std::map<std::string, std::unique_ptr<Texture>, std::less<>>& Textures() {
    static std::map<std::string, std::unique_ptr<Texture>, std::less<>> textures;
    return textures;
}

// Mixes the cell and seed in unsigned arithmetic, where overflow wraps by definition. Just 24 bits
// are kept because a float holds such integers exactly; the result runs from 0 to 1 inclusive.
float Hash(int x, int y, int seed) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + uint32_t(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float((h ^ (h >> 16)) & 0xFFFFFF) / float(0xFFFFFF);
}

// Value noise that tiles with the given period (lattice cells across the texture).
float TiledNoise(float x, float y, int periodX, int periodY, int seed) {
    int ix = int(std::floor(x)), iy = int(std::floor(y));
    float fx = x - float(ix), fy = y - float(iy);
    auto at = [&](int i, int j) {
        // The second modulo brings negative indices into range: with period 4, -1 becomes 3. Index
        // 4 becomes 0, so the right edge meets the left without a seam.
        return Hash(((i % periodX) + periodX) % periodX, ((j % periodY) + periodY) % periodY, seed);
    };
    // The eased weights have zero slope at lattice points, which hides creases between cells.
    float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    float a = glm::mix(at(ix, iy), at(ix + 1, iy), sx), b = glm::mix(at(ix, iy + 1), at(ix + 1, iy + 1), sx);
    return glm::mix(a, b, sy);
}

// Fractal noise over a unit square, tiling, `px`×`py` cells at the first octave.
float Fbm(float u, float v, int px, int py, int seed, int octaves = 4) {
    float sum = 0.0f, amp = 0.5f, norm = 0.0f;
    for (int o = 0; o < octaves; ++o) {
        // Frequency and period double together, so u = 1 lands on a whole period in each octave
        // and the sum still tiles.
        int fx = px << o, fy = py << o;
        sum += amp * TiledNoise(u * float(fx), v * float(fy), fx, fy, seed + o * 17);
        norm += amp;
        amp *= 0.5f;
    }
    // Four octaves weigh 0.9375 in total; dividing by that keeps the result in 0..1 for whatever
    // octave count is used.
    return sum / norm;
}

PixelImage Generate(int size, const std::function<glm::vec4(float, float)>& colour) {
    PixelImage img;
    img.width = img.height = size;
    img.rgba.resize(size_t(size) * size_t(size) * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Colours are sampled at texel centres and clamped first, since a value outside 0..1
            // would not fit a byte.
            glm::vec4 c =
                glm::clamp(colour((float(x) + 0.5f) / float(size), (float(y) + 0.5f) / float(size)), 0.0f, 1.0f);
            uint8_t* p = img.at(x, y);
            for (int k = 0; k < 4; ++k) p[k] = uint8_t(std::lround(c[k] * 255.0f));
        }
    return img;
}

PixelImage Water() {
    return Generate(256, [](float u, float v) {
        float body = Fbm(u, v, 4, 4, 11);
        // Twelve cells across u but two along v stretch the noise into streaks along v.
        float streaks = Fbm(u, v, 12, 2, 23);
        float foam = glm::smoothstep(0.64f, 0.70f, streaks) * (0.5f + 0.5f * Fbm(u, v, 16, 16, 5, 2));
        float cells = Fbm(u, v, 6, 3, 41, 3);
        // The difference peaks at 1 where the noise is 0.5 and is zero outside 0.47..0.53, which
        // draws thin lines along that contour.
        float ripple = glm::smoothstep(0.47f, 0.5f, cells) - glm::smoothstep(0.5f, 0.53f, cells);
        glm::vec3 deep{0.04f, 0.40f, 0.74f}, light{0.12f, 0.60f, 0.88f};
        glm::vec3 c = glm::mix(deep, light, glm::smoothstep(0.3f, 0.75f, body));
        c = glm::mix(c, glm::vec3(0.55f, 0.88f, 1.0f), ripple * 0.45f);
        c = glm::mix(c, glm::vec3(0.92f, 0.98f, 1.0f), foam * 0.7f);
        return glm::vec4(c, 1.0f);
    });
}

PixelImage Lava() {
    return Generate(256, [](float u, float v) {
        float body = Fbm(u, v, 4, 4, 77);
        // The fold turns noise of 0.5 into a ridge of 1. Cracks start above 0.75, that is for
        // noise between 0.375 and 0.625.
        float ridge = 1.0f - std::abs(2.0f * Fbm(u, v, 5, 3, 91) - 1.0f);
        float cracks = std::pow(glm::smoothstep(0.75f, 0.97f, ridge), 1.5f);
        glm::vec3 crust{0.32f, 0.06f, 0.04f}, molten{0.95f, 0.32f, 0.05f}, hot{1.0f, 0.85f, 0.3f};
        glm::vec3 c = glm::mix(crust, molten, glm::smoothstep(0.35f, 0.8f, body));
        c = glm::mix(c, hot, cracks);
        return glm::vec4(c, 1.0f);
    });
}

PixelImage Dot() {
    return Generate(64, [](float u, float v) {
        // The distance is 1 at the middle of each side and about 1.41 in the corners. Without the
        // limit, the squared falloff would rise again there.
        float r = std::min(glm::length(glm::vec2(u, v) - 0.5f) * 2.0f, 1.0f);
        return glm::vec4(1, 1, 1, (1.0f - r) * (1.0f - r));
    });
}

PixelImage Sparkle() {
    SpritePainter p(64, 64);
    std::vector<glm::vec2> star;
    for (int i = 0; i < 8; ++i) {
        float a = 0.785398f * float(i);
        // Even points lie on the axes at 30 pixels and odd ones on the diagonals at 5, giving four
        // long, thin arms.
        float r = (i % 2) ? 5.0f : 30.0f;
        star.push_back(glm::vec2(32, 32) + glm::vec2(std::cos(a), std::sin(a)) * r);
    }
    p.Soft([](glm::vec2 q) { return SpritePainter::Circle(q, {32, 32}, 6); }, glm::vec4(1, 1, 1, 0.8f), 8);
    p.Fill([&](glm::vec2 q) { return SpritePainter::Polygon(q, star); }, glm::vec4(1.0f));
    return p.Finish();
}

bool Builtin(std::string_view name, Texture& out) {
    if (name == "White") {
        out.image = Generate(4, [](float, float) { return glm::vec4(1.0f); });
    } else if (name == "Water") {
        out.image = Water();
    } else if (name == "Lava") {
        out.image = Lava();
    } else if (name == "Particle") {
        out.image = Dot();
        out.repeat = false;
    } else if (name == "Sparkle") {
        out.image = Sparkle();
        out.repeat = false;
    } else {
        return false;
    }
    return true;
}

} // namespace

const Texture* TextureLibrary::Find(std::string_view name) {
    auto& all = Textures();
    auto it = all.find(name);
    if (it != all.end()) return it->second.get();
    auto tex = std::make_unique<Texture>();
    if (!Builtin(name, *tex)) return nullptr;
    tex->version = ++g_version;
    return all.emplace(std::string(name), std::move(tex)).first->second.get();
}

void TextureLibrary::Register(const std::string& name, PixelImage image, bool repeat) {
    // The Texture object is reused when the name exists, so pointers from Find remain valid and
    // show the new picture.
    auto& slot = Textures()[name];
    if (!slot) slot = std::make_unique<Texture>();
    slot->image = std::move(image);
    slot->repeat = repeat;
    slot->version = ++g_version;
}

} // namespace tw
