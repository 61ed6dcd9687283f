#pragma once
// UIDrawList: what the canvases show this frame, in drawing order (canvases by sortingOrder, then
// each tree parent before children, earlier siblings first), for the renderer. Items point at
// their Image or Text, valid until the end of the frame.
//
//   for (const tw::UIDrawItem& it : ui.DrawList().items()) {
//       if (it.image) DrawQuad(it.toScreen, it.localRect, it.image->sprite, it.color);
//       else DrawString(it.toScreen, it.localRect, it.text->text, it.text->fontSize * it.pixelsPerUnit);
//   }
#include "engine/ui/Rect.h"

#include <glm/mat3x3.hpp>
#include <glm/vec4.hpp>

#include <vector>

namespace tw {

class Image;
class Text;

struct UIDrawItem {
    const Image* image = nullptr; // one of image / text is set
    const Text* text = nullptr;
    Rect localRect;             // canvas units, relative to the pivot, y up
    glm::mat3 toScreen{1.0f};   // (x, y, 1) local -> screen pixels, top-left origin, y down
    Rect screenRect;            // bounding box on screen, pixels
    glm::vec4 color{1.0f};      // the graphic's colour with its effective alpha
    float pixelsPerUnit = 1.0f; // screen pixels per local unit along x (text size = fontSize x this)
    int canvasOrder = 0;        // the sortingOrder of the canvas it belongs to
};

class UIDrawList {
public:
    const std::vector<UIDrawItem>& items() const { return items_; }
    void Clear() { items_.clear(); }
    void Add(const UIDrawItem& item) { items_.push_back(item); }

private:
    std::vector<UIDrawItem> items_;
};

} // namespace tw
