#pragma once
#include <filesystem>
#include <string>

#include "analytics/AnalyticsService.h"

// Records events on disk, one JSON object per line:
// {"event":"level_start","parameters":{"level_number":1,...},"time":"2026-01-31T12:00:00.250Z"}
// Events are buffered and appended to the file when an immediate send is asked
// for (and when the service goes away). The file is a spool of bounded size: when
// it would grow past its limit the oldest events are dropped (said once), and an
// append cut short (a full disk, the file-size limit) is taken back, so that no
// line is ever torn. The spool lives below a folder (the data folder): no link
// below that folder is followed, and a spool with more than one name (a hard link
// to a file elsewhere) is not written.
class JsonLinesAnalyticsService : public AnalyticsService {
public:
    // About 4,000 battles of events.
    static constexpr size_t MAX_SPOOL_BYTES = 1024 * 1024;

    // The spool at folder / relative (relative names a file, possibly in subfolders).
    JsonLinesAnalyticsService(std::filesystem::path folder, std::filesystem::path relative,
                              size_t maxBytes = MAX_SPOOL_BYTES);
    // The spool file itself, in a folder that may be reached any way.
    explicit JsonLinesAnalyticsService(const std::filesystem::path& file, size_t maxBytes = MAX_SPOOL_BYTES);
    ~JsonLinesAnalyticsService() override;

    void ReportEvent(const std::string& eventName, const Parameters& parameters) override;
    void SendImmediately() override;

    const std::filesystem::path& FilePath() const { return _file; }
    // Lines waiting for the next send.
    const std::string& Pending() const { return _pending; }

private:
    int OpenFolder(std::string& why);
    int OpenSpool(int folder, std::string& why);
    bool Append(int fd, std::string& why);
    bool ReplaceKeepingNewest(int folder, const std::string& current, std::string& why);
    void ReportFailureOnce(const std::string& why);

    std::filesystem::path _folder;
    std::filesystem::path _relative;
    std::filesystem::path _file;
    size_t _maxBytes;
    std::string _pending;
    bool _failureReported = false;
    bool _dropReported = false;
};
