#pragma once
#include <epoxy/gl.h>

#include <string>

namespace sl {

// A linked GLSL program; uniform locations looked up by name.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; throws std::runtime_error with the driver's log on failure.
    void build(const char* name, const char* vertex_source, const char* fragment_source);
    GLuint id() const { return id_; }
    GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }
    void use() const { glUseProgram(id_); }
    void release();  // deletes the program now (the context must be current)

private:
    GLuint id_ = 0;
};

}  // namespace sl
