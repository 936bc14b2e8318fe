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
int OpenTemporary(int folder, const std::string& name, std::string& temp) {
    struct stat info {};
    if (::fstatat(folder, temp.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(info.st_mode))
        // Only a name goes: a link is removed, never what it points at.
        ::unlinkat(folder, temp.c_str(), S_ISDIR(info.st_mode) ? AT_REMOVEDIR : 0);
    // O_NOFOLLOW and O_NONBLOCK: never write through a link, never wait on a pipe.
    int fd = ::openat(folder, temp.c_str(),
                      O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd >= 0) {
        struct stat opened {};
        if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode)) return fd;
        ::close(fd);
    }
    // mkostemp has no form that works inside an open folder; O_EXCL on a fresh
    // name does the same.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        std::string unique = name + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
        fd = ::openat(folder, unique.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd >= 0) {
            temp = unique;
            return fd;
        }
        if (errno != EEXIST) return -1;
    }
    return -1;
}

// The folder a path names a file in, opened to work inside it.
int OpenParent(const std::filesystem::path& path) {
    const std::filesystem::path folder = path.parent_path();
    return ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// Makes the rename itself durable: the folder's entry list is flushed too.
void SyncFolder(int folder) {
    ::fsync(folder);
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

// What a look at a path without following it found, in words; errno says why
// when the look failed.
std::string KindFrom(bool looked, const struct stat& info) {
    if (!looked) return errno == ENOENT ? "missing" : "unknown";
    if (S_ISREG(info.st_mode)) return "file";
    if (S_ISDIR(info.st_mode)) return "folder";
    if (S_ISLNK(info.st_mode)) return "symbolic link";
    if (S_ISFIFO(info.st_mode)) return "named pipe";
    if (S_ISSOCK(info.st_mode)) return "socket";
    return "device";
}

}  // namespace

void AtomicFile::SetBeforeRenameHook(BeforeRenameHook hook) {
    Hook() = std::move(hook);
}

void AtomicFile::ReportChanged(const std::filesystem::path& path) {
    ::engine::ReportChanged(path);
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
    return KindFrom(::lstat(path.c_str(), &info) == 0, info);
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

std::string AtomicFile::KindOfIn(int folder, const std::string& name) {
    struct stat info {};
    return KindFrom(::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0, info);
}

bool AtomicFile::Write(const std::filesystem::path& path, std::string_view contents, std::string* error) {
    Descriptor folder(OpenParent(path));
    if (folder.Get() < 0) {
        if (error) *error = ErrnoText("cannot create", TemporaryPathFor(path));
        return false;
    }
    return WriteIn(folder.Get(), path.filename().string(), path, contents, error);
}

bool AtomicFile::WriteIn(int folder, const std::string& name, const std::filesystem::path& shownAs,
                         std::string_view contents, std::string* error) {
    std::string temp = name + ".tmp";
    auto shown = [&] { return shownAs.parent_path() / temp; };
    auto fail = [&](std::string why, bool removeTemp) {
        if (error) *error = std::move(why);
        if (removeTemp) ::unlinkat(folder, temp.c_str(), 0);
        return false;
    };
    {
        Descriptor fd(OpenTemporary(folder, name, temp));
        if (fd.Get() < 0) return fail(ErrnoText("cannot create", shown()), false);
        if (!WriteAll(fd.Get(), contents)) return fail(ErrnoText("cannot write", shown()), true);
        if (::fsync(fd.Get()) != 0) return fail(ErrnoText("cannot flush", shown()), true);
        if (!fd.Close()) return fail(ErrnoText("cannot close", shown()), true);
    }
    if (auto& hook = Hook(); hook && !hook(shown())) {
        if (error)
            *error = "the write of " + shownAs.string() + " was interrupted before it was put in place";
        return false;  // the temporary file stays behind, as after a crash
    }
    if (::renameat(folder, temp.c_str(), folder, name.c_str()) != 0)
        return fail(ErrnoText("cannot replace", shownAs), true);
    SyncFolder(folder);
    ReportChanged(shownAs);
    return true;
}

std::filesystem::path AtomicFile::KeepAside(const std::filesystem::path& path, std::string* error) {
    Descriptor folder(OpenParent(path));
    if (folder.Get() < 0) {
        if (error) *error = ErrnoText("cannot move aside", path);
        return {};
    }
    return KeepAsideIn(folder.Get(), path.filename().string(), path, error);
}

std::filesystem::path AtomicFile::KeepAsideIn(int folder, const std::string& name,
                                              const std::filesystem::path& shownAs, std::string* error) {
    const std::string base = name + ".corrupt-" + UtcStamp();
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const std::string target = attempt == 0 ? base : base + "-" + std::to_string(attempt);
        struct stat taken {};
        if (::fstatat(folder, target.c_str(), &taken, AT_SYMLINK_NOFOLLOW) == 0) continue;
        const std::filesystem::path shownTarget = shownAs.parent_path() / target;
        // link() fails instead of replacing a file that appeared meanwhile; without
        // AT_SYMLINK_FOLLOW a link is kept aside as the link it is.
        if (::linkat(folder, name.c_str(), folder, target.c_str(), 0) == 0) {
            ::unlinkat(folder, name.c_str(), 0);
            SyncFolder(folder);
            ReportChanged(shownTarget);
            return shownTarget;
        }
        if (errno == EEXIST) continue;
        // Filesystems without hard links (and folders): a plain rename onto the free name.
        if (::renameat(folder, name.c_str(), folder, target.c_str()) == 0) {
            SyncFolder(folder);
            ReportChanged(shownTarget);
            return shownTarget;
        }
        if (error) *error = ErrnoText("cannot move aside", shownAs);
        return {};
    }
    if (error) *error = "no free name to keep " + shownAs.string() + " aside";
    return {};
}

}  // namespace engine
