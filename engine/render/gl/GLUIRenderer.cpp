/*
 * Turns canvas items and overlay commands into textured triangles, queued on the CPU and sent to
 * GL in paint order. Image and Text find a region in the atlas, select its texture and queue
 * corners already transformed to window pixels. A batch goes out when the texture changes, when
 * 16-bit indices run short and at the end of the frame. An atlas that fills up is only noted while
 * drawing and emptied at the start of the next Draw, because queued quads still refer to its
 * regions.
 */
#include "engine/render/gl/GLUIRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/UISprites.h"
#include "engine/render/gl/QuadVertexArray.h"
#include "engine/render/gl/ShaderSources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace tw {
namespace {
// Room for 65536 RGBA pixels, a 256x256 sprite; a buffer of exactly this size is still kept.
constexpr size_t kKeptScratchBytes = 256 * 1024;

// Matches the GL_ONE source factor set in Draw. Only alpha is clamped, so colour channels above 1
// pass through.
glm::vec4 Premultiply(glm::vec4 c) {
    c.a = std::clamp(c.a, 0.0f, 1.0f);
    return {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
}

// Raster sizes: exact up to 32 px, then in steps of 4 so a text being scaled by a tween does not
// rasterise a new size every frame.
int RasterSize(float px) {
    // Above 32 this takes the nearest multiple of 4, halves upward: 33 gives 32, 34 gives 36 and
    // 37 gives 36.
    int s = int(std::lround(px));
    if (s > 32) s = (s + 2) / 4 * 4;
    return std::clamp(s, FontCache::kMinPx, FontCache::kMaxPx);
}

} // namespace

// The glyphs share the sprites' atlas. atlas_ is declared before fonts_, so it is already
// constructed when fonts_ receives it.
GLUIRenderer::GLUIRenderer() : fonts_(atlas_) {}

// Needs the GL context current, as the buffers are deleted here.
GLUIRenderer::~GLUIRenderer() {
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

// The vertex array is made last, so a failed shader or font leaves none behind. The reserves hold
// 1024 quads, at 4 vertices and 6 indices each.
bool GLUIRenderer::Init(const FontFace& font, std::string* error) {
    if (!program_.Build("UI", shaders::kUiVertex, shaders::kUiFragment, error)) return false;
    uScreen_ = program_.Uniform("uScreen");
    uTex_ = program_.Uniform("uTex");
    if (!fonts_.Open(font, error)) return false;
    CreateQuadVertexArray<Vtx>(vao_, vbo_, ibo_, 2);
    vertices_.reserve(4096);
    indices_.reserve(6144);
    return true;
}

// Returns the uploaded entry, or null when there is nothing to draw from. The pointer stays good
// until sprites_ is cleared at the start of a Draw, since map nodes do not move.
const GLUIRenderer::SpriteEntry* GLUIRenderer::SpriteFor(std::string_view name) {
    auto it = sprites_.find(name);
    const Sprite* s = it != sprites_.end() && it->second.sprite ? it->second.sprite : SpriteLibrary::Find(name);
    // A name still unknown, or a version already tried, is answered from the entry. A failed
    // upload is therefore not repeated every frame, while an unknown name is looked up again on
    // each call and appears once it exists.
    if (it != sprites_.end() && (!s || it->second.version == s->version)) {
        it->second.lastDrawn = frame_;
        return it->second.ok ? &it->second : nullptr;
    }
    if (it == sprites_.end()) it = sprites_.emplace(std::string(name), SpriteEntry{}).first;
    SpriteEntry& e = it->second;
    e.sprite = s;
    e.ok = false;
    if (!s) {
        if (warned_.insert(std::string(name)).second)
            Log::Warning("render: no sprite named \"" + std::string(name) + "\"; drawing a plain rectangle");
        return nullptr;
    }
    e.version = s->version;
    e.lastDrawn = frame_;
    const PixelImage& img = *SpriteLibrary::Pixels(name);
    // The version is already stored, so an image whose size does not fit its pixels is left alone
    // until its version changes.
    if (img.rgba.size() != size_t(img.width) * size_t(img.height) * 4) return nullptr;
    scratch_.resize(img.rgba.size());
    // Adding 127 rounds to nearest: a channel of 100 at alpha 130 becomes 51, where plain division
    // would give 50.
    for (size_t i = 0; i + 3 < img.rgba.size(); i += 4) {
        unsigned a = img.rgba[i + 3];
        for (int k = 0; k < 3; ++k)
            scratch_[i + size_t(k)] = static_cast<unsigned char>((img.rgba[i + size_t(k)] * a + 127) / 255);
        scratch_[i + 3] = static_cast<unsigned char>(a);
    }
    const bool added = atlas_.Add(img.width, img.height, scratch_.data(), &e.region);
    // Kept for the next small sprite; a backdrop's worth is let go rather than held for good.
    if (scratch_.size() > kKeptScratchBytes) std::vector<unsigned char>().swap(scratch_);
    // For the rest of this frame Image draws the white sprite in its place, if that one is held.
    if (!added) {
        atlasFull_ = true;
        return nullptr;
    }
    // The GPU has it now: a sprite that can be painted again need not be held twice.
    SpriteLibrary::LetGoPixels(name);
    e.ok = true;
    return &e;
}

// Handles at most one sprite per call to spread the cost over frames. True means one was
// attempted, even if its upload failed; names already in sprites_ are passed over.
bool GLUIRenderer::WarmNextSprite() {
    const std::vector<std::string>& names = SpriteLibrary::KitNames();
    while (warmedSprites_ < names.size()) {
        const std::string& name = names[warmedSprites_++];
        if (sprites_.find(name) != sprites_.end()) continue;
        SpriteFor(name);
        return true;
    }
    return false;
}

// Runs on every 60th Draw, so an unused texture goes after 31 to 90 idle frames. Regions in the
// shared atlas stay. The entry is blanked rather than erased, which keeps the loop valid.
void GLUIRenderer::ReleaseIdleTextures() {
    for (auto& [name, e] : sprites_)
        if (e.ok && e.region.own && frame_ - e.lastDrawn > kIdleFrames) {
            atlas_.ReleaseOwn(e.region);
            e = SpriteEntry{}; // version 0: uploaded again when next drawn
        }
}

// Call before queuing geometry: what is queued belongs to the previous texture and has to be drawn
// with it first.
void GLUIRenderer::UseTexture(GLuint texture) {
    if (texture == texture_) return;
    Flush();
    texture_ = texture;
}

// Needs vao_ bound, because the index buffer binding is part of the vertex array's state. An empty
// queue costs no draw call, and clearing keeps the vectors' capacity for the next batch.
void GLUIRenderer::Flush() {
    if (indices_.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vtx)), vertices_.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices_.size() * sizeof(uint16_t)), indices_.data(),
                 GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glDrawElements(GL_TRIANGLES, GLsizei(indices_.size()), GL_UNSIGNED_SHORT, nullptr);
    ++drawCalls_;
    vertices_.clear();
    indices_.clear();
}

