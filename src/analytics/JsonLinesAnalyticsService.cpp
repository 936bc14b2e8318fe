#include "analytics/JsonLinesAnalyticsService.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/AtomicFile.h"
#include "engine/Log.h"

namespace {

// Wall-clock time in UTC with milliseconds, e.g. 2026-01-31T12:00:00.250Z.
std::string UtcNow() {
    auto now = std::chrono::system_clock::now();
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", parts.tm_year + 1900,
                  parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec,
                  static_cast<int>(ms));
    return text;
}

}  // namespace

JsonLinesAnalyticsService::JsonLinesAnalyticsService(std::filesystem::path folder,
                                                     std::filesystem::path relative, size_t maxBytes)
    : _folder(std::move(folder)),
      _relative(std::move(relative)),
      _file(_folder / _relative),
      _maxBytes(maxBytes) {}

JsonLinesAnalyticsService::JsonLinesAnalyticsService(const std::filesystem::path& file, size_t maxBytes)
    : JsonLinesAnalyticsService(file.parent_path(), file.filename(), maxBytes) {}

JsonLinesAnalyticsService::~JsonLinesAnalyticsService() {
    SendImmediately();
}

void JsonLinesAnalyticsService::ReportEvent(const std::string& eventName, const Parameters& parameters) {
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    // A plain reference, not a structured binding: older compilers cannot capture those.
    for (const auto& parameter : parameters) {
        const std::string& name = parameter.first;
        std::visit([&](const auto& v) { values[name] = v; }, parameter.second);
    }
    nlohmann::ordered_json line;
    line["event"] = eventName;
    line["parameters"] = std::move(values);
    line["time"] = UtcNow();
    _pending += line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    _pending += '\n';
}

void JsonLinesAnalyticsService::SendImmediately() {
    if (_pending.empty()) return;
    std::string why;
    const int folder = OpenFolder(why);
    const int fd = folder < 0 ? -1 : OpenSpool(folder, why);
    struct stat info {};
    if (fd < 0) {
        ReportFailureOnce(why);
    } else if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ReportFailureOnce("it is not a regular file");
    } else if (info.st_nlink != 1) {
        // Another name shares the file, maybe outside the data folder.
        ReportFailureOnce("it has " + std::to_string(info.st_nlink) + " names (a hard link), not one");
    } else if (static_cast<size_t>(info.st_size) + _pending.size() > _maxBytes) {
        std::string current(static_cast<size_t>(info.st_size), '\0');
        const bool read =
            ::pread(fd, current.data(), current.size(), 0) == static_cast<ssize_t>(current.size());
        if (!read || !ReplaceKeepingNewest(folder, current, why))
            ReportFailureOnce(read ? why : std::strerror(errno));
    } else if (!Append(fd, why)) {
        // Back to where the file was: the next event starts on a line of its own.
        if (::ftruncate(fd, info.st_size) != 0) why += "; the cut line could not be taken back";
        ReportFailureOnce(why);
    }
    if (fd >= 0) ::close(fd);
    if (folder >= 0) ::close(folder);
    // Sent or not, the buffer does not grow without end.
    _pending.clear();
}

// The folder the spool file is in, reached from the top folder one name at a
// time (each made when missing) without following a link.
int JsonLinesAnalyticsService::OpenFolder(std::string& why) {
    std::error_code ec;
    std::filesystem::create_directories(_folder, ec);
    int folder = ::open(_folder.empty() ? "." : _folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) {
        why = std::strerror(errno);
        return -1;
    }
    for (const std::filesystem::path& part : _relative.parent_path()) {
        const std::string name = part.string();
        if (name.empty() || name == ".") continue;
        ::mkdirat(folder, name.c_str(), 0755);
        const int inner = ::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (inner < 0) {
            const std::string kind = engine::AtomicFile::KindOfIn(folder, name);
            why = kind == "folder" || kind == "unknown" ? name + ": " + std::strerror(errno)
                                                        : name + " is a " + kind + ", not a folder";
            ::close(folder);
            return -1;
        }
        ::close(folder);
        folder = inner;
    }
    return folder;
}

int JsonLinesAnalyticsService::OpenSpool(int folder, std::string& why) {
    const std::string name = _relative.filename().string();
    // A pipe, a folder or a link in the spool's place is moved aside, not opened
    // (a pipe would wait for a reader forever).
    const std::string kind = engine::AtomicFile::KindOfIn(folder, name);
    if (kind != "missing" && kind != "file") {
        std::string moveError;
        const std::filesystem::path aside = engine::AtomicFile::KeepAsideIn(folder, name, _file, &moveError);
        if (aside.empty()) {
            why = "it is a " + kind + " and cannot be moved aside (" + moveError + ")";
            return -1;
        }
        engine::Log::Warning(name + " was a " + kind + ", not a file; it is kept as " +
                             aside.filename().string() + " and a new spool begins");
    }
    const int fd =
        ::openat(folder, name.c_str(),
                 O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0644);
    if (fd < 0) why = std::strerror(errno);
    return fd;
}

bool JsonLinesAnalyticsService::Append(int fd, std::string& why) {
    const char* p = _pending.data();
    size_t left = _pending.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            why = n < 0 ? std::strerror(errno) : "nothing was written";
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

bool JsonLinesAnalyticsService::ReplaceKeepingNewest(int folder, const std::string& current,
                                                     std::string& why) {
    std::string all = current + _pending;
    // Whole lines go from the front until the rest fills three quarters of the
    // limit, so that the file is rewritten once in a while, not on every event.
    const size_t keep = _maxBytes / 4 * 3;
    size_t cut = 0;
    while (all.size() - cut > keep) {
        const size_t end = all.find('\n', cut);
        cut = end == std::string::npos ? all.size() : end + 1;
    }
    if (!_dropReported)
        engine::Log::Warning("the analytics spool " + _file.string() + " reached its limit of " +
                             std::to_string(_maxBytes) +
                             " bytes; the oldest events are dropped to make room");
    _dropReported = true;
    return engine::AtomicFile::WriteIn(folder, _relative.filename().string(), _file,
                                       std::string_view(all).substr(cut), &why);
}

void JsonLinesAnalyticsService::ReportFailureOnce(const std::string& why) {
    if (!_failureReported)
        engine::Log::Warning("analytics events cannot be recorded in " + _file.string() + ": " + why +
                             "; they are dropped");
    _failureReported = true;
}
