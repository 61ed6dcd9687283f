#include "engine/render/gl/TextureAtlas.h"


namespace tw {
namespace {
constexpr int kGap = 2;
}

// Transparent all over, the gaps too (a glyph's edge is sampled half into its gap), cleared by the
// GL: a page is 16 MB that need not be made on the CPU first.
void TextureAtlas::ClearPage(GLuint texture) {
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    GLfloat clear[4] = {};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    GLboolean mask[4] = {};
    glGetBooleanv(GL_COLOR_WRITEMASK, mask);
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(clear[0], clear[1], clear[2], clear[3]);
    glColorMask(mask[0], mask[1], mask[2], mask[3]);
    if (scissor) glEnable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(bound));
    glDeleteFramebuffers(1, &fbo);
}

TextureAtlas::~TextureAtlas() {
    for (auto& p : pages_) glDeleteTextures(1, &p.texture);
}

bool TextureAtlas::OpenPage() {
    if (used_ < pages_.size()) {
        pages_[used_] = {pages_[used_].texture, 0, 0, 0};
        ClearPage(pages_[used_].texture);
        ++used_;
        return true;
    }
    if (int(pages_.size()) >= maxPages_) return false;
    Page p;
    glGenTextures(1, &p.texture);
    glBindTexture(GL_TEXTURE_2D, p.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pageSize_, pageSize_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    ClearPage(p.texture);
    pages_.push_back(p);
    used_ = pages_.size();
    return true;
}

bool TextureAtlas::Place(Page& p, int w, int h, int* x, int* y) {
    if (p.cursorX + w + kGap > pageSize_) {
        p.shelfY += p.shelfH + kGap;
        p.shelfH = 0;
        p.cursorX = 0;
    }
    if (p.shelfY + h + kGap > pageSize_) return false;
    *x = p.cursorX + kGap;
    *y = p.shelfY + kGap;
    p.cursorX += w + kGap;
    if (h > p.shelfH) p.shelfH = h;
    return true;
}

bool TextureAtlas::Add(int w, int h, const unsigned char* rgba, AtlasRegion* out) {
    if (w <= 0 || h <= 0 || w + 2 * kGap > pageSize_ || h + 2 * kGap > pageSize_) return false;
    int x = 0, y = 0;
    Page* page = nullptr;
    for (size_t i = 0; i < used_ && !page; ++i)
        if (Place(pages_[i], w, h, &x, &y)) page = &pages_[i];
    if (!page) {
        if (!OpenPage()) return false;
        page = &pages_[used_ - 1];
        if (!Place(*page, w, h, &x, &y)) return false;
    }
    glBindTexture(GL_TEXTURE_2D, page->texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    float s = 1.0f / float(pageSize_);
    out->texture = page->texture;
    out->uv = {float(x) * s, float(y) * s, float(x + w) * s, float(y + h) * s};
    out->width = w;
    out->height = h;
    return true;
}

void TextureAtlas::Reset() {
    for (auto& p : pages_) p.shelfY = p.shelfH = p.cursorX = 0;
    used_ = pages_.empty() ? 0 : 1;
    if (used_) ClearPage(pages_[0].texture);
}

} // namespace tw
