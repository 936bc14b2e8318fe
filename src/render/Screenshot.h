#pragma once
#include <string>

namespace render {

// Writes what the current framebuffer shows as a PNG (rows in reading order).
class Screenshot {
public:
    // Returns false and fills error when the file cannot be written.
    static bool Capture(int width, int height, const std::string& path, std::string& error);
    // Why the path cannot take a screenshot ("it is a named pipe, not a file"), or
    // empty: only a regular file or a new name can (a pipe would wait for a
    // reader, a device would swallow the picture).
    static std::string WhyNotATarget(const std::string& path);
};

}  // namespace render
