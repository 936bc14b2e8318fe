/*
 * Lets the world be drawn into a texture of its own size and stretches that over the window. Init
 * starts the upscale program, and Finish has to succeed before Present uses it. Begin builds the
 * target when the size changes and binds it, the caller draws, and Present resolves the samples if
 * there are several and draws one triangle into framebuffer 0. _samples decides which framebuffer
 * is drawn into, and _broken remembers a size the driver refused.
 */
#include "render/WorldTarget.h"

namespace render {

namespace {

// One triangle over the whole viewport, made from the vertex index alone.
const char* UPSCALE_VERTEX = R"(
out vec2 vUv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Alpha is forced to 1, so whatever alpha the world's drawing left in the texture does not reach
// the window.
const char* UPSCALE_FRAGMENT = R"(
in vec2 vUv;
uniform sampler2D uWorld;
out vec4 fragColor;
void main() { fragColor = vec4(texture(uWorld, vUv).rgb, 1.0); }
)";

}  // namespace

WorldTarget::~WorldTarget() {
    Release();
    if (_vao) glDeleteVertexArrays(1, &_vao);
}

void WorldTarget::Init(bool gles, int samples) {
    _upscale.Start(UPSCALE_VERTEX, UPSCALE_FRAGMENT, gles);
    glGenVertexArrays(1, &_vao);
    _samples = samples > 1 ? samples : 0;
}

// Begin's result can be dropped: _broken keeps a failure, and the next Begin of this size returns
// false again.
void WorldTarget::Make(glm::ivec2 size, int samples) {
    _samples = samples > 1 ? samples : 0;
    Begin(size);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool WorldTarget::Finish(std::string& error) {
    if (_upscale.Finish()) return true;
    error = "world upscale shader: " + _upscale.Error();
    return false;
}

// Zeroed names make a second call do nothing; _size stays, so a refused size is not tried again.
void WorldTarget::Release() {
    if (_fbo) glDeleteFramebuffers(1, &_fbo);
    if (_msFbo) glDeleteFramebuffers(1, &_msFbo);
    if (_texture) glDeleteTextures(1, &_texture);
    if (_depth) glDeleteRenderbuffers(1, &_depth);
    if (_msColor) glDeleteRenderbuffers(1, &_msColor);
    _fbo = _msFbo = _texture = _depth = _msColor = 0;
}

bool WorldTarget::Begin(glm::ivec2 size) {
    if (size != _size) {
        Release();
        _size = size;
        _broken = false;
        glGenTextures(1, &_texture);
        glBindTexture(GL_TEXTURE_2D, _texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // The default minifying filter wants mipmaps, and with this single level the texture would
        // be incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenFramebuffers(1, &_fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _texture, 0);
        // A framebuffer's attachments must agree in sample count, so the multisampled path makes
        // its own depth below.
        if (_samples == 0) {
            glGenRenderbuffers(1, &_depth);
            glBindRenderbuffer(GL_RENDERBUFFER, _depth);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
        }
        _broken = glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE;
        if (_samples > 0 && !_broken) {
            glGenRenderbuffers(1, &_msColor);
            glBindRenderbuffer(GL_RENDERBUFFER, _msColor);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, _samples, GL_RGBA8, size.x, size.y);
            glGenRenderbuffers(1, &_depth);
            glBindRenderbuffer(GL_RENDERBUFFER, _depth);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, _samples, GL_DEPTH_COMPONENT24, size.x, size.y);
            glGenFramebuffers(1, &_msFbo);
            glBindFramebuffer(GL_FRAMEBUFFER, _msFbo);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _msColor);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
            _broken = glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE;
        }
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        if (_broken) Release();
    }
    if (_broken) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, Framebuffer());
    glViewport(0, 0, _size.x, _size.y);
    return true;
}

void WorldTarget::Present(glm::ivec2 drawable) {
    if (_samples > 0) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _msFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _fbo);
        // A resolving blit cannot scale, so both rectangles are equal and the upscale is left to
        // the shader.
        glBlitFramebuffer(0, 0, _size.x, _size.y, 0, 0, _size.x, _size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, drawable.x, drawable.y);
    // These stay off afterwards; whoever draws next sets what it needs.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    _upscale.Use();
    _upscale.Set("uWorld", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _texture);
    glBindVertexArray(_vao);
    // Vertices 0, 1 and 2 land at (-1,-1), (3,-1) and (-1,3), which covers the viewport without a
    // vertex buffer.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

}  // namespace render
