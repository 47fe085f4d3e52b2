#pragma once
// A linked GLSL program. Needs a current GL context for its whole life. Sources are GLSL
// 3.30 core within what GLSL ES 3.00 also accepts; their #version line is swapped for the
// build's own (ES 3.00 with precision lines for WebGL2).
#include <memory>
#include <string>

#include "engine/render/Gl.h"

namespace engine {

class Shader {
public:
    // Compiles and links; null with the compiler's log in `error` on failure.
    static std::unique_ptr<Shader> build(const char* vertexSource, const char* fragmentSource, std::string& error);
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    void use() const { glUseProgram(program_); }
    GLint uniform(const char* name) const { return glGetUniformLocation(program_, name); }
    GLuint id() const { return program_; }

private:
    explicit Shader(GLuint program) : program_(program) {}
    GLuint program_;
};

}  // namespace engine
