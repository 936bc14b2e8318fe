#pragma once
// The OpenGL entry points, from the header the build names: libepoxy's on
// desktops (it finds each function in the driver of the current context, whichever
// API, GLX or EGL, made it), the browser's WebGL 2 in a page (the OpenGL ES 3.0
// subset the renderer keeps to). What differs between the two dialects is read
// from the context at run time (GlVersion), never from the build.
#include KROVELA_GL_HEADER

#include <cstring>
#include <string>

namespace render {

// What the current context is, from its version string ("4.5 (Core Profile) Mesa
// ...", "OpenGL ES 3.2 ...", "OpenGL ES 3.0 (WebGL 2.0 ...)"): the version as
// major * 10 + minor, 0 if unreadable.
struct GlVersion {
    bool es = false;
    // A browser's WebGL: OpenGL ES with a browser between the game and the driver.
    bool webgl = false;
    int version = 0;

    static GlVersion Current() { return Parse(reinterpret_cast<const char*>(glGetString(GL_VERSION))); }

    static GlVersion Parse(const char* text) {
        GlVersion v;
        if (!text) return v;
        v.webgl = std::strstr(text, "WebGL") != nullptr;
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
inline bool HasGlExtension(const char* name) {
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const char* ext = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, GLuint(i)));
        if (ext && std::strcmp(ext, name) == 0) return true;
    }
    return false;
}

// GL_RENDERER of the current context: the driver that draws. A browser answers
// "WebKit WebGL" there and names the driver only through WEBGL_debug_renderer_info,
// which the page's platform turns on with the context.
inline std::string RendererName() {
    constexpr GLenum UNMASKED_RENDERER = 0x9246;
    if (GlVersion::Current().webgl) {
        if (const GLubyte* name = glGetString(UNMASKED_RENDERER)) return reinterpret_cast<const char*>(name);
        glGetError();  // the browser withholds it: the error is no one else's
    }
    const GLubyte* name = glGetString(GL_RENDERER);
    return name ? reinterpret_cast<const char*>(name) : "";
}

}  // namespace render
