#pragma once
// SpritePainter: draws anti-aliased shapes into a PixelImage from signed distance functions, for
// the generated UI kit and textures. Coordinates are pixels, y down; a shape covers the points
// where its distance is negative, with a one-pixel soft edge. A shape's function must not change by
// more than one per pixel (a true distance, or a union, subtraction or ring of them): painting
// skips the pixels a distance says are out of reach.
//
//   tw::SpritePainter p(128, 128);
//   p.Soft([](glm::vec2 q) { return SpritePainter::Circle(q, {64, 70}, 54); }, {0, 0, 0, 0.3f}, 6);
//   p.Fill([](glm::vec2 q) { return SpritePainter::Circle(q, {64, 64}, 54); }, {1, 0.8f, 0.2f, 1});
//   tw::PixelImage img = p.Finish();
#include "engine/render/PixelImage.h"

#include <functional>
#include <glm/glm.hpp>
#include <vector>

namespace tw {

class SpritePainter {
public:
    using Sdf = std::function<float(glm::vec2)>;
    using Paint = std::function<glm::vec4(glm::vec2)>;

    SpritePainter(int width, int height);

    // Covers the shape with a colour, or with a colour that varies over the picture.
    void Fill(const Sdf& shape, glm::vec4 colour);
    void Fill(const Sdf& shape, const Paint& paint);
    // A blurred shape (shadows, glows): the edge fades over `softness` pixels each side.
    void Soft(const Sdf& shape, glm::vec4 colour, float softness);
    // Limits the painting that follows to the pixels in [x0, x1) × [y0, y1): a shape that covers a
    // small part of a large picture is then worked out only where it can reach.
    void SetClip(int x0, int y0, int x1, int y1);
    void ClearClip() { SetClip(0, 0, width_, height_); }
    PixelImage Finish() const;
    int width() const { return width_; }
    int height() const { return height_; }

    // Distance functions.
    static float Circle(glm::vec2 p, glm::vec2 centre, float radius);
    static float RoundBox(glm::vec2 p, glm::vec2 centre, glm::vec2 halfSize, float radius);
    static float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float halfWidth);
    static float Polygon(glm::vec2 p, const std::vector<glm::vec2>& points);
    static float Ring(float distance, float halfWidth) { return std::abs(distance) - halfWidth; }
    static float Union(float a, float b) { return std::min(a, b); }
    static float Subtract(float a, float b) { return std::max(a, -b); }
    static float Intersect(float a, float b) { return std::max(a, b); }
    // A vertical gradient from `top` at y0 to `bottom` at y1.
    static Paint Vertical(glm::vec4 top, glm::vec4 bottom, float y0, float y1);

private:
    void Blend(int x, int y, glm::vec4 colour, float coverage);
    template <class P>
    void FillWith(const Sdf& shape, const P& paint);
    int width_, height_;
    glm::ivec4 clip_; // x0, y0, x1, y1
    std::vector<glm::vec4> pixels_;
};

} // namespace tw
