#pragma once
#include <glm/glm.hpp>
#include <string>

#include "render/Gl.h"
#include "render/ShaderProgram.h"

namespace render {

// An off-screen colour and depth target that the world is drawn into at a
// fraction of the window's size, then laid over the whole window with bilinear
// filtering. With multisampling the target is multisampled too and resolved
// before it is scaled up, so edges stay as smooth as in the window.
class WorldTarget {
public:
    WorldTarget() = default;
    ~WorldTarget();
    WorldTarget(const WorldTarget&) = delete;
    WorldTarget& operator=(const WorldTarget&) = delete;

    // Needs the window's GL context to be current; samples as the window has them.
    // Finish waits for its program (false with why).
    void Init(bool gles, int samples);
    // Makes the target of `size` ahead of its first Begin, which would otherwise
    // wait for the driver to finish all work handed to it before (its check of
    // the new target waits for the driver).
    void Make(glm::ivec2 size, int samples);
    bool Finish(std::string& error);
    // Binds a target of `size` for drawing (made anew when the size changes).
    // False when the driver cannot make one: then draw straight into the window.
    bool Begin(glm::ivec2 size);
    // Draws what Begin's target holds over the window's framebuffer (left bound).
    void Present(glm::ivec2 drawable);
    glm::ivec2 Size() const { return _size; }
    // The framebuffer Begin bound.
    GLuint Framebuffer() const { return _samples > 0 ? _msFbo : _fbo; }

private:
    void Release();

    ShaderProgram _upscale;
    GLuint _vao = 0;
    int _samples = 0;
    glm::ivec2 _size{0};
    bool _broken = false;             // a target of this size could not be made
    GLuint _fbo = 0, _texture = 0;    // what is sampled (drawn into when not multisampled)
    GLuint _depth = 0;                // depth renderbuffer of the drawn target
    GLuint _msFbo = 0, _msColor = 0;  // multisampled target, resolved into _fbo
};

}  // namespace render
