#pragma once
// FontLocator: finds the font file and face for UI text. The font must cover Chinese: the
// TIDEWAKE_FONT environment variable (a path, optionally "path:index") wins; otherwise fontconfig
// is asked for "sans-serif:lang=zh-cn" and its candidates are tried in order (the web build, which has
// no fontconfig, tries the font it packs into the page, TW_BUNDLED_FONT). A face is taken only
// if it has a glyph for 你; in a .ttc collection every face is tried, since the index picks the
// script.
#include <string>

namespace tw {

struct FontFace {
    std::string path;
    int index = 0;
};

class FontLocator {
public:
    // False with one plain message in *error when no usable face is found.
    static bool Find(FontFace* out, std::string* error);
    // True if face `index` of `path` opens and has a glyph for 你.
    static bool HasChinese(const std::string& path, int index);
};

} // namespace tw
