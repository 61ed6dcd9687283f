#pragma once
// Overlay: the immediate-mode pass. Every frame UISystem clears it and calls OnGUI(Overlay&) on
// every active component; what they draw is kept as a list of commands that the renderer draws
// after the canvases (headless, the list is only kept). Rectangles are screen pixels, top-left
// origin, y down. Commands stay valid until the next frame's OnGUI pass.
//
//   void Fader::OnGUI(tw::Overlay& o) {
//       o.DrawRect({0, 0, float(tw::Screen::width()), float(tw::Screen::height())}, {0, 0, 0, alpha});
//   }
#include "engine/ui/Rect.h"
#include "engine/ui/TextAlign.h"

#include <glm/vec4.hpp>

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

struct OverlayCommand {
    enum class Kind { Rect, Text, Sprite };
    Kind kind = Kind::Rect;
    Rect rect;
    glm::vec4 color{1.0f};
    std::string text; // the UTF-8 text, or the sprite name
    int sizePx = 0;
    TextAlign align = TextAlign::MiddleCenter;
};

class Overlay {
public:
    void DrawRect(const Rect& pixels, const glm::vec4& color);
    void DrawText(const Rect& pixels, std::string_view utf8, int sizePx, const glm::vec4& color,
                  TextAlign align = TextAlign::MiddleCenter);
    void DrawSprite(const Rect& pixels, std::string_view sprite, const glm::vec4& color = glm::vec4(1.0f));

    std::span<const OverlayCommand> commands() const { return {commands_.data(), count_}; }
    void Clear() { count_ = 0; }

private:
    OverlayCommand& Next();
    std::vector<OverlayCommand> commands_; // reused: strings keep their capacity between frames
    size_t count_ = 0;
};

} // namespace tw