// One textured quad: p0 lower-left and p1 upper-right in local units (y up), uv = u0, v0 (top), u1, v1.
void GLUIRenderer::Quad(const glm::mat3& m, glm::vec2 p0, glm::vec2 p1, glm::vec4 uv, glm::vec4 color) {
    // Drops empty quads, such as the middle column of a nine-slice whose borders take the whole
    // width.
    if (p1.x <= p0.x || p1.y <= p0.y) return;
    // Keeps the highest index at 65534, within uint16_t. The base is read afterwards because Flush
    // restarts the numbering at 0.
    if (vertices_.size() + 4 > 65535) Flush();
    auto base = uint16_t(vertices_.size());
    auto at = [&](float x, float y) { return glm::vec2(m * glm::vec3(x, y, 1.0f)); };
    vertices_.push_back({at(p0.x, p1.y), {uv.x, uv.y}, color});
    vertices_.push_back({at(p1.x, p1.y), {uv.z, uv.y}, color});
    vertices_.push_back({at(p1.x, p0.y), {uv.z, uv.w}, color});
    vertices_.push_back({at(p0.x, p0.y), {uv.x, uv.w}, color});
    indices_.insert(indices_.end(),
                    {base, uint16_t(base + 1), uint16_t(base + 2), base, uint16_t(base + 2), uint16_t(base + 3)});
}

