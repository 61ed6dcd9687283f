/*
 * Turns a pair of GLSL sources into one linked program and remembers where its uniforms are. Build
 * passes the fragment source through Counting, sends both sources through ForContext, compiles
 * each and links them. The member id_ changes only once the link has succeeded, so a failed Build
 * leaves an earlier program and its cached locations usable. Uniform reads that same id_, so
 * locations are asked for after Build.
 */
#include "engine/render/gl/GLProgram.h"

#include "engine/render/gl/RenderPasses.h"

#include <vector>

namespace tw {
namespace {

GLuint Compile(GLenum type, const std::string& source, std::string* log) {
    GLuint s = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // At least one zeroed char, so an empty log still reads as an empty string.
        std::vector<char> buf(size_t(len > 1 ? len : 1));
        glGetShaderInfoLog(s, GLsizei(buf.size()), nullptr, buf.data());
        *log = buf.data();
        glDeleteShader(s);
        return 0;
    }
    return s;
}

} // namespace

GLProgram::~GLProgram() {
    if (id_) glDeleteProgram(id_);
}

std::string GLProgram::ForContext(std::string_view source) {
    std::string s(source);
    const std::string es = "#version 300 es";
    // The version line must be the very first characters: after a leading newline the source
    // passes unchanged.
    if (gl::IsDesktopGL() && s.compare(0, es.size(), es) == 0) s.replace(0, es.size(), "#version 330 core");
    return s;
}

// While fragments are counted, every fragment shader runs as written and then writes 1/255 with
// no alpha, which the premultiplied blend (or an additive one) adds up.
std::string GLProgram::Counting(std::string_view source) {
    std::string s(source);
    if (!RenderPasses::Current().counting()) return s;
    const std::string main = "void main()";
    const size_t at = s.find(main);
    if (at == std::string::npos) return s;
    s.replace(at, main.size(), "void shadedMain()");
    // Three fragments on a black pixel leave 3/255, a byte of 3, which GLRenderer::ReadCount sums.
    // A discard inside shadedMain still drops the fragment, so it isn't counted.
    s += "\nvoid main() {\n    shadedMain();\n    fragColor = vec4(vec3(1.0 / 255.0), 0.0);\n}\n";
    return s;
}

bool GLProgram::Build(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource,
                      std::string* error) {
    std::string log;
    GLuint vs = Compile(GL_VERTEX_SHADER, ForContext(vertexSource), &log);
    if (!vs) {
        *error = "render: shader \"" + std::string(name) + "\" (vertex): " + log;
        return false;
    }
    GLuint fs = Compile(GL_FRAGMENT_SHADER, ForContext(Counting(fragmentSource)), &log);
    if (!fs) {
        glDeleteShader(vs);
        *error = "render: shader \"" + std::string(name) + "\" (fragment): " + log;
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // Attached shaders are only flagged here; GL frees them along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> buf(size_t(len > 1 ? len : 1));
        glGetProgramInfoLog(p, GLsizei(buf.size()), nullptr, buf.data());
        glDeleteProgram(p);
        *error = "render: shader \"" + std::string(name) + "\" (link): " + buf.data();
        return false;
    }
    if (id_) glDeleteProgram(id_);
    id_ = p;
    // Locations belong to one linked program, so the old ones can't serve the new.
    uniforms_.clear();
    return true;
}

GLint GLProgram::Uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    GLint loc = glGetUniformLocation(id_, name);
    // A -1 is cached too, so a missing name is looked up once.
    uniforms_.emplace(name, loc);
    return loc;
}

} // namespace tw
