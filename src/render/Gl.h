#pragma once
// The OpenGL entry points. On desktops the system's libGL (GLVND) exports every
// core function and forwards each call to the driver of the current context,
// whichever API (GLX or EGL) made it, so no loader is needed; in a page they are
// the browser's WebGL 2 (the OpenGL ES 3.0 subset the renderer keeps to).
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#include <emscripten/html5.h>
#else
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
#endif

#include <cstring>
#include <string>

namespace render {

// What the current context is, from its version string ("4.5 (Core Profile) Mesa
// ...", "OpenGL ES 3.2 ..."): the version as major * 10 + minor, 0 if unreadable.
struct GlVersion {
    bool es = false;
    int version = 0;

    static GlVersion Current() { return Parse(reinterpret_cast<const char*>(glGetString(GL_VERSION))); }

    static GlVersion Parse(const char* text) {
        GlVersion v;
        if (!text) return v;
        constexpr const char* ES_PREFIX = "OpenGL ES";
        if (std::strncmp(text, ES_PREFIX, std::strlen(ES_PREFIX)) == 0) {
            v.es = true;
            text += std::strlen(ES_PREFIX);
            // "OpenGL ES-CM 1.1" and the like name a profile before the number.
            while (*text && (*text < '0' || *text > '9')) ++text;
        }
        int major = 0, minor = 0;
        const char* c = text;
        while (*c >= '0' && *c <= '9') major = major * 10 + (*c++ - '0');
        if (c == text || *c != '.') return v;
        ++c;
        if (*c < '0' || *c > '9') return v;
        minor = *c - '0';
        v.version = major * 10 + minor;
        return v;
    }
};

// Whether the current context is one the renderer can draw with: OpenGL 3.3 or
// OpenGL ES 3.0 and newer. Says why not in error.
inline bool UsableGlContext(GlVersion& current, std::string& error) {
    current = GlVersion::Current();
    const int version = current.version;
    if ((current.es && version >= 30) || (!current.es && version >= 33)) return true;
    error = "the OpenGL context is version " + std::to_string(version / 10) + "." +
            std::to_string(version % 10) + "; this game needs OpenGL 3.3 (or OpenGL ES 3.0) or newer";
    return false;
}

// Whether the current context offers an extension, by its full name.
inline bool HasGlExtension([[maybe_unused]] const char* name) {
#ifdef __EMSCRIPTEN__
    return false;
#else
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const char* ext = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, GLuint(i)));
        if (ext && std::strcmp(ext, name) == 0) return true;
    }
    return false;
#endif
}

// GL_RENDERER of the current context: the driver that draws. A browser answers
// "WebKit WebGL" there and names the driver only through WEBGL_debug_renderer_info.
inline std::string RendererName() {
#ifdef __EMSCRIPTEN__
    constexpr GLenum UNMASKED_RENDERER = 0x9246;
    if (emscripten_webgl_enable_extension(emscripten_webgl_get_current_context(),
                                          "WEBGL_debug_renderer_info"))
        if (const GLubyte* name = glGetString(UNMASKED_RENDERER)) return reinterpret_cast<const char*>(name);
#endif
    const GLubyte* name = glGetString(GL_RENDERER);
    return name ? reinterpret_cast<const char*>(name) : "";
}

}  // namespace render
