/*
 * Compiles and links a shader pair without asking for the result, then collects the outcome in a
 * separate step. Start leaves the shaders and program pending, and Finish turns them into either a
 * usable program or an error text. Use and the uniform setters belong after a successful Finish,
 * and every call needs the GL context current.
 */
#include "render/ShaderProgram.h"

#include <cstring>
#include <vector>

namespace render {

ShaderProgram::~ShaderProgram() {
    // Nonzero only when Start ran and Finish did not.
    if (_vertex) glDeleteShader(_vertex);
    if (_fragment) glDeleteShader(_fragment);
    if (_program) glDeleteProgram(_program);
}

std::string ShaderProgram::CompileFault(GLuint shader, GLenum type) {
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return "";
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zero byte, so that a shader without a log still gives a valid, empty string.
    std::vector<char> log(size_t(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    return std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
}

void ShaderProgram::Start(const std::string& vertexBody, const std::string& fragmentBody, bool gles) {
    // The version line must come before the rest of the source, and GLSL ES has no default float
    // precision in fragment shaders.
    const std::string header = gles ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
    auto compile = [](GLenum type, const std::string& source) {
        GLuint shader = glCreateShader(type);
        const char* text = source.c_str();
        glShaderSource(shader, 1, &text, nullptr);
        glCompileShader(shader);
        return shader;
    };
    _vertex = compile(GL_VERTEX_SHADER, header + vertexBody);
    _fragment = compile(GL_FRAGMENT_SHADER, header + fragmentBody);
    // Linking shaders that failed fails too: Finish says which one it was.
    _program = glCreateProgram();
    glAttachShader(_program, _vertex);
    glAttachShader(_program, _fragment);
    glLinkProgram(_program);
    _finished = false;
}

bool ShaderProgram::Finish() {
    // Later calls repeat the first outcome without asking the driver again.
    if (_finished) return _program != 0;
    _finished = true;
    GLint ok = 0;
    glGetProgramiv(_program, GL_LINK_STATUS, &ok);
    if (!ok) {
        // The shaders are asked only once the link has failed, as each status query may wait for
        // the driver.
        _error = CompileFault(_vertex, GL_VERTEX_SHADER);
        if (_error.empty()) _error = CompileFault(_fragment, GL_FRAGMENT_SHADER);
        if (_error.empty()) {
            GLint length = 0;
            glGetProgramiv(_program, GL_INFO_LOG_LENGTH, &length);
            std::vector<char> log(size_t(length > 0 ? length : 1), '\0');
            glGetProgramInfoLog(_program, length, nullptr, log.data());
            _error = std::string("link: ") + log.data();
        }
        glDeleteProgram(_program);
        // Zero makes repeated Finish calls return false and gives the destructor nothing to
        // delete.
        _program = 0;
    }
    // Shaders still attached to a linked program are only marked here; the driver frees them with
    // the program.
    glDeleteShader(_vertex);
    glDeleteShader(_fragment);
    _vertex = _fragment = 0;
    return ok != 0;
}

bool ShaderProgram::Build(const std::string& vertexBody, const std::string& fragmentBody, bool gles) {
    Start(vertexBody, fragmentBody, gles);
    return Finish();
}

// Needs a linked program. A name the program lacks is remembered as -1, which the glUniform calls
// ignore without an error.
GLint ShaderProgram::Location(const char* name) {
    for (const auto& [known, location] : _locations)
        if (std::strcmp(known.c_str(), name) == 0) return location;
    GLint location = glGetUniformLocation(_program, name);
    _locations.emplace_back(name, location);
    return location;
}

}  // namespace render
