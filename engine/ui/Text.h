#pragma once
// Text: a UTF-8 string drawn in the rectangle. fontSize is in canvas units (the renderer scales it
// with the canvas); lines break at '\n'.
//
//   auto& t = go.AddComponent<tw::Text>();
//   t.text = "120"; t.fontSize = 48; t.alignment = tw::Text::MiddleLeft;
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAlign.h"

#include <string>

namespace tw {

class Text : public Graphic {
public:
    using Align = TextAlign;
    static constexpr Align UpperLeft = Align::UpperLeft, UpperCenter = Align::UpperCenter,
                           UpperRight = Align::UpperRight, MiddleLeft = Align::MiddleLeft,
                           MiddleCenter = Align::MiddleCenter, MiddleRight = Align::MiddleRight,
                           LowerLeft = Align::LowerLeft, LowerCenter = Align::LowerCenter,
                           LowerRight = Align::LowerRight;

    std::string text;
    int fontSize = 40;
    Align alignment = Align::MiddleCenter;
    bool bold = false;
    float lineSpacing = 1.0f;
};

} // namespace tw
