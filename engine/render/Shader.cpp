/*
 * Builds a GL program from a vertex and a fragment source. Each source gets this build's version
 * line and is compiled on its own; the two are then linked and the program passes to a Shader,
 * which deletes it when destroyed. Every failure path deletes the GL objects made so far and
 * leaves GL's log in the error string.
 */
#include "engine/render/Shader.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace engine {
namespace {

// Shaders are written once, in GLSL 3.30 core kept to what GLSL ES 3.00 also reads; their
// #version line is replaced by this build's own.
#ifdef __EMSCRIPTEN__
constexpr std::string_view kVersionLine = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
constexpr std::string_view kVersionLine = "#version 330 core\n";
#endif

// The #version must be the very first characters: after a blank line or comment it would stay in,
// below the added one.
std::string forThisBuild(std::string_view source) {
    if (source.starts_with("#version")) {
        const size_t end = source.find('\n');
        // With no newline the version line is the whole source; npos + 1 would wrap to 0 and
        // remove nothing.
        source.remove_prefix(end == std::string_view::npos ? source.size() : end + 1);
    }
    return std::string(kVersionLine).append(source);
}

std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The length counts the closing null and is 0 when there is no log, so one zeroed char still
    // gives an empty string.
    std::vector<char> text(static_cast<size_t>(std::max(length, 1)));
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}

GLuint compile(GLenum stage, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(stage);
    const std::string text = forThisBuild(source);
    const char* lines = text.c_str();
    glShaderSource(shader, 1, &lines, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + infoLog(shader, false);
    glDeleteShader(shader);
    return 0;
}

}  // namespace

std::unique_ptr<Shader> Shader::build(const char* vertexSource, const char* fragmentSource, std::string& error) {
    const GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) return nullptr;
    const GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        glDeleteShader(vs);
        return nullptr;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Still attached, the shaders are only marked here and go with the program, whether or not the
    // link succeeded.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        error = "shader link: " + infoLog(program, true);
        glDeleteProgram(program);
        return nullptr;
    }
    return std::unique_ptr<Shader>(new Shader(program));
}

Shader::~Shader() { glDeleteProgram(program_); }

}  // namespace engine