// Without a usable sprite the white one stands in, and slicing and aspect are skipped; the fill
// still applies. If white is not available either, nothing is drawn.
void GLUIRenderer::Image(const glm::mat3& m, const Rect& r, std::string_view spriteName, int type, int fillMethod,
                         float fill, Aspect aspect, glm::vec4 color) {
    const SpriteEntry* e = spriteName.empty() ? nullptr : SpriteFor(spriteName);
    const bool plain = !e;
    if (!e) e = SpriteFor(sprites::White);
    if (!e) return;
    UseTexture(atlas_.Texture(e->region));
    glm::vec4 c = Premultiply(color);
    // Sampled inside the outer texels so bilinear filtering never reaches a neighbour.
    glm::vec4 uv = atlas_.Uv(e->region, 0.5f);
    glm::vec2 p0{r.x, r.y}, p1{r.x + r.width, r.y + r.height};
    const auto& img = e->sprite->image;
    // Sliced ignores the aspect and the fill. With no borders it falls through to a single quad.
    if (!plain && type == tw::Image::Sliced && e->sprite->border != glm::vec4(0.0f)) {
        glm::vec4 b = e->sprite->border; // left, bottom, right, top (sprite pixels = canvas units)
        // Borders too big for the rectangle shrink to meet: 20 + 20 in a width of 30 gives a scale
        // of 0.75, so each side takes 15. Their texture coordinates stay whole, so corners are
        // squeezed, not cut.
        float sx = b.x + b.z > r.width ? r.width / (b.x + b.z) : 1.0f;
        float sy = b.y + b.w > r.height ? r.height / (b.y + b.w) : 1.0f;
        float xs[4] = {p0.x, p0.x + b.x * sx, p1.x - b.z * sx, p1.x};
        float ys[4] = {p0.y, p0.y + b.y * sy, p1.y - b.w * sy, p1.y};
        float du = (uv.z - uv.x) / float(img.width), dv = (uv.w - uv.y) / float(img.height);
        float us[4] = {uv.x, uv.x + b.x * du, uv.z - b.z * du, uv.z};
        float vs[4] = {uv.w, uv.w - b.y * dv, uv.y + b.w * dv, uv.y}; // bottom to top
        // Rows go bottom to top while v grows downward, so row j has vs[j + 1] at its top and
        // vs[j] at its bottom.
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i)
                Quad(m, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j + 1], us[i + 1], vs[j]}, c);
        return;
    }
    if (!plain && aspect != Aspect::Stretch && img.width > 0 && img.height > 0 && r.width > 0.0f && r.height > 0.0f) {
        const float sprite = float(img.width) / float(img.height), rect = r.width / r.height;
        if (aspect == Aspect::Crop) {
            // The middle of the sprite at the rectangle's proportions.
            glm::vec2 keep = rect > sprite ? glm::vec2(1.0f, sprite / rect) : glm::vec2(rect / sprite, 1.0f);
            // keep is the share of the sprite shown on each axis: a 200x100 sprite in a square
            // rectangle keeps 0.5 of its width and all its height.
            glm::vec2 mid{(uv.x + uv.z) * 0.5f, (uv.y + uv.w) * 0.5f}, half{(uv.z - uv.x) * 0.5f, (uv.w - uv.y) * 0.5f};
            uv = {mid.x - half.x * keep.x, mid.y - half.y * keep.y, mid.x + half.x * keep.x, mid.y + half.y * keep.y};
        } else {
            glm::vec2 size{r.width, r.height};
            // The shorter side decides: a square sprite in a 200x100 rectangle becomes 100x100,
            // centred, with 50 left free on either side.
            if (rect > sprite)
                size.x = size.y * sprite;
            else
                size.y = size.x / sprite;
            glm::vec2 centre = (p0 + p1) * 0.5f;
            p0 = centre - size * 0.5f;
            p1 = centre + size * 0.5f;
        }
    }
    if (type != tw::Image::Filled || fill >= 1.0f) {
        Quad(m, p0, p1, uv, c);
        return;
    }
    fill = std::clamp(fill, 0.0f, 1.0f);
    if (fill <= 0.0f) return;
    // Partial fills cut the texture coordinates by the same share as the quad, so the picture is
    // revealed rather than squeezed. Horizontal grows from the left, vertical from the bottom.
    if (fillMethod == tw::Image::Horizontal) {
        Quad(m, p0, {p0.x + (p1.x - p0.x) * fill, p1.y}, {uv.x, uv.y, uv.x + (uv.z - uv.x) * fill, uv.w}, c);
    } else if (fillMethod == tw::Image::Vertical) {
        Quad(m, p0, {p1.x, p0.y + (p1.y - p0.y) * fill}, {uv.x, uv.w + (uv.y - uv.w) * fill, uv.z, uv.w}, c);
    } else {
        // Radial from the bottom, clockwise: a fan from the centre through points on the edge.
        glm::vec2 centre = (p0 + p1) * 0.5f, half = (p1 - p0) * 0.5f;
        // Follows a ray from the centre to the nearer of the side it faces and the top or bottom.
        // An axis the ray hardly moves along gets a huge distance, so the other one decides.
        auto edge = [&](float a) {
            glm::vec2 d{std::cos(a), std::sin(a)};
            float t = std::min(std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e9f,
                               std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e9f);
            return centre + d * t;
        };
        auto uvAt = [&](glm::vec2 p) {
            glm::vec2 f = (p - p0) / (p1 - p0);
            return glm::vec2(uv.x + (uv.z - uv.x) * f.x, uv.w + (uv.y - uv.w) * f.y);
        };
        // With y up, -pi/2 points down and a negative sweep turns clockwise: a fill of 0.25 runs
        // from the bottom to the left side.
        const float start = -1.5707963f, sweep = -6.2831853f * fill;
        // A quarter fill takes 16 steps. The fan needs the centre plus steps + 1 edge points, and
        // they must share one batch since every triangle refers to the centre.
        const int steps = std::max(4, int(std::ceil(fill * 64.0f)));
        if (vertices_.size() + size_t(steps) + 2 > 65535) Flush();
        auto base = uint16_t(vertices_.size());
        vertices_.push_back({glm::vec2(m * glm::vec3(centre, 1.0f)), uvAt(centre), c});
        for (int i = 0; i <= steps; ++i) {
            glm::vec2 p = edge(start + sweep * float(i) / float(steps));
            vertices_.push_back({glm::vec2(m * glm::vec3(p, 1.0f)), uvAt(p), c});
        }
        for (int i = 0; i < steps; ++i)
            indices_.insert(indices_.end(), {base, uint16_t(base + 1 + i), uint16_t(base + 2 + i)});
    }
}

