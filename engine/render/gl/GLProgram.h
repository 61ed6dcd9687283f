#pragma once
// GLProgram: a linked GLSL program from GLSL ES 3.00 sources. On a desktop GL 3.3 core context the
// "#version 300 es" line is swapped for "#version 330 core" (the shaders are written to suit both).
// Uniform locations are looked up once by name and cached.
#include "engine/render/gl/GLApi.h"

#include <string>
#include <string_view>
#include <unordered_map>

namespace tw {

class GLProgram {
public:
    GLProgram() = default;
    ~GLProgram();
    GLProgram(const GLProgram&) = delete;
    GLProgram& operator=(const GLProgram&) = delete;

    // Compiles and links; false with the compiler's message in *error.
    bool Build(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource,
               std::string* error);
    GLuint id() const { return id_; }
    // -1 when the program has none of that name. Look locations up once after Build, not per draw.
    GLint Uniform(const char* name);

    // The source as this context wants it: the version line swapped on desktop GL.
    static std::string ForContext(std::string_view source);
    // A fragment shader as built: made to count its fragments when a pass is counted (RenderPasses).
    static std::string Counting(std::string_view source);

private:
    GLuint id_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};

} // namespace tw
