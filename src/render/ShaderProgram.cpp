/*
 * Turns two GLSL bodies into one linked GL program and hands out its uniform locations. Build
 * compiles the vertex body, then the fragment body, and links them; the first step to fail leaves
 * the driver's log in _error and ends the build. Location reads _program, so it is of use only
 * once Build has succeeded.
 */
#include "render/ShaderProgram.h"

#include <cstring>
#include <vector>

namespace render {

ShaderProgram::~ShaderProgram() {
    if (_program) glDeleteProgram(_program);
}

GLuint ShaderProgram::Compile(GLenum type, const std::string& source) {
    GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // A log length of 0 still gets one zero byte, so log.data() is a terminated string to
        // append.
        std::vector<char> log(size_t(length > 0 ? length : 1), '\0');
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        _error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

bool ShaderProgram::Build(const std::string& vertexBody, const std::string& fragmentBody, bool gles) {
    const std::string header = gles ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
    GLuint vs = Compile(GL_VERTEX_SHADER, header + vertexBody);
    if (!vs) return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, header + fragmentBody);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    _program = glCreateProgram();
    glAttachShader(_program, vs);
    glAttachShader(_program, fs);
    glLinkProgram(_program);
    // An attached shader is only flagged here; the GL frees it together with the program, on the
    // failing path too.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(_program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(_program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(size_t(length > 0 ? length : 1), '\0');
        glGetProgramInfoLog(_program, length, nullptr, log.data());
        _error = std::string("link: ") + log.data();
        glDeleteProgram(_program);
        // Zero keeps the destructor from deleting the program again.
        _program = 0;
        return false;
    }
    return true;
}

GLint ShaderProgram::Location(const char* name) {
    for (const auto& [known, location] : _locations)
        if (std::strcmp(known.c_str(), name) == 0) return location;
    GLint location = glGetUniformLocation(_program, name);
    // A location of -1, for a name the program does not use, is kept too; glUniform calls ignore
    // it.
    _locations.emplace_back(name, location);
    return location;
}

}  // namespace render
