#include "engine/render/gl/TextLayout.h"

#include <algorithm>

namespace tw {
namespace {

bool NoBreakBefore(uint32_t cp) {
    switch (cp) {
    case 0xFF0C:
    case 0x3002:
    case 0xFF01:
    case 0xFF1F:
    case 0x3001:
    case 0xFF1A:
    case 0xFF1B:
    case 0xFF09:
    case 0x300D:
    case 0x300F:
    case 0x300B:
    case 0x3011:
    case ',':
    case '.':
    case '!':
    case '?':
    case ':':
    case ';':
    case ')': return true;
    default: return false;
    }
}

} // namespace

void TextLayout::Decode(std::string_view s, std::vector<uint32_t>& out) {
    out.clear();
    for (size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the length; 0 marks a stray continuation or invalid byte.
        // For C3 A9, C3 gives length 2 and bits 3, then (3 << 6) | 0x29 = 0xE9.
        int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        bool ok = len > 0 && i + size_t(len) <= s.size();
        for (int k = 1; ok && k < len; ++k) {
            auto cc = static_cast<unsigned char>(s[i + size_t(k)]);
            if ((cc >> 6) != 0x2) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Skipping one byte, not the whole sequence, lets decoding pick up again at the next
            // valid lead byte.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += size_t(len);
    }
}

bool TextLayout::IsCjk(uint32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFF00 && cp <= 0xFFEF);
}

float TextLayout::Measure(FontCache& fonts, const Line& line, int px, bool bold) const {
    float pen = 0.0f, width = 0.0f;
    uint32_t prev = 0;
    for (size_t i = line.begin; i < line.end; ++i) {
        const Glyph* g = fonts.Get(cps_[i], px, bold);
        if (!g) continue;
        pen += float(g->advance + (prev ? fonts.Kerning(prev, cps_[i], px, bold) : 0));
        prev = cps_[i];
        // Trailing spaces move the pen but not the width, so they don't shift a centred or
        // right-aligned line.
        if (cps_[i] != ' ') width = pen;
    }
    return width;
}

void TextLayout::Build(FontCache& fonts, std::string_view utf8, int px, bool bold, float lineSpacing, TextAlign align,
                       float boxW, float boxH, bool wrap) {
    Decode(utf8, cps_);
    lines_.clear();
    glyphs_.clear();
    blockWidth_ = 0.0f;
    const size_t n = cps_.size();
    const size_t none = size_t(-1);
    size_t i = 0, lineStart = 0, lastBreak = none;
    float pen = 0.0f;
    uint32_t prev = 0;
    while (i < n) {
        uint32_t cp = cps_[i];
        if (cp == '\n') {
            lines_.push_back({lineStart, i});
            lineStart = ++i;
            pen = 0.0f, prev = 0, lastBreak = none;
            continue;
        }
        const Glyph* g = fonts.Get(cp, px, bold);
        float adv = g ? float(g->advance + (prev ? fonts.Kerning(prev, cp, px, bold) : 0)) : 0.0f;
        if (IsCjk(cp) && i > lineStart && !NoBreakBefore(cp)) lastBreak = i;
        if (wrap && cp != ' ' && pen + adv > boxW && i > lineStart) {
            size_t cut = (lastBreak != none && lastBreak > lineStart) ? lastBreak : i;
            if (NoBreakBefore(cps_[cut]) && cut > lineStart + 1) --cut; // keep "，" with the word before it
            lines_.push_back({lineStart, cut});
            i = cut;
            while (i < n && cps_[i] == ' ') ++i;
            lineStart = i;
            pen = 0.0f, prev = 0, lastBreak = none;
            continue;
        }
        pen += adv;
        prev = cp;
        if (cp == ' ' || (IsCjk(cp) && i + 1 < n && !NoBreakBefore(cps_[i + 1]))) lastBreak = i + 1;
        ++i;
    }
    lines_.push_back({lineStart, n});

    FontMetrics m = fonts.Metrics(px, bold);
    float step = float(m.lineSkip) * lineSpacing;
    float blockH = float(lines_.size() - 1) * step + float(m.height);
    int col = int(align) % 3, row = int(align) / 3;
    float y = row == 0 ? 0.0f : row == 1 ? (boxH - blockH) * 0.5f : boxH - blockH;
    for (const Line& line : lines_) {
        float w = Measure(fonts, line, px, bold);
        blockWidth_ = std::max(blockWidth_, w);
        float x = col == 0 ? 0.0f : col == 1 ? (boxW - w) * 0.5f : boxW - w;
        prev = 0;
        for (size_t k = line.begin; k < line.end; ++k) {
            const Glyph* g = fonts.Get(cps_[k], px, bold);
            if (!g) continue;
            if (prev) x += float(fonts.Kerning(prev, cps_[k], px, bold));
            if (g->hasBitmap) glyphs_.push_back({g, x + float(g->offsetX), y + float(g->offsetY)});
            x += float(g->advance);
            prev = cps_[k];
        }
        y += step;
    }
}

} // namespace tw
