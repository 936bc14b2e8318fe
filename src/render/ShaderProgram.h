#pragma once
#include <glm/glm.hpp>
#include <string>
#include <utility>
#include <vector>

#include "render/Gl.h"

namespace render {

// A linked vertex + fragment program. Sources are written in the common subset of
// GLSL 3.30 core and GLSL ES 3.00; the version line is prepended here so that the
// same text serves desktops, phones and browsers.
class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Returns false and fills Error() when compiling or linking fails.
    bool Build(const std::string& vertexBody, const std::string& fragmentBody, bool gles);
    // Build in two halves: Start hands the sources to the driver and asks for the
    // link without waiting for either; Finish waits for the outcome (false with
    // Error() when it failed). A driver that compiles beside the caller (a
    // browser's GPU process) does so while the caller does other work in between.
    void Start(const std::string& vertexBody, const std::string& fragmentBody, bool gles);
    bool Finish();
    const std::string& Error() const { return _error; }

    void Use() const { glUseProgram(_program); }
    // A program has a dozen uniforms: a short list compared in place costs a
    // frame's many look-ups no string building or hashing.
    GLint Location(const char* name);
    void Set(const char* name, float v) { glUniform1f(Location(name), v); }
    void Set(const char* name, int v) { glUniform1i(Location(name), v); }
    void Set(const char* name, const glm::vec2& v) { glUniform2fv(Location(name), 1, &v.x); }
    void Set(const char* name, const glm::vec3& v) { glUniform3fv(Location(name), 1, &v.x); }
    void Set(const char* name, const glm::vec4& v) { glUniform4fv(Location(name), 1, &v.x); }
    void Set(const char* name, const glm::mat3& m) {
        glUniformMatrix3fv(Location(name), 1, GL_FALSE, &m[0][0]);
    }
    void Set(const char* name, const glm::mat4& m) {
        glUniformMatrix4fv(Location(name), 1, GL_FALSE, &m[0][0]);
    }
    // The first `count` elements of an array uniform.
    void Set(const char* name, const glm::mat4* m, int count) {
        glUniformMatrix4fv(Location(name), count, GL_FALSE, &m[0][0][0]);
    }

private:
    // Why a shader did not compile; empty when it did.
    static std::string CompileFault(GLuint shader, GLenum type);

    GLuint _program = 0;
    GLuint _vertex = 0, _fragment = 0;  // until Finish
    bool _finished = false;
    std::vector<std::pair<std::string, GLint>> _locations;
    std::string _error;
};

}  // namespace render
