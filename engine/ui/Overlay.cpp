/*
 * Records draw calls in call order into a list whose entries are reused after Clear(), which
 * resets only the count.
 */
#include "engine/ui/Overlay.h"

namespace tw {

// The entry may still hold an earlier command, so callers overwrite the fields its kind uses. The
// reference lasts only until the next call, which may grow the vector and move its entries.
OverlayCommand& Overlay::Next() {
    if (count_ == commands_.size()) commands_.emplace_back();
    return commands_[count_++];
}

void Overlay::DrawRect(const Rect& r, const glm::vec4& color) {
    OverlayCommand& c = Next();
    c.kind = OverlayCommand::Kind::Rect;
    c.rect = r;
    c.color = color;
    c.text.clear();
    c.sizePx = 0;
}

void Overlay::DrawText(const Rect& r, std::string_view utf8, int sizePx, const glm::vec4& color, TextAlign align) {
    OverlayCommand& c = Next();
    c.kind = OverlayCommand::Kind::Text;
    c.rect = r;
    c.color = color;
    c.text.assign(utf8);
    c.sizePx = sizePx;
    c.align = align;
}

void Overlay::DrawSprite(const Rect& r, std::string_view sprite, const glm::vec4& color) {
    OverlayCommand& c = Next();
    c.kind = OverlayCommand::Kind::Sprite;
    c.rect = r;
    c.color = color;
    c.text.assign(sprite);
    c.sizePx = 0;
}

} // namespace tw
