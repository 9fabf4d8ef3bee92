#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <epoxy/gl.h>

namespace engine {

// A linked GLSL ES program; deleted with the object (its context must still be current).
class GlProgram {
public:
    // Nothing, with the compiler's or linker's log in `error`, when the sources do not build.
    static std::unique_ptr<GlProgram> Build(std::string_view vertexSource, std::string_view fragmentSource,
                                            std::string* error);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    GLuint Id() const { return m_id; }
    GLint Uniform(const char* name) const { return glGetUniformLocation(m_id, name); }

private:
    explicit GlProgram(GLuint id) : m_id(id) {}
    GLuint m_id;
};

}  // namespace engine
