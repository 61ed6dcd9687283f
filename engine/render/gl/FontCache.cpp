/*
 * Turns a code point, a pixel size and a bold flag into metrics, kerning and glyph bitmaps packed
 * in a shared atlas. Open has to succeed first, as it starts SDL_ttf and sets the face that
 * FontFor opens. Metrics, Kerning and Get each clamp the size, look in their own map and turn to
 * FontFor only on a miss, so what they stored outlives the font it was read from. When the atlas
 * refuses a bitmap, Get returns null and raises a flag that stays up until ClearGlyphs.
 */
#include "engine/render/gl/FontCache.h"

#include "engine/core/Log.h"

#include <SDL_ttf.h>
#include <algorithm>
#include <cstdio>
#include <set>

namespace tw {
namespace {
// A character the font lacks (the web page's font holds only what the game's texts use) is said
// once, not at every size it is asked for.
void NoteMissing(uint32_t cp) {
    // Static, so all caches share one record; control characters below 0x20 are never reported.
    static std::set<uint32_t> said;
    if (cp < 0x20 || !said.insert(cp).second) return;
    char hex[16];
    std::snprintf(hex, sizeof hex, "U+%04X", unsigned(cp));
    Log::Warning(std::string("render: the font has no glyph for ") + hex + "; it shows as the font's box");
}
} // namespace

FontCache::~FontCache() {
    // Fonts close before TTF_Quit, which tears down the library they belong to.
    for (auto& [key, open] : fonts_) TTF_CloseFont(open.font);
    if (ttfInit_) TTF_Quit();
}

bool FontCache::Open(const FontFace& face, std::string* error) {
    if (!ttfInit_) {
        if (TTF_Init() != 0) {
            *error = std::string("render: SDL_ttf failed to start: ") + TTF_GetError();
            return false;
        }
        ttfInit_ = true;
    }
    face_ = face;
    // 32 px is a trial size: it proves the face opens, and the font stays cached for later use.
    if (!FontFor(32, false)) {
        *error =
            "render: cannot open font " + face.path + " (face " + std::to_string(face.index) + "): " + TTF_GetError();
        return false;
    }
    return true;
}

TTF_Font* FontCache::FontFor(int px, bool bold) {
    px = std::clamp(px, kMinPx, kMaxPx);
    // Bold takes the low bit: 32 px gives 64 for regular and 65 for bold.
    int key = px * 2 + (bold ? 1 : 0);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) {
        it->second.lastUse = ++uses_;
        return it->second.font;
    }
    TTF_Font* f = TTF_OpenFontIndex(face_.path.c_str(), px, face_.index);
    if (!f) return nullptr;
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    if (bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    // Room is made before the new font goes in, so it cannot evict itself. A returned pointer may
    // be closed by a later call that opens another size, so callers here fetch it afresh.
    if (fonts_.size() >= kOpenFonts) {
        auto oldest = std::min_element(fonts_.begin(), fonts_.end(), [](const auto& a, const auto& b) {
            return a.second.lastUse < b.second.lastUse;
        });
        TTF_CloseFont(oldest->second.font);
        fonts_.erase(oldest);
    }
    fonts_.emplace(key, OpenFont{f, ++uses_});
    return f;
}

// Metrics and kerning are kept once read, so laying out a text again needs no open font: only a
// glyph not rendered yet does.
FontMetrics FontCache::Metrics(int px, bool bold) {
    px = std::clamp(px, kMinPx, kMaxPx);
    const int key = px * 2 + (bold ? 1 : 0);
    if (auto it = metrics_.find(key); it != metrics_.end()) return it->second;
    FontMetrics m;
    TTF_Font* f = FontFor(px, bold);
    // A failed open yields zero metrics and is not stored, so the next call tries again.
    if (!f) return m;
    m.height = TTF_FontHeight(f);
    m.ascent = TTF_FontAscent(f);
    m.lineSkip = TTF_FontLineSkip(f);
    metrics_.emplace(key, m);
    return m;
}

int FontCache::Kerning(uint32_t previous, uint32_t codepoint, int px, bool bold) {
    px = std::clamp(px, kMinPx, kMaxPx);
    // Two 21-bit code points fill bits 43-63 and 22-42; the size, at most 256, fits below them
    // above the bold bit.
    const uint64_t key = (uint64_t(previous & 0x1FFFFF) << 43) | (uint64_t(codepoint & 0x1FFFFF) << 22) |
                         (uint64_t(px) << 1) | (bold ? 1u : 0u);
    if (auto it = kerning_.find(key); it != kerning_.end()) return it->second;
    TTF_Font* f = FontFor(px, bold);
    if (!f) return 0;
    const int k = TTF_GetFontKerningSizeGlyphs32(f, previous, codepoint);
    kerning_.emplace(key, k);
    return k;
}

const Glyph* FontCache::Get(uint32_t cp, int px, bool bold) {
    px = std::clamp(px, kMinPx, kMaxPx);
    // The size and bold bits stay under bit 10: code point 65 at 32 px bold gives 66560 + 64 + 1 =
    // 66625.
    uint64_t key = (uint64_t(cp) << 10) | (uint64_t(px) << 1) | (bold ? 1u : 0u);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return &it->second;
    TTF_Font* f = FontFor(px, bold);
    if (!f) return nullptr;
    if (!TTF_GlyphIsProvided32(f, cp)) NoteMissing(cp);
    Glyph g;
    int minx = 0, maxx = 0, miny = 0, maxy = 0;
    // Without metrics the pen still moves on by half the size, so characters don't pile up.
    if (TTF_GlyphMetrics32(f, cp, &minx, &maxx, &miny, &maxy, &g.advance) != 0) g.advance = px / 2;
    SDL_Surface* s = TTF_RenderGlyph32_Blended(f, cp, SDL_Color{255, 255, 255, 255});
    if (s) {
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
        SDL_FreeSurface(s);
        if (rgba) {
            // Crop to the inked pixels; premultiplied white is the alpha in every channel.
            int x0 = rgba->w, y0 = rgba->h, x1 = -1, y1 = -1;
            auto* px8 = static_cast<const unsigned char*>(rgba->pixels);
            for (int y = 0; y < rgba->h; ++y)
                for (int x = 0; x < rgba->w; ++x)
                    if (px8[y * rgba->pitch + x * 4 + 3]) {
                        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
                    }
            // With no inked pixel x1 is still -1; the glyph is then stored with its advance alone.
            if (x1 >= x0) {
                int w = x1 - x0 + 1, h = y1 - y0 + 1;
                scratch_.resize(size_t(w) * size_t(h) * 4);
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x) {
                        unsigned char a = px8[(y0 + y) * rgba->pitch + (x0 + x) * 4 + 3];
                        unsigned char* d = &scratch_[(size_t(y) * size_t(w) + size_t(x)) * 4];
                        d[0] = d[1] = d[2] = d[3] = a;
                    }
                if (!atlas_.Add(w, h, scratch_.data(), &g.region)) {
                    overflowed_ = true;
                    // Leaving before the emplace keeps the glyph unstored, so it is rendered again
                    // once the atlas has room.
                    SDL_FreeSurface(rgba);
                    return nullptr;
                }
                g.hasBitmap = true;
                g.offsetX = x0 + std::min(minx, 0); // a glyph reaching left of its pen is drawn shifted
                g.offsetY = y0;
            }
            SDL_FreeSurface(rgba);
        }
    }
    // Map nodes don't move when others are added, so the pointer holds until ClearGlyphs.
    return &glyphs_.emplace(key, g).first->second;
}

} // namespace tw
