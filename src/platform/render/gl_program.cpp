/*
 * Compiles a vertex and a fragment shader, links them, and only then swaps the result in for the
 * program held, so a build that throws leaves the earlier program in use.
 */
#include "platform/render/gl_program.hpp"

#include <stdexcept>
#include <vector>

namespace sl {
namespace {

// The buffer has at least one zero byte, so an empty log still reads as a valid string.
std::string shader_log(GLuint s) {
    GLint n = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &n);
    std::vector<char> buf(std::size_t(n > 0 ? n : 1), '\0');
    glGetShaderInfoLog(s, GLsizei(buf.size()), nullptr, buf.data());
    return buf.data();
}

GLuint compile(const char* name, GLenum type, const char* src) {
    const GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        const std::string log = shader_log(s);
        glDeleteShader(s);
        throw std::runtime_error(std::string("shader \"") + name + "\" (" +
                                 (type == GL_VERTEX_SHADER ? "vertex" : "fragment") + ") does not compile: " + log);
    }
    return s;
}

}  // namespace

GlProgram::~GlProgram() { release(); }

// Zeroing id_ lets the destructor run after an explicit release without touching GL again.
void GlProgram::release() {
    if (id_) glDeleteProgram(id_);
    id_ = 0;
}

void GlProgram::build(const char* name, const char* vs, const char* fs) {
    const GLuint v = compile(name, GL_VERTEX_SHADER, vs);
    GLuint f = 0;
    // A failed compile() frees only its own shader, so the vertex shader has to be freed here.
    try {
        f = compile(name, GL_FRAGMENT_SHADER, fs);
    } catch (...) {
        glDeleteShader(v);
        throw;
    }
    const GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // Still attached, the shaders are only flagged here; GL frees them together with the program,
    // also when linking failed.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint n = 0;
        glGetProgramiv(p, GL_INFO_LOG_LENGTH, &n);
        std::vector<char> buf(std::size_t(n > 0 ? n : 1), '\0');
        glGetProgramInfoLog(p, GLsizei(buf.size()), nullptr, buf.data());
        glDeleteProgram(p);
        throw std::runtime_error(std::string("shader \"") + name + "\" does not link: " + buf.data());
    }
    if (id_) glDeleteProgram(id_);
    id_ = p;
}

}  // namespace sl
