/*
 * Copies the window's back buffer into memory and encodes it as a PNG; SavePng chains the two
 * halves and stops at the first failure. Read needs the GL context current and leaves framebuffer
 * 0 bound, while WritePng makes no GL calls and works on any RGBA pixels.
 */
#include "engine/render/gl/FrameCapture.h"
#include "engine/render/gl/GLApi.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstring>

namespace tw {

bool FrameCapture::Read(int w, int h, std::vector<uint8_t>* out, std::string* error) {
    if (w <= 0 || h <= 0) {
        *error = "screenshot: the frame has no size";
        return false;
    }
    // Drains errors left by earlier calls, so the check after glReadPixels doesn't blame this read
    // for them.
    while (glGetError() != GL_NO_ERROR) {
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    GLint samples = 0;
    // The answer is for the bound framebuffer, hence the bind to 0 just before.
    glGetIntegerv(GL_SAMPLE_BUFFERS, &samples);
    GLuint fbo = 0, rb = 0;
    if (samples > 0) {
        // A multisampled back buffer cannot be read directly: resolve it into a plain one.
        glGenFramebuffers(1, &fbo);
        glGenRenderbuffers(1, &rb);
        glBindRenderbuffer(GL_RENDERBUFFER, rb);
        // The resolve target must match the back buffer's format (often RGB without alpha).
        GLint alphaBits = 0;
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, gl::IsDesktopGL() ? gl::kBackLeft : GL_BACK,
                                              GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE, &alphaBits);
        glRenderbufferStorage(GL_RENDERBUFFER, alphaBits > 0 ? GL_RGBA8 : GL_RGB8, w, h);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo);
        glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, rb);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        // A multisample resolve needs source and target rectangles of the same size.
        glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    } else if (gl::IsDesktopGL()) {
        glReadBuffer(GL_BACK);
    }
    std::vector<uint8_t> pixels(size_t(w) * size_t(h) * 4);
    // Keeps rows packed: under an alignment of 8, a 3-pixel row of 12 bytes would be padded to 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // Taken before the cleanup, which has to run whether or not the read worked.
    GLenum err = glGetError();
    if (fbo) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &fbo);
        glDeleteRenderbuffers(1, &rb);
    }
    if (err != GL_NO_ERROR) {
        *error = "screenshot: reading the frame failed (GL error " + std::to_string(err) + ")";
        return false;
    }
    // GL rows run from the bottom; the screen is opaque.
    out->resize(pixels.size());
    size_t row = size_t(w) * 4;
    // With h = 3, output row 0 comes from GL row 2 and row 2 from GL row 0.
    for (int y = 0; y < h; ++y)
        std::memcpy(out->data() + size_t(y) * row, pixels.data() + size_t(h - 1 - y) * row, row);
    for (size_t i = 3; i < out->size(); i += 4) (*out)[i] = 255;
    return true;
}

bool FrameCapture::WritePng(const std::string& path, int w, int h, const std::vector<uint8_t>& rgba,
                            std::string* error) {
    // The surface borrows the vector's memory, so rgba must hold w * h * 4 bytes and outlive it;
    // freeing the surface leaves the pixels alone.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), w, h, 32, w * 4,
                                                        SDL_PIXELFORMAT_ABGR8888);
    if (!s) {
        *error = std::string("screenshot: ") + SDL_GetError();
        return false;
    }
    int rc = IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    if (rc != 0) {
        *error = "screenshot: cannot write " + path + ": " + IMG_GetError();
        return false;
    }
    return true;
}

bool FrameCapture::SavePng(const std::string& path, int w, int h, std::string* error) {
    std::vector<uint8_t> rgba;
    return Read(w, h, &rgba, error) && WritePng(path, w, h, rgba, error);
}

} // namespace tw
