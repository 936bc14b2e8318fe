/*
 * Copies the back buffer into memory, turns it into an opaque PNG and writes that to disk. The
 * whole picture is encoded before the path is opened, so a failed read size or encoding leaves an
 * existing file as it was. Capture needs the GL context current and must run before the buffers
 * are swapped, since a swap leaves the back buffer's contents undefined.
 */
#include "render/Screenshot.h"

#include <fcntl.h>
#include <stb/stb_image_write.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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
    // Rows are packed without padding, to match the `row` stride the flip and the encoder use.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // OpenGL reads bottom row first; a PNG starts at the top.
    std::vector<unsigned char> flipped(pixels.size());
    for (int y = 0; y < height; ++y)
        std::memcpy(&flipped[size_t(y) * row], &pixels[size_t(height - 1 - y) * row], row);
    // The window is opaque: keep the saved image opaque whatever alpha the blending left.
    for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
    std::string png;
    auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
    };
    if (!stbi_write_png_to_func(append, &png, width, height, 4, flipped.data(), int(row))) {
        error = "cannot make the screenshot's picture";
        return false;
    }
    // Written here rather than by stb, which does not check the close: a full disk
    // would go unnoticed.
    if (const std::string why = WhyNotATarget(path); !why.empty()) {
        error = "cannot write the screenshot to " + path + ": " + why;
        return false;
    }
    // O_NONBLOCK keeps the open from waiting for a reader should the path be a pipe by now, and
    // O_NOCTTY keeps a terminal from becoming the process's own.
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
    bool written = fd >= 0;
    // A write may take only part of what it is given: after 4096 of 10000 bytes the next asks for
    // the other 5904. An interrupted call is repeated, and a result of 0 counts as failure, so the
    // loop cannot spin.
    for (size_t at = 0; written && at < png.size();) {
        const ssize_t n = ::write(fd, png.data() + at, png.size() - at);
        if (n < 0 && errno == EINTR) continue;
        written = n > 0;
        if (written) at += static_cast<size_t>(n);
    }
    // EINVAL means that the target does not support syncing, not that data was lost.
    if (written && ::fsync(fd) != 0 && errno != EINVAL) written = false;
    const int writeErrno = errno;
    if (fd >= 0 && ::close(fd) != 0 && written) written = false;
    if (!written) {
        error = "cannot write the screenshot to " + path + ": " + std::strerror(fd < 0 ? errno : writeErrno);
        return false;
    }
    return true;
}

std::string Screenshot::WhyNotATarget(const std::string& path) {
    struct stat info {};
    // Other lookup failures, such as refused access, end here too and are left for Capture's open
    // to report. Links are followed, so a link to a regular file passes.
    if (::stat(path.c_str(), &info) != 0) return {};  // a new name
    if (S_ISREG(info.st_mode)) return {};
    const char* kind = S_ISDIR(info.st_mode)    ? "folder"
                       : S_ISFIFO(info.st_mode) ? "named pipe"
                       : S_ISSOCK(info.st_mode) ? "socket"
                                                : "device";
    return std::string("it is a ") + kind + ", not a file";
}

}  // namespace render