// Lays the text out in raster pixels, then scales by k into local units. A font size of 20 at ppu
// 1 and pixel ratio 2 rasterises at 40, so k is 0.5 and the box handed to the layout is twice as
// large.
void GLUIRenderer::Text(const glm::mat3& m, const Rect& r, std::string_view text, float fontSize, float ppu, bool bold,
                        float lineSpacing, TextAlign align, glm::vec4 color) {
    if (text.empty() || fontSize <= 0.0f || ppu <= 0.0f) return;
    float drawable = fontSize * ppu * pixelRatio_;
    int px = RasterSize(drawable);
    float k = fontSize / float(px); // local units per raster pixel
    layout_.Build(fonts_, text, px, bold, lineSpacing, align, r.width / k, r.height / k, true);
    if (fonts_.overflowed()) atlasFull_ = true;
    glm::vec4 c = Premultiply(color);
    // Axis-aligned and unscaled: snap each glyph to the drawable's pixel grid for crisp edges.
    bool snap = std::abs(m[0][1]) < 1e-4f && std::abs(m[1][0]) < 1e-4f && std::abs(drawable - float(px)) < 0.01f;
    float top = r.y + r.height;
    for (const PlacedGlyph& g : layout_.glyphs()) {
        const AtlasRegion& reg = g.glyph->region;
        UseTexture(atlas_.Texture(reg));
        glm::vec2 p0{r.x + g.x * k, top - (g.y + float(reg.height)) * k};
        glm::vec2 p1{p0.x + float(reg.width) * k, top - g.y * k};
        if (snap) {
            // Rounds the glyph's top-left corner in drawable pixels: 10.3 at ratio 2 moves by -0.3
            // there, or -0.15 window pixels. Dividing by the matrix's diagonal also accounts for a
            // flipped y.
            glm::vec2 s = glm::vec2(m * glm::vec3(p0.x, p1.y, 1.0f)) * pixelRatio_;
            glm::vec2 d = (glm::round(s) - s) / pixelRatio_;
            glm::vec2 shift{d.x / m[0][0], d.y / m[1][1]}; // screen shift back in local units
            p0 += shift;
            p1 += shift;
        }
        Quad(m, p0, p1, atlas_.Uv(reg), c);
    }
}

