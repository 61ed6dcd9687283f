#pragma once
// GLApi: the one include for OpenGL. On a desktop libepoxy loads GL at run time (ES 3.0, or GL 3.3
// core where the driver has no ES); the web build links WebGL 2, which is OpenGL ES 3.0.
//
//   #include "engine/render/gl/GLApi.h"
//   if (tw::gl::IsDesktopGL()) glReadBuffer(GL_BACK);
#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace tw::gl {

#if defined(__EMSCRIPTEN__)
inline bool IsDesktopGL() { return false; }
inline int Version() { return 30; }
// The desktop-only name of the back buffer, never passed on the web (IsDesktopGL() is false).
inline constexpr GLenum kBackLeft = 0x0402;
#else
// True on a desktop GL context, false on OpenGL ES.
inline bool IsDesktopGL() { return epoxy_is_desktop_gl(); }
// The context's version times ten: 30 for ES 3.0, 33 for GL 3.3.
inline int Version() { return epoxy_gl_version(); }
inline constexpr GLenum kBackLeft = GL_BACK_LEFT;
#endif

} // namespace tw::gl
