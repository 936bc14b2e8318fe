#include "render/Screenshot.h"

#include <stb/stb_image_write.h>

#include <cstring>
#include <vector>

#include "render/Gl.h"

namespace render {

bool Screenshot::Capture(int width, int height, const std::string& path, std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "nothing was drawn (the window has no size)";
        return false;
    }
    const size_t row = size_t(width) * 4;
    std::vector<unsigned char> pixels(row * size_t(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // OpenGL reads bottom row first; a PNG starts at the top.
    std::vector<unsigned char> flipped(pixels.size());
    for (int y = 0; y < height; ++y)
        std::memcpy(&flipped[size_t(y) * row], &pixels[size_t(height - 1 - y) * row], row);
    // The window is opaque: keep the saved image opaque whatever alpha the blending left.
    for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
    if (!stbi_write_png(path.c_str(), width, height, 4, flipped.data(), int(row))) {
        error = "cannot write the screenshot to " + path;
        return false;
    }
    return true;
}

}  // namespace render
