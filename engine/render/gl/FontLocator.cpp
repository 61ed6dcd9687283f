/*
 * Chooses a face by opening candidates and testing each for one common Chinese character. Find
 * takes its candidates from the environment variable or, when that is unset or empty, from
 * Candidates, and passes each to TryFile, which relies on HasChinese for the verdict. Find holds
 * SDL_ttf open throughout, so the nested users only raise and lower its count.
 */
#include "engine/render/gl/FontLocator.h"

#include <SDL_ttf.h>
#include <cstdlib>
#include <vector>
#if !defined(TW_BUNDLED_FONT)
#include <fontconfig/fontconfig.h>
#endif

namespace tw {
namespace {

constexpr Uint32 kNi = 0x4F60; // 你

// SDL_ttf counts its users: this one starts it if needed and lets go at the end of the scope.
struct TtfUser {
    // The result is kept so that only a successful start is paired with a quit.
    bool ok = TTF_Init() == 0;
    ~TtfUser() {
        if (ok) TTF_Quit();
    }
};

// Needs SDL_ttf already running, which Find ensures. Zero means face 0 did not open, and the loop
// in TryFile then has nothing to try.
int FaceCount(const std::string& path) {
    TTF_Font* f = TTF_OpenFontIndex(path.c_str(), 16, 0);
    if (!f) return 0;
    auto n = int(TTF_FontFaces(f));
    TTF_CloseFont(f);
    return n > 0 ? n : 1;
}

// The given face first, then the file's other faces.
bool TryFile(const std::string& path, int preferred, FontFace* out) {
    if (FontLocator::HasChinese(path, preferred)) {
        *out = {path, preferred};
        return true;
    }
    int n = FaceCount(path);
    // With preferred 2 in a file of four faces, the order is 2, 0, 1, 3.
    for (int i = 0; i < n; ++i)
        if (i != preferred && FontLocator::HasChinese(path, i)) {
            *out = {path, i};
            return true;
        }
    return false;
}

#if defined(TW_BUNDLED_FONT)
// A browser has no fontconfig: the web build packs its font into the page's file system.
std::vector<FontFace> Candidates() { return {{TW_BUNDLED_FONT, 0}}; }
#else
std::vector<FontFace> Candidates() {
    std::vector<FontFace> out;
    // A private configuration, released at the end: nothing of fontconfig stays in memory.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return out;
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:lang=zh-cn"));
    if (!pat) {
        FcConfigDestroy(config);
        return out;
    }
    // Both substitutions must precede the sort: they apply the configuration's rules and fill in
    // defaults the short pattern leaves out.
    FcConfigSubstitute(config, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result;
    // FcTrue trims fonts that add no characters beyond those earlier in the list.
    FcFontSet* set = FcFontSort(config, pat, FcTrue, nullptr, &result);
    if (set) {
        // The limit of 16 counts accepted faces, so skipped ones don't use it up.
        for (int i = 0; i < set->nfont && out.size() < 16; ++i) {
            FcChar8* file = nullptr;
            int index = 0;
            if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch || !file) continue;
            FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &index);
            // Only faces that fontconfig says cover Chinese; the glyph check below confirms it.
            FcLangSet* langs = nullptr;
            // A font without language data is kept, and so is one listing Chinese for another
            // territory; only a plain mismatch is dropped.
            if (FcPatternGetLangSet(set->fonts[i], FC_LANG, 0, &langs) == FcResultMatch && langs &&
                FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("zh-cn")) == FcLangDifferentLang)
                continue;
            // The path is copied into a std::string here because file points into the set
            // destroyed below.
            out.push_back({reinterpret_cast<const char*>(file), index});
        }
        FcFontSetDestroy(set);
    }
    FcPatternDestroy(pat);
    FcConfigDestroy(config);
    return out;
}
#endif

} // namespace

// Has its own TtfUser, so it also works when called before anything else has started SDL_ttf.
bool FontLocator::HasChinese(const std::string& path, int index) {
    TtfUser ttf;
    TTF_Font* f = TTF_OpenFontIndex(path.c_str(), 16, index);
    if (!f) return false;
    bool ok = TTF_GlyphIsProvided32(f, kNi) != 0;
    TTF_CloseFont(f);
    return ok;
}

bool FontLocator::Find(FontFace* out, std::string* error) {
    TtfUser ttf;
    if (!ttf.ok) {
        *error = std::string("render: SDL_ttf failed to start: ") + TTF_GetError();
        return false;
    }
    if (const char* env = std::getenv("TIDEWAKE_FONT"); env && *env) {
        std::string path = env;
        int index = 0;
        // The suffix counts as an index only if at least one character follows the last colon and
        // all are digits. "a.ttc:2" gives path "a.ttc" and index 2, while "C:/a.ttf" stays whole
        // with index 0.
        if (auto colon = path.rfind(':'); colon != std::string::npos && colon + 1 < path.size() &&
                                          path.find_first_not_of("0123456789", colon + 1) == std::string::npos) {
            index = std::atoi(path.c_str() + colon + 1);
            path.resize(colon);
        }
        // A set variable is final: if it fails, the search ends with an error instead of quietly
        // using another font.
        if (TryFile(path, index, out)) return true;
        *error = "render: TIDEWAKE_FONT=" + std::string(env) +
                 " is not a font with Chinese glyphs (no face of it has 你); set it to a CJK font such as "
                 "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
        return false;
    }
    for (const FontFace& c : Candidates())
        if (TryFile(c.path, c.index, out)) return true;
    *error = "render: no font with Chinese glyphs found (fontconfig: sans-serif:lang=zh-cn); install "
             "fonts-wqy-microhei or set TIDEWAKE_FONT to a CJK font file";
    return false;
}

} // namespace tw
