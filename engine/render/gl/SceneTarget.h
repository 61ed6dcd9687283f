#pragma once
// SceneTarget: where the 3D view is drawn before it reaches the window. The meshes and particles
// go into a multisampled buffer (their edges anti-aliased) that is resolved straight into the
// window; on a large screen the view keeps to a budget of pixels and is resolved into a plain
// buffer of its own size first, then scaled up to the window. The UI then draws on the window at
// full resolution with one sample per pixel, where multisampling would only add a blend per sample.
//
//   SceneTarget target;                       // GL context current
//   target.options = {4, 1280 * 720};         // samples, most pixels of the 3D view
//   target.BeginScene(drawable);              // bound, viewport set: draw the 3D view
//   target.Finish();                          // on the window (bound, viewport set): draw the UI
//
// With no samples and a view the size of the window there is nothing to gain: the view is drawn
// straight on the window. It is too, said once in the log, when the driver cannot make the buffers.
#include "engine/render/gl/GLApi.h"

#include <glm/glm.hpp>

namespace tw {

class SceneTarget {
public:
    struct Options {
        int samples = 4;            // multisampling of the meshes; 0 for none
        int maxPixels = 1280 * 720; // the 3D view is drawn at most this big, scaled to the window
        double scale = 1.0;         // and at most this share of the window each way (the frame budget's)
    };
    Options options;

    SceneTarget() = default;
    ~SceneTarget();
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;

    // The size the 3D view is drawn at in a window whose drawable is DRAWABLE pixels, and its share
    // of the window each way (the smaller of the scale and the pixel budget's).
    glm::ivec2 SizeFor(glm::ivec2 drawable) const;
    double ScaleFor(glm::ivec2 drawable) const;
    // Binds the buffer the 3D view goes into and sets the viewport to it; false (the window bound,
    // its viewport set) when the view is drawn straight on the window.
    bool BeginScene(glm::ivec2 drawable);
    // Resolves (and scales) the view into the window, then binds the window with its viewport.
    void Finish();

    bool active() const { return active_; }
    glm::ivec2 size() const { return size_; }
    int samples() const { return samples_; }

private:
    bool Ensure(glm::ivec2 size, int samples, bool scaled);
    bool MakeMultisampled(glm::ivec2 size, int samples, GLenum format);
    bool MakePlain(glm::ivec2 size, GLenum format, bool withDepth);
    void Release();

    GLuint msFbo_ = 0, msColor_ = 0, msDepth_ = 0; // multisampled: the view
    GLuint fbo_ = 0, color_ = 0, depth_ = 0;       // plain: the view resolved before it is scaled
    glm::ivec2 size_{0}, drawable_{0};
    int samples_ = 0;
    GLenum format_ = 0; // of both colour buffers: the window's own when resolving straight into it
    bool scaled_ = false;
    bool viaCopy_ = false; // resolve into the plain buffer, then copy: the window refused a resolve
    bool checked_ = false; // the first resolve into the window was checked
    bool active_ = false;  // between BeginScene (true) and Finish
    bool failed_ = false;  // the driver could not make the buffers: straight to the window
};

} // namespace tw