// Paints canvases first and the overlay over them, by order alone. Depth test and culling are left
// off and blending on for whatever draws next.
void GLUIRenderer::Draw(const UIDrawList& canvases, const Overlay& overlay, glm::vec2 screen, float pixelRatio) {
    if (atlasFull_) {
        // Many sizes and scripts filled the atlas: start it afresh; what is in use comes back.
        atlas_.Reset();
        // Entries and glyphs hold regions of the old atlas, so they must go along with it. warned_
        // stays, so a missing name is not logged again.
        sprites_.clear();
        fonts_.ClearGlyphs();
        atlasFull_ = false;
        Log::Info("render: UI atlas refilled");
    }
    if (++frame_ % 60 == 0) ReleaseIdleTextures();
    pixelRatio_ = pixelRatio > 0.0f ? pixelRatio : 1.0f;
    drawCalls_ = 0;
    texture_ = 0;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_.id());
    glUniform2f(uScreen_, screen.x, screen.y);
    glUniform1i(uTex_, 0);
    glBindVertexArray(vao_);

    for (const UIDrawItem& it : canvases.items()) {
        // Skipped before the sprite lookup, so a fully transparent picture is neither uploaded nor
        // counted as used.
        if (it.color.a <= 0.0f) continue;
        if (it.image) {
            const auto* im = it.image;
            const Aspect aspect = !im->preserveAspect ? Aspect::Stretch : im->cropToFill ? Aspect::Crop : Aspect::Fit;
            Image(it.toScreen, it.localRect, im->sprite, im->type, im->fillMethod, im->fillAmount, aspect, it.color);
        } else if (it.text) {
            const auto* t = it.text;
            Text(it.toScreen, it.localRect, t->text, float(t->fontSize), it.pixelsPerUnit, t->bold, t->lineSpacing,
                 t->alignment, it.color);
        }
    }
    for (const OverlayCommand& cmd : overlay.commands()) {
        if (cmd.color.a <= 0.0f) continue;
        // Overlay rectangles are top-left screen pixels: map a y-up local box onto them.
        glm::mat3 m(1.0f);
        // Local y = 0 lands on the rectangle's bottom edge: with y 10 and height 20, local 0 maps
        // to 30 and local 20 to 10.
        m[1][1] = -1.0f;
        m[2] = glm::vec3(cmd.rect.x, cmd.rect.y + cmd.rect.height, 1.0f);
        Rect local{0.0f, 0.0f, cmd.rect.width, cmd.rect.height};
        switch (cmd.kind) {
        case OverlayCommand::Kind::Rect:
            Image(m, local, {}, tw::Image::Simple, 0, 1.0f, Aspect::Stretch, cmd.color);
            break;
        case OverlayCommand::Kind::Sprite:
            Image(m, local, cmd.text, tw::Image::Simple, 0, 1.0f, Aspect::Stretch, cmd.color);
            break;
        case OverlayCommand::Kind::Text:
            Text(m, local, cmd.text, float(cmd.sizePx), 1.0f, false, 1.0f, cmd.align, cmd.color);
            break;
        }
    }
    // Sends the last batch before retired textures are released, as its quads may still use one.
    Flush();
    atlas_.ReleaseRetired();
    glBindVertexArray(0);
}

} // namespace tw
