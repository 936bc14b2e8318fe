#include "engine/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <system_error>

namespace engine {

namespace {

AtomicFile::BeforeRenameHook& Hook() {
    static AtomicFile::BeforeRenameHook hook;
    return hook;
}

AtomicFile::ChangedHook& Changed() {
    static AtomicFile::ChangedHook hook;
    return hook;
}

void ReportChanged(const std::filesystem::path& path) {
    if (auto& hook = Changed()) hook(path);
}

std::string ErrnoText(const std::string& what, const std::filesystem::path& path) {
    return what + " " + path.string() + ": " + std::strerror(errno);
}

// Closes the descriptor on every path out of a function.
class Descriptor {
public:
    explicit Descriptor(int fd) : _fd(fd) {}
    ~Descriptor() { Close(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return _fd; }
    bool Close() {
        if (_fd < 0) return true;
        int r = ::close(_fd);
        _fd = -1;
        return r == 0;
    }

private:
    int _fd;
};

bool WriteAll(int fd, std::string_view data) {
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// Clears what a crash or a stranger left under the temporary name and opens it
// for writing. When something there cannot be removed (a folder with files in it),
// the write goes through a fresh name beside it instead, so saving never stops.
int OpenTemporary(const std::filesystem::path& path, std::filesystem::path& temp) {
    struct stat info {};
    if (::lstat(temp.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        // Only a name goes: a link is removed, never what it points at.
        if (S_ISDIR(info.st_mode))
            ::rmdir(temp.c_str());
        else
            ::unlink(temp.c_str());
    }
    // O_NOFOLLOW and O_NONBLOCK: never write through a link, never wait on a pipe.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd >= 0) {
        struct stat opened {};
        if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode)) return fd;
        ::close(fd);
    }
    std::string unique = path.string() + ".tmp-XXXXXX";
    fd = ::mkostemp(unique.data(), O_CLOEXEC);
    if (fd < 0) return -1;
    ::fchmod(fd, 0644);
    temp = unique;
    return fd;
}

// Makes the rename itself durable: the folder's entry list is flushed too.
void SyncFolder(const std::filesystem::path& folder) {
    Descriptor dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() >= 0) ::fsync(dir.Get());
}

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[64];
    std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02dZ", parts.tm_year + 1900, parts.tm_mon + 1,
                  parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec);
    return text;
}

}  // namespace

void AtomicFile::SetBeforeRenameHook(BeforeRenameHook hook) {
    Hook() = std::move(hook);
}

void AtomicFile::SetChangedHook(ChangedHook hook) {
    Changed() = std::move(hook);
}

std::filesystem::path AtomicFile::TemporaryPathFor(const std::filesystem::path& path) {
    std::filesystem::path temp = path;
    temp += ".tmp";
    return temp;
}

std::string AtomicFile::KindOf(const std::filesystem::path& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return errno == ENOENT ? "missing" : "unknown";
    if (S_ISREG(info.st_mode)) return "file";
    if (S_ISDIR(info.st_mode)) return "folder";
    if (S_ISLNK(info.st_mode)) return "symbolic link";
    if (S_ISFIFO(info.st_mode)) return "named pipe";
    if (S_ISSOCK(info.st_mode)) return "socket";
    return "device";
}

AtomicFile::ReadResult AtomicFile::Read(const std::filesystem::path& path) {
    ReadResult result;
    // What the path is, asked without opening it: opening a named pipe would wait
    // for a writer forever, and a link may lead anywhere.
    struct stat link {};
    if (::lstat(path.c_str(), &link) != 0) {
        if (errno == ENOENT) {
            result.status = ReadStatus::Missing;
            return result;
        }
        result.status = ReadStatus::Failed;
        result.error = ErrnoText("cannot look at", path);
        return result;
    }
    if (!S_ISREG(link.st_mode)) {
        result.status = ReadStatus::Failed;
        result.error = path.string() + " is a " + KindOf(path) + ", not a regular file";
        return result;
    }
    // Never blocks and never follows a link, should the path change meanwhile.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY));
    if (fd.Get() < 0) {
        result.status = ReadStatus::Failed;
        result.error = ErrnoText("cannot open", path);
        return result;
    }
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_ino != link.st_ino ||
        info.st_dev != link.st_dev) {
        result.status = ReadStatus::Failed;
        result.error = path.string() + " is not a regular file";
        return result;
    }
    if (static_cast<unsigned long long>(info.st_size) > MAX_READ_BYTES) {
        result.status = ReadStatus::Failed;
        result.error = path.string() + " is too large to be a store";
        return result;
    }
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            result.status = ReadStatus::Failed;
            result.error = ErrnoText("cannot read", path);
            return result;
        }
        if (n == 0) break;
        result.contents.append(buffer, static_cast<size_t>(n));
        if (result.contents.size() > MAX_READ_BYTES) {
            result.status = ReadStatus::Failed;
            result.error = path.string() + " is too large to be a store";
            return result;
        }
    }
    result.status = ReadStatus::Ok;
    return result;
}

bool AtomicFile::Write(const std::filesystem::path& path, std::string_view contents, std::string* error) {
    auto fail = [&](std::string why, const std::filesystem::path& temp) {
        if (error) *error = std::move(why);
        if (!temp.empty()) ::unlink(temp.c_str());
        return false;
    };
    std::filesystem::path temp = TemporaryPathFor(path);
    {
        Descriptor fd(OpenTemporary(path, temp));
        if (fd.Get() < 0) return fail(ErrnoText("cannot create", temp), {});
        if (!WriteAll(fd.Get(), contents)) return fail(ErrnoText("cannot write", temp), temp);
        if (::fsync(fd.Get()) != 0) return fail(ErrnoText("cannot flush", temp), temp);
        if (!fd.Close()) return fail(ErrnoText("cannot close", temp), temp);
    }
    if (auto& hook = Hook(); hook && !hook(temp)) {
        if (error) *error = "the write of " + path.string() + " was interrupted before it was put in place";
        return false;  // the temporary file stays behind, as after a crash
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) return fail(ErrnoText("cannot replace", path), temp);
    SyncFolder(path.parent_path());
    ReportChanged(path);
    return true;
}

std::filesystem::path AtomicFile::KeepAside(const std::filesystem::path& path, std::string* error) {
    const std::string base = path.string() + ".corrupt-" + UtcStamp();
    for (int attempt = 0; attempt < 1000; ++attempt) {
        std::filesystem::path target = attempt == 0 ? base : base + "-" + std::to_string(attempt);
        std::error_code ec;
        if (std::filesystem::exists(std::filesystem::symlink_status(target, ec))) continue;
        // link() fails instead of replacing a file that appeared meanwhile.
        if (::link(path.c_str(), target.c_str()) == 0) {
            ::unlink(path.c_str());
            SyncFolder(path.parent_path());
            ReportChanged(target);
            return target;
        }
        if (errno == EEXIST) continue;
        // Filesystems without hard links: a plain rename onto the free name.
        if (::rename(path.c_str(), target.c_str()) == 0) {
            SyncFolder(path.parent_path());
            ReportChanged(target);
            return target;
        }
        if (error) *error = ErrnoText("cannot move aside", path);
        return {};
    }
    if (error) *error = "no free name to keep " + path.string() + " aside";
    return {};
}

}  // namespace engine
