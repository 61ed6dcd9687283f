#include "engine/render/gl/TextureAtlas.h"

#include <algorithm>

namespace tw {
namespace {
constexpr int kGap = 2;

// The framebuffer bindings and clear state a page's clear or copy changes, put back when it ends.
class SavedTarget {
public:
    SavedTarget() {
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw_);
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read_);
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clear_);
        glGetBooleanv(GL_COLOR_WRITEMASK, mask_);
        scissor_ = glIsEnabled(GL_SCISSOR_TEST);
        glGenFramebuffers(1, &fbo_);
    }
    ~SavedTarget() {
        glClearColor(clear_[0], clear_[1], clear_[2], clear_[3]);
        glColorMask(mask_[0], mask_[1], mask_[2], mask_[3]);
        if (scissor_) glEnable(GL_SCISSOR_TEST);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(draw_));
        glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(read_));
        glDeleteFramebuffers(1, &fbo_);
    }
    SavedTarget(const SavedTarget&) = delete;
    SavedTarget& operator=(const SavedTarget&) = delete;
    // A framebuffer of its own with TEXTURE as its colour.
    void Attach(GLenum target, GLuint texture) const {
        glBindFramebuffer(target, fbo_);
        glFramebufferTexture2D(target, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    }

private:
    GLint draw_ = 0, read_ = 0;
    GLfloat clear_[4] = {};
    GLboolean mask_[4] = {};
    GLboolean scissor_ = GL_FALSE;
    GLuint fbo_ = 0;
};
} // namespace

// Transparent all over, the gaps too (a glyph's edge is sampled half into its gap), cleared by the
// GL: a page need not be made on the CPU first.
void TextureAtlas::ClearPage(GLuint texture) {
    SavedTarget saved;
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    saved.Attach(GL_FRAMEBUFFER, texture);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

TextureAtlas::~TextureAtlas() {
    for (auto& p : pages_) glDeleteTextures(1, &p.texture);
    for (auto& p : own_) glDeleteTextures(1, &p.texture);
    ReleaseRetired();
}

GLuint TextureAtlas::MakeTexture(int width, int height) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

bool TextureAtlas::OpenPage() {
    if (used_ < pages_.size()) {
        Page& p = pages_[used_];
        p.shelfY = p.shelfH = p.cursorX = 0;
        ClearPage(p.texture);
        ++used_;
        return true;
    }
    if (int(pages_.size()) >= maxPages_) return false;
    Page p;
    p.size = p.height = firstSize_;
    p.texture = MakeTexture(p.size, p.size);
    ClearPage(p.texture);
    pages_.push_back(p);
    used_ = pages_.size();
    return true;
}

// Twice the size, what is packed copied to the same pixels: its regions stay where they are.
bool TextureAtlas::Grow(Page& p) {
    if (p.size >= pageSize_) return false;
    const int size = p.size * 2 < pageSize_ ? p.size * 2 : pageSize_;
    GLuint bigger = MakeTexture(size, size);
    ClearPage(bigger);
    {
        SavedTarget saved;
        saved.Attach(GL_READ_FRAMEBUFFER, p.texture);
        glBindTexture(GL_TEXTURE_2D, bigger);
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, p.size, p.size);
    }
    retired_.push_back(p.texture);
    p.texture = bigger;
    p.size = p.height = size;
    return true;
}

bool TextureAtlas::Place(Page& p, int w, int h, int* x, int* y) {
    if (p.cursorX + w + kGap > p.size) {
        p.shelfY += p.shelfH + kGap;
        p.shelfH = 0;
        p.cursorX = 0;
    }
    if (p.shelfY + h + kGap > p.size) return false;
    *x = p.cursorX + kGap;
    *y = p.shelfY + kGap;
    p.cursorX += w + kGap;
    if (h > p.shelfH) p.shelfH = h;
    return true;
}

bool TextureAtlas::Add(int w, int h, const unsigned char* rgba, AtlasRegion* out) {
    if (w <= 0 || h <= 0) return false;
    if (w > firstSize_ / 2 || h > firstSize_ / 2) return AddOwn(w, h, rgba, out);
    int x = 0, y = 0;
    int page = -1;
    for (size_t i = 0; i < used_ && page < 0; ++i)
        if (Place(pages_[i], w, h, &x, &y)) page = int(i);
    // The last page grows before another opens; a page that grew keeps its shelves, so a
    // picture wider than the page before goes on a new shelf of the grown one.
    while (page < 0 && used_ > 0 && Grow(pages_[used_ - 1]))
        if (Place(pages_[used_ - 1], w, h, &x, &y)) page = int(used_ - 1);
    while (page < 0) {
        if (!OpenPage()) return false;
        Page& p = pages_[used_ - 1];
        while (!Place(p, w, h, &x, &y))
            if (!Grow(p)) return false;
        page = int(used_ - 1);
    }
    Page& p = pages_[size_t(page)];
    glBindTexture(GL_TEXTURE_2D, p.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    *out = {page, false, x, y, w, h};
    return true;
}

// Nothing else is packed beside it, so it needs no gap and no clear: its pixels cover it all.
bool TextureAtlas::AddOwn(int w, int h, const unsigned char* rgba, AtlasRegion* out) {
    Page p;
    p.size = w;
    p.height = h;
    p.texture = MakeTexture(w, h);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // A slot let go before is taken again, so the slots of the regions still in use never move.
    auto free = std::find_if(own_.begin(), own_.end(), [](const Page& o) { return o.texture == 0; });
    if (free == own_.end())
        free = own_.insert(own_.end(), p);
    else
        *free = p;
    *out = {int(free - own_.begin()), true, 0, 0, w, h};
    return true;
}

void TextureAtlas::ReleaseOwn(const AtlasRegion& r) {
    if (!r.own || r.page < 0 || size_t(r.page) >= own_.size() || !own_[size_t(r.page)].texture) return;
    retired_.push_back(own_[size_t(r.page)].texture); // may still be in this frame's batch
    own_[size_t(r.page)] = Page{};
}

const TextureAtlas::Page& TextureAtlas::PageOf(const AtlasRegion& r) const {
    return r.own ? own_[size_t(r.page)] : pages_[size_t(r.page)];
}

glm::vec4 TextureAtlas::Uv(const AtlasRegion& r, float inset) const {
    if (r.page < 0) return glm::vec4(0.0f);
    const Page& p = PageOf(r);
    const float su = 1.0f / float(p.size), sv = 1.0f / float(p.height);
    return {(float(r.x) + inset) * su, (float(r.y) + inset) * sv, (float(r.x + r.width) - inset) * su,
            (float(r.y + r.height) - inset) * sv};
}

void TextureAtlas::ReleaseRetired() {
    if (!retired_.empty()) glDeleteTextures(GLsizei(retired_.size()), retired_.data());
    retired_.clear();
}

void TextureAtlas::Reset() {
    for (auto& p : pages_) p.shelfY = p.shelfH = p.cursorX = 0;
    for (auto& p : own_)
        if (p.texture) retired_.push_back(p.texture); // may still be in this frame's batch
    own_.clear();
    used_ = pages_.empty() ? 0 : 1;
    if (used_) ClearPage(pages_[0].texture);
}

} // namespace tw
