#pragma once
// Rect: an axis-aligned rectangle, x/y its minimum corner. In a RectTransform's local space y grows
// upwards (x, y is the lower-left corner); in screen space (ScreenRect, Overlay, pointer) y grows
// downwards from the top-left of the screen (x, y is the upper-left corner).
#include <glm/vec2.hpp>

namespace tw {

struct Rect {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;

    glm::vec2 min() const { return {x, y}; }
    glm::vec2 max() const { return {x + width, y + height}; }
    glm::vec2 size() const { return {width, height}; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(glm::vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    bool Overlaps(const Rect& o) const {
        return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
    }
    bool operator==(const Rect&) const = default;
};

} // namespace tw
