#pragma once
// FontCache: the UI font at every pixel size in use, and its glyphs rendered (SDL2_ttf, white with
// alpha) into a TextureAtlas the first time each is needed. Metrics and kerning are kept once read,
// so a size's font is only needed for glyphs not rendered yet; each open font holds the face's
// tables (a few hundred kB), so at most kOpenFonts stay open, the one used longest ago closing
// first: a text whose size a tween sweeps through never leaves a font open per size it passed.
#include "engine/render/gl/FontLocator.h"
#include "engine/render/gl/TextureAtlas.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace tw {

struct Glyph {
    AtlasRegion region; // empty for blank glyphs (space)
    int offsetX = 0;    // bitmap's top-left from the pen position at the line's top
    int offsetY = 0;
    int advance = 0;
    bool hasBitmap = false;
};

struct FontMetrics {
    int height = 0; // ascent + descent
    int ascent = 0;
    int lineSkip = 0; // baseline to baseline
};

class FontCache {
public:
    explicit FontCache(TextureAtlas& atlas) : atlas_(atlas) {}
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // Checks the face opens; later sizes open on demand.
    bool Open(const FontFace& face, std::string* error);
    FontMetrics Metrics(int px, bool bold);
    // The glyph of a code point; null when the atlas is full (overflowed() then turns true).
    const Glyph* Get(uint32_t codepoint, int px, bool bold);
    int Kerning(uint32_t previous, uint32_t codepoint, int px, bool bold);
    // Forget every glyph (after the atlas was reset).
    void ClearGlyphs() {
        glyphs_.clear();
        overflowed_ = false;
    }
    bool overflowed() const { return overflowed_; }

    static constexpr int kMinPx = 4;
    static constexpr int kMaxPx = 256;
    static constexpr size_t kOpenFonts = 12;
    size_t openFonts() const { return fonts_.size(); }

private:
    TTF_Font* FontFor(int px, bool bold);

    TextureAtlas& atlas_;
    FontFace face_;
    struct OpenFont {
        TTF_Font* font = nullptr;
        uint64_t lastUse = 0;
    };
    std::unordered_map<int, OpenFont> fonts_;
    uint64_t uses_ = 0;
    std::unordered_map<uint64_t, Glyph> glyphs_;
    std::unordered_map<int, FontMetrics> metrics_;
    std::unordered_map<uint64_t, int> kerning_; // previous, code point, size, bold
    std::vector<unsigned char> scratch_;
    bool overflowed_ = false;
    bool ttfInit_ = false;
};

} // namespace tw
