#include "engine/render/SpritePainter.h"

#include <algorithm>
#include <cmath>

namespace tw {

SpritePainter::SpritePainter(int width, int height)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      clip_(0, 0, width_, height_),
      pixels_(size_t(width_) * size_t(height_), glm::vec4(0.0f)) {}

void SpritePainter::SetClip(int x0, int y0, int x1, int y1) {
    clip_ = {std::clamp(x0, 0, width_), std::clamp(y0, 0, height_), std::clamp(x1, 0, width_),
             std::clamp(y1, 0, height_)};
}

void SpritePainter::Blend(int x, int y, glm::vec4 c, float coverage) {
    float a = c.a * std::clamp(coverage, 0.0f, 1.0f);
    if (a <= 0.0f) return;
    glm::vec4& d = pixels_[size_t(y) * size_t(width_) + size_t(x)];
    if (a >= 1.0f) { // covers what was there: what the blend below gives, without the division
        d = glm::vec4(glm::vec3(c), 1.0f);
        return;
    }
    float outA = a + d.a * (1.0f - a);
    glm::vec3 rgb = (glm::vec3(c) * a + glm::vec3(d) * d.a * (1.0f - a)) / outA;
    d = glm::vec4(rgb, outA);
}

namespace {

// A distance changes by at most one per pixel along a row, so from a pixel at distance D beyond
// EDGE the next Reach(D - EDGE) pixels are beyond it too. A small margin keeps rounding on the
// safe side.
int Reach(float beyond) { return beyond > 0.0f ? int(beyond - 0.01f) + 1 : 1; }

} // namespace

// Both walks take each row in steps: far outside a shape they skip the pixels the distance says
// it cannot reach, and deep inside it they cover the pixels it must cover without asking again.
// A plain colour is passed as it is, not through a Paint: no call for each pixel it covers.
void SpritePainter::Fill(const Sdf& shape, glm::vec4 colour) {
    FillWith(shape, [colour](glm::vec2) { return colour; });
}

void SpritePainter::Fill(const Sdf& shape, const Paint& paint) { FillWith(shape, paint); }

template <class P>
void SpritePainter::FillWith(const Sdf& shape, const P& paint) {
    for (int y = clip_.y; y < clip_.w; ++y)
        for (int x = clip_.x; x < clip_.z;) {
            glm::vec2 p{float(x) + 0.5f, float(y) + 0.5f};
            const float d = shape(p);
            if (d >= 0.5f) {
                x += Reach(d - 0.5f);
            } else if (d <= -0.5f) {
                for (const int end = std::min(x + Reach(-0.5f - d), clip_.z); x < end; ++x)
                    Blend(x, y, paint({float(x) + 0.5f, p.y}), 1.0f);
            } else {
                Blend(x, y, paint(p), 0.5f - d);
                ++x;
            }
        }
}

void SpritePainter::Soft(const Sdf& shape, glm::vec4 colour, float softness) {
    const float s = std::max(softness, 0.5f);
    for (int y = clip_.y; y < clip_.w; ++y)
        for (int x = clip_.x; x < clip_.z;) {
            const float d = shape({float(x) + 0.5f, float(y) + 0.5f});
            if (d >= s) {
                x += Reach(d - s);
            } else if (d <= -s) {
                for (const int end = std::min(x + Reach(-s - d), clip_.z); x < end; ++x) Blend(x, y, colour, 1.0f);
            } else {
                const float t = std::clamp((d + s) / (2.0f * s), 0.0f, 1.0f);
                Blend(x, y, colour, 1.0f - t * t * (3.0f - 2.0f * t));
                ++x;
            }
        }
}

PixelImage SpritePainter::Finish() const {
    PixelImage img;
    img.width = width_;
    img.height = height_;
    img.rgba.resize(pixels_.size() * 4);
    uint8_t* out = img.rgba.data();
    // Rounded to nearest as lround does: a float in [0, 255] plus a half is exact in a double.
    for (const glm::vec4& p : pixels_)
        for (int k = 0; k < 4; ++k) *out++ = uint8_t(double(std::clamp(p[k], 0.0f, 1.0f) * 255.0f) + 0.5);
    return img;
}

float SpritePainter::Circle(glm::vec2 p, glm::vec2 centre, float radius) { return glm::length(p - centre) - radius; }

float SpritePainter::RoundBox(glm::vec2 p, glm::vec2 centre, glm::vec2 halfSize, float radius) {
    glm::vec2 q = glm::abs(p - centre) - halfSize + radius;
    return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float SpritePainter::Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float halfWidth) {
    glm::vec2 pa = p - a, ba = b - a;
    float h = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-6f), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - halfWidth;
}

float SpritePainter::Polygon(glm::vec2 p, const std::vector<glm::vec2>& v) {
    if (v.size() < 3) return 1e9f;
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        glm::vec2 e = v[j] - v[i], w = p - v[i];
        glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / std::max(glm::dot(e, e), 1e-9f), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

SpritePainter::Paint SpritePainter::Vertical(glm::vec4 top, glm::vec4 bottom, float y0, float y1) {
    return [=](glm::vec2 p) {
        return glm::mix(top, bottom, std::clamp((p.y - y0) / std::max(y1 - y0, 1e-3f), 0.0f, 1.0f));
    };
}

} // namespace tw
