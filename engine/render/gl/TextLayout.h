#pragma once
// TextLayout: places the glyphs of a UTF-8 string in a box, in the font's raster pixels (y down
// from the box's top-left): breaks at '\n' and, when wrapping, between words or between Chinese
// characters (never before closing punctuation such as "，。"), then aligns each line and the block.
// The glyph list is reused between calls; it is valid until the next Build.
#include "engine/render/gl/FontCache.h"
#include "engine/ui/TextAlign.h"

#include <string_view>
#include <vector>

namespace tw {

struct PlacedGlyph {
    const Glyph* glyph;
    float x, y; // bitmap top-left
};

class TextLayout {
public:
    void Build(FontCache& fonts, std::string_view utf8, int px, bool bold, float lineSpacing, TextAlign align,
               float boxWidth, float boxHeight, bool wrap);
    const std::vector<PlacedGlyph>& glyphs() const { return glyphs_; }
    int lineCount() const { return int(lines_.size()); }
    float blockWidth() const { return blockWidth_; }

    // Decodes UTF-8; a malformed byte becomes U+FFFD.
    static void Decode(std::string_view utf8, std::vector<uint32_t>& out);
    static bool IsCjk(uint32_t cp);

private:
    struct Line {
        size_t begin, end;
    };
    float Measure(FontCache& fonts, const Line& line, int px, bool bold) const;

    std::vector<uint32_t> cps_;
    std::vector<Line> lines_;
    std::vector<PlacedGlyph> glyphs_;
    float blockWidth_ = 0.0f;
};

} // namespace tw
