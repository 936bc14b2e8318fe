/*
 * Reads one regular file into memory and reports the outcome as a status instead of throwing. The
 * path is opened once, and type and size are then asked of the open descriptor, so they describe
 * the very file that the read loop goes on to read. The path itself is looked at again just to
 * explain a failed open.
 */
#include "content/ContentFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace {

// Closes the descriptor however the read ends.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

// Why a path could not be opened, asked only then.
ContentFile::Status WhyUnopened(const std::filesystem::path& path, int error) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    // A link to nothing ends here too, as status follows links.
    if (error == ENOENT || !std::filesystem::exists(status)) return ContentFile::Status::Missing;
    if (!std::filesystem::is_regular_file(status)) return ContentFile::Status::NotAFile;
    return ContentFile::Status::Unopened;
}

}  // namespace

ContentFile ContentFile::Read(const std::filesystem::path& path, std::size_t maxBytes) {
    ContentFile file;
    const Descriptor in{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY)};
    if (in.fd < 0) {
        file.status = WhyUnopened(path, errno);
        return file;
    }
    struct stat info {};
    if (::fstat(in.fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        file.status = Status::NotAFile;
        return file;
    }
    file.bytes = static_cast<std::size_t>(info.st_size);
    if (file.bytes > maxBytes) {
        file.status = Status::TooLarge;
        return file;
    }
    file.text.resize(file.bytes);
    std::size_t got = 0;
    while (got < file.text.size()) {
        const ssize_t n = ::read(in.fd, file.text.data() + got, file.text.size() - got);
        // A signal interrupted the read before any byte came; the same stretch is asked for again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            file.status = Status::Unreadable;
            file.text.clear();
            return file;
        }
        if (n == 0) break;  // shorter than its status said: what there is
        got += static_cast<std::size_t>(n);
    }
    // Cuts off the zero bytes left when the file ended early.
    file.text.resize(got);
    file.status = Status::Ok;
    return file;
}
