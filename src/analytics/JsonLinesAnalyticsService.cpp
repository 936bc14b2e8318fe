#include "analytics/JsonLinesAnalyticsService.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <nlohmann/json.hpp>
#include <system_error>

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

JsonLinesAnalyticsService::JsonLinesAnalyticsService(std::filesystem::path file) : _file(std::move(file)) {}

JsonLinesAnalyticsService::~JsonLinesAnalyticsService() {
    SendImmediately();
}

void JsonLinesAnalyticsService::ReportEvent(const std::string& eventName, const Parameters& parameters) {
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    for (const auto& [name, value] : parameters) std::visit([&](const auto& v) { values[name] = v; }, value);
    nlohmann::ordered_json line;
    line["event"] = eventName;
    line["parameters"] = std::move(values);
    line["time"] = UtcNow();
    _pending += line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    _pending += '\n';
}

void JsonLinesAnalyticsService::SendImmediately() {
    if (_pending.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(_file.parent_path(), ec);
    int fd = ::open(_file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    bool written = fd >= 0;
    std::string why = written ? "" : std::strerror(errno);
    const char* p = _pending.data();
    size_t left = _pending.size();
    while (written && left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            written = false;
            why = std::strerror(errno);
            break;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    if (fd >= 0) ::close(fd);
    if (!written) {
        if (!_failureReported)
            engine::Log::Warning("analytics events cannot be recorded in " + _file.string() + ": " + why +
                                 "; they are dropped");
        _failureReported = true;
    }
    // Sent or not, the buffer does not grow without end.
    _pending.clear();
}
