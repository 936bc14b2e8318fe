#pragma once
// The OpenGL entry points: libepoxy's on desktops, the browser's WebGL 2 (the
// OpenGL ES 3.0 subset the renderer keeps to) in a page.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
