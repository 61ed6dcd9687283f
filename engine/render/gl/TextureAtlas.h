#pragma once
// TextureAtlas: RGBA pages that small pictures (UI sprites, glyphs) are packed into, so a whole UI
// draws from one texture in a few draw calls. Shelf packing with a 2-pixel gap. A page may start
// smaller than the page size and double (its pictures copied on the GL) until it reaches it; then
// a new page opens. By default pages are 512 from the start: a UI fills one to two of them, and a
// page grown to 1024 costs 4 MB where a second page of 512 costs 1. A picture more than half the
// first size on a side gets a texture of its own, its size: packed, it would make a page grow for
// a few pictures. A software GL keeps every texture in memory, so the pages take only what is
// packed.
// Pixels are uploaded premultiplied.
#include "engine/render/gl/GLApi.h"

#include <glm/vec4.hpp>
#include <vector>

namespace tw {

// Where a picture is: its page and its pixels there. A page's texture and size change as it
// grows, so texture and texture coordinates are asked of the atlas when drawing.
struct AtlasRegion {
    int page = -1; // a page, or with `own` a texture of its own
    bool own = false;
    int x = 0, y = 0;
    int width = 0, height = 0;
};

class TextureAtlas {
public:
    explicit TextureAtlas(int pageSize = 512, int maxPages = 64, int firstSize = 512)
        : pageSize_(pageSize), maxPages_(maxPages), firstSize_(firstSize < pageSize ? firstSize : pageSize) {}
    ~TextureAtlas();
    TextureAtlas(const TextureAtlas&) = delete;
    TextureAtlas& operator=(const TextureAtlas&) = delete;

    // Packs a w×h picture (RGBA8 rows from the top, premultiplied); false when every page is full.
    bool Add(int w, int h, const unsigned char* rgba, AtlasRegion* out);
    // Empties every page (their textures stay, the textures of its own go); regions handed out
    // before are invalid.
    void Reset();
    // Lets go of a picture that has a texture of its own (nothing for a packed one): its region is
    // invalid after, and the texture goes at the next ReleaseRetired.
    void ReleaseOwn(const AtlasRegion& r);
    int pageCount() const { return int(pages_.size()); }
    int pageSize(int page) const { return pages_[size_t(page)].size; }

    GLuint Texture(const AtlasRegion& r) const { return r.page < 0 ? 0 : PageOf(r).texture; }
    // u0, v0 (top), u1, v1 (bottom), INSET texels inside the region's edges.
    glm::vec4 Uv(const AtlasRegion& r, float inset = 0.0f) const;
    // Deletes the textures pages grew out of. They are kept until then because quads batched
    // before a page grew still sample them: call once what was drawn has been flushed.
    void ReleaseRetired();

private:
    struct Page {
        GLuint texture = 0;
        int size = 0, height = 0; // a page is a square of SIZE; a texture of its own is SIZE × HEIGHT
        int shelfY = 0, shelfH = 0, cursorX = 0;
    };
    bool Place(Page& p, int w, int h, int* x, int* y);
    bool AddOwn(int w, int h, const unsigned char* rgba, AtlasRegion* out);
    const Page& PageOf(const AtlasRegion& r) const;
    bool OpenPage();
    bool Grow(Page& p);
    GLuint MakeTexture(int width, int height);
    void ClearPage(GLuint texture);

    int pageSize_, maxPages_, firstSize_;
    std::vector<Page> pages_;
    std::vector<Page> own_;
    std::vector<GLuint> retired_;
    size_t used_ = 0; // pages in use since the last Reset
};

} // namespace tw
