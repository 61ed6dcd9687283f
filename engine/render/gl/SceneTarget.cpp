#include "engine/render/gl/SceneTarget.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace tw {
namespace {

bool CanDiscard() {
#if defined(__EMSCRIPTEN__)
    return true; // WebGL 2 is OpenGL ES 3.0
#else
    static const bool can =
        !gl::IsDesktopGL() || gl::Version() >= 43 || epoxy_has_gl_extension("GL_ARB_invalidate_subdata");
    return can;
#endif
}

// Tells a tiled GPU that a buffer's contents are not needed any more, so it never writes them out.
void Discard(GLenum target, bool depth) {
    const GLenum attachments[] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT};
    if (CanDiscard()) glInvalidateFramebuffer(target, depth ? 2 : 1, attachments);
}

// The window's last frame is covered whole by the next: a tiled GPU need not load it.
void DiscardWindow() {
    const GLenum attachments[] = {GL_COLOR, GL_DEPTH, GL_STENCIL};
    if (CanDiscard()) glInvalidateFramebuffer(GL_DRAW_FRAMEBUFFER, 3, attachments);
}

// Depth alone: the 3D view uses no stencil, and a depth buffer that shares its words with one has
// to keep the stencil's bits at every clear.
GLuint Renderbuffer(int samples, GLenum format, glm::ivec2 size) {
    GLuint rb = 0;
    glGenRenderbuffers(1, &rb);
    glBindRenderbuffer(GL_RENDERBUFFER, rb);
    if (samples > 0)
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, size.x, size.y);
    else
        glRenderbufferStorage(GL_RENDERBUFFER, format, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    return rb;
}

// A framebuffer of COLOR and DEPTH (0: none); 0 when the driver calls it incomplete.
GLuint Framebuffer(GLuint color, GLuint depth) {
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    if (depth) glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) glDeleteFramebuffers(1, &fbo);
    return complete ? fbo : 0;
}

// A multisampled buffer resolves into the window only when their formats are the same: the
// window's is often RGB without alpha.
GLenum WindowFormat() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    GLint alpha = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, gl::IsDesktopGL() ? gl::kBackLeft : GL_BACK,
                                          GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE, &alpha);
    return alpha > 0 ? GL_RGBA8 : GL_RGB8;
}

} // namespace

SceneTarget::~SceneTarget() { Release(); }

void SceneTarget::Release() {
    const GLuint fbos[] = {msFbo_, fbo_};
    const GLuint rbs[] = {msColor_, msDepth_, color_, depth_};
    for (GLuint f : fbos)
        if (f) glDeleteFramebuffers(1, &f);
    for (GLuint r : rbs)
        if (r) glDeleteRenderbuffers(1, &r);
    msFbo_ = msColor_ = msDepth_ = fbo_ = color_ = depth_ = 0;
    size_ = glm::ivec2(0);
    samples_ = 0;
}

double SceneTarget::ScaleFor(glm::ivec2 drawable) const {
    const double pixels = std::max(double(drawable.x) * double(drawable.y), 1.0);
    double scale = std::clamp(options.scale, 0.1, 1.0);
    if (options.maxPixels > 0 && pixels > double(options.maxPixels))
        scale = std::min(scale, std::sqrt(double(options.maxPixels) / pixels));
    return scale;
}

glm::ivec2 SceneTarget::SizeFor(glm::ivec2 drawable) const {
    drawable = glm::max(drawable, glm::ivec2(1));
    const double scale = ScaleFor(drawable);
    if (scale >= 1.0) return drawable;
    return glm::max(glm::ivec2(int(std::lround(drawable.x * scale)), int(std::lround(drawable.y * scale))),
                    glm::ivec2(1));
}

bool SceneTarget::MakeMultisampled(glm::ivec2 size, int samples, GLenum format) {
    msColor_ = Renderbuffer(samples, format, size);
    msDepth_ = Renderbuffer(samples, GL_DEPTH_COMPONENT24, size);
    msFbo_ = Framebuffer(msColor_, msDepth_);
    return msFbo_ != 0;
}

bool SceneTarget::MakePlain(glm::ivec2 size, GLenum format, bool withDepth) {
    color_ = Renderbuffer(0, format, size);
    if (withDepth) depth_ = Renderbuffer(0, GL_DEPTH_COMPONENT24, size);
    fbo_ = Framebuffer(color_, depth_);
    return fbo_ != 0;
}

bool SceneTarget::Ensure(glm::ivec2 size, int samples, bool scaled) {
    // The plain buffer: what a scaled view is resolved into, or drawn into without samples.
    const bool plain = scaled || samples == 0 || viaCopy_;
    if (size == size_ && samples == samples_ && scaled == scaled_ && (samples == 0 || msFbo_) && (!plain || fbo_))
        return true;
    Release();
    while (glGetError() != GL_NO_ERROR) {
    }
    const GLenum format = samples > 0 && !plain ? WindowFormat() : GL_RGBA8;
    bool ok =
        (samples == 0 || MakeMultisampled(size, samples, format)) && (!plain || MakePlain(size, format, samples == 0));
    ok = ok && glGetError() == GL_NO_ERROR;
    if (!ok) {
        Release();
        return false;
    }
    size_ = size;
    samples_ = samples;
    format_ = format;
    scaled_ = scaled;
    return true;
}

bool SceneTarget::BeginScene(glm::ivec2 drawable) {
    drawable_ = glm::max(drawable, glm::ivec2(1));
    active_ = false;
    const glm::ivec2 size = SizeFor(drawable_);
    GLint most = 0;
    if (options.samples > 0) glGetIntegerv(GL_MAX_SAMPLES, &most);
    const int samples = std::min(options.samples, int(most));
    if (!failed_ && (samples > 0 || size != drawable_)) {
        if (Ensure(size, samples, size != drawable_)) {
            active_ = true;
            glBindFramebuffer(GL_FRAMEBUFFER, samples_ > 0 ? msFbo_ : fbo_);
            glViewport(0, 0, size_.x, size_.y);
            return true;
        }
        failed_ = true;
        Log::Warning("render: cannot make a " + std::to_string(size.x) + "x" + std::to_string(size.y) +
                     " buffer with " + std::to_string(samples) +
                     " samples for the 3D view; drawing it on the window without them");
    }
    if (size_.x > 0) Release(); // buffers of a view that now goes straight to the window
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, drawable_.x, drawable_.y);
    return false;
}

void SceneTarget::Finish() {
    if (!active_) return;
    active_ = false;
    if (samples_ > 0 && !fbo_) {
        // Straight into the window. A driver that refuses it (another window format) gets the
        // plain buffer in between from now on, this frame included.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        DiscardWindow();
        if (!checked_)
            while (glGetError() != GL_NO_ERROR) {
            }
        glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        if (!checked_) {
            checked_ = true;
            if (glGetError() != GL_NO_ERROR) {
                viaCopy_ = true;
                if (!MakePlain(size_, format_, false)) failed_ = true;
                Log::Info("render: the window takes no resolve of the 3D view; resolving it through a copy");
            }
        }
    }
    if (samples_ > 0 && fbo_) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
        glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    if (samples_ > 0) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo_);
        Discard(GL_READ_FRAMEBUFFER, true);
    }
    if (fbo_) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        DiscardWindow();
        glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, drawable_.x, drawable_.y, GL_COLOR_BUFFER_BIT,
                          size_ == drawable_ ? GL_NEAREST : GL_LINEAR);
        Discard(GL_READ_FRAMEBUFFER, depth_ != 0);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, drawable_.x, drawable_.y);
}

} // namespace tw
