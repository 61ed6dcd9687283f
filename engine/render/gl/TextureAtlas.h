#pragma once
// TextureAtlas: RGBA pages that small pictures (UI sprites, glyphs) are packed into, so a whole UI
// draws from one texture in a few draw calls. Shelf packing with a 2-pixel gap; a new page opens
// when one is full. Pixels are uploaded premultiplied.
#include "engine/render/gl/GLApi.h"

#include <glm/vec4.hpp>
#include <vector>

namespace tw {

struct AtlasRegion {
    GLuint texture = 0;
    glm::vec4 uv{0.0f}; // u0, v0 (top), u1, v1 (bottom)
    int width = 0, height = 0;
};

class TextureAtlas {
public:
    explicit TextureAtlas(int pageSize = 2048, int maxPages = 4) : pageSize_(pageSize), maxPages_(maxPages) {}
    ~TextureAtlas();
    TextureAtlas(const TextureAtlas&) = delete;
    TextureAtlas& operator=(const TextureAtlas&) = delete;

    // Packs a w×h picture (RGBA8 rows from the top, premultiplied); false when every page is full
    // or it is larger than a page.
    bool Add(int w, int h, const unsigned char* rgba, AtlasRegion* out);
    // Empties every page (their textures stay); regions handed out before are invalid.
    void Reset();
    int pageCount() const { return int(pages_.size()); }

private:
    struct Page {
        GLuint texture = 0;
        int shelfY = 0, shelfH = 0, cursorX = 0;
    };
    bool Place(Page& p, int w, int h, int* x, int* y);
    bool OpenPage();
    void ClearPage(GLuint texture);

    int pageSize_, maxPages_;
    std::vector<Page> pages_;
    size_t used_ = 0; // pages in use since the last Reset
};

} // namespace tw
