#pragma once
#include <string>

namespace render {

// Writes what the current framebuffer shows as a PNG (rows in reading order).
class Screenshot {
public:
    // Returns false and fills error when the file cannot be written.
    static bool Capture(int width, int height, const std::string& path, std::string& error);
};

}  // namespace render
