#pragma once
// GLUIRenderer: draws the canvases' images and texts and the overlay commands as batched quads
// from one texture atlas that holds the UI kit sprites and the glyphs (filled on first use).
// Images: Simple (stretched, or at the sprite's aspect: fitted or cropped to fill), Sliced (nine-slice borders in canvas units), Filled
// (horizontal, vertical, radial); texts: wrapped, aligned, sized and coloured; everything with the
// alpha of its groups. Positions are window pixels; the glyphs are rasterised at the drawable's
// pixel size, so text stays sharp on HiDPI screens.
#include "engine/render/gl/FontCache.h"
#include "engine/render/gl/GLProgram.h"
#include "engine/render/gl/TextLayout.h"
#include "engine/render/gl/TextureAtlas.h"
#include "engine/ui/Overlay.h"
#include "engine/ui/UIDrawList.h"

#include <glm/glm.hpp>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace tw {

struct Sprite;

class GLUIRenderer {
public:
    GLUIRenderer();
    ~GLUIRenderer();
    GLUIRenderer(const GLUIRenderer&) = delete;
    GLUIRenderer& operator=(const GLUIRenderer&) = delete;

    // Compiles the program and opens the font; false with a message when either fails.
    bool Init(const FontFace& font, std::string* error);
    // screen: window size (the units of the lists); pixelRatio: drawable pixels per window pixel.
    void Draw(const UIDrawList& canvases, const Overlay& overlay, glm::vec2 screen, float pixelRatio);
    int lastDrawCalls() const { return drawCalls_; }
    // Paints and uploads the next of the kit's sprites not held yet, so a screen that shows it
    // first does not paint it in its first frame; false once every one is held.
    bool WarmNextSprite();

private:
    struct Vtx {
        glm::vec2 pos;
        glm::vec2 uv;
        glm::vec4 color; // premultiplied
    };
    enum class Aspect { Stretch, Fit, Crop };
    struct SpriteEntry {
        const Sprite* sprite = nullptr;
        uint64_t version = 0;
        AtlasRegion region;
        uint64_t lastDrawn = 0; // the Draw that last used it
        bool ok = false;
    };
    // A picture with a texture of its own (a backdrop, an emblem) that no Draw has used for this
    // many frames gives its texture back; it is uploaded again, painted again if need be, when
    // next drawn. The screens that show them (start, loading) come and go.
    static constexpr uint64_t kIdleFrames = 30;

    const SpriteEntry* SpriteFor(std::string_view name);
    void ReleaseIdleTextures();
    void UseTexture(GLuint texture);
    void Quad(const glm::mat3& m, glm::vec2 p0, glm::vec2 p1, glm::vec4 uv, glm::vec4 color);
    void Image(const glm::mat3& m, const Rect& r, std::string_view sprite, int type, int fillMethod, float fill,
               Aspect aspect, glm::vec4 color);
    void Text(const glm::mat3& m, const Rect& r, std::string_view text, float fontSize, float pixelsPerUnit, bool bold,
              float lineSpacing, TextAlign align, glm::vec4 color);
    void Flush();

    GLProgram program_;
    GLint uScreen_ = -1, uTex_ = -1;
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    TextureAtlas atlas_;
    FontCache fonts_;
    TextLayout layout_;
    std::map<std::string, SpriteEntry, std::less<>> sprites_;
    std::set<std::string, std::less<>> warned_;
    std::vector<Vtx> vertices_;
    std::vector<uint16_t> indices_;
    std::vector<unsigned char> scratch_;
    GLuint texture_ = 0;
    float pixelRatio_ = 1.0f;
    bool atlasFull_ = false;
    int drawCalls_ = 0;
    uint64_t frame_ = 0;
    size_t warmedSprites_ = 0; // of SpriteLibrary::KitNames, looked at by WarmNextSprite
};

} // namespace tw
