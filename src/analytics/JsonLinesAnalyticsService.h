#pragma once
#include <filesystem>
#include <string>

#include "analytics/AnalyticsService.h"

// Records events on disk, one JSON object per line:
// {"event":"level_start","parameters":{"level_number":1,...},"time":"2026-01-31T12:00:00.250Z"}
// Events are buffered and appended to the file when an immediate send is asked
// for (and when the service goes away). The file is a spool of bounded size: when
// it would grow past its limit the oldest events are dropped (said once), and an
// append cut short (a full disk) is taken back, so that no line is ever torn.
class JsonLinesAnalyticsService : public AnalyticsService {
public:
    // About 4,000 battles of events.
    static constexpr size_t MAX_SPOOL_BYTES = 1024 * 1024;

    explicit JsonLinesAnalyticsService(std::filesystem::path file, size_t maxBytes = MAX_SPOOL_BYTES);
    ~JsonLinesAnalyticsService() override;

    void ReportEvent(const std::string& eventName, const Parameters& parameters) override;
    void SendImmediately() override;

    const std::filesystem::path& FilePath() const { return _file; }
    // Lines waiting for the next send.
    const std::string& Pending() const { return _pending; }

private:
    bool Append(int fd, std::string& why);
    bool ReplaceKeepingNewest(const std::string& current, std::string& why);
    void ReportFailureOnce(const std::string& why);

    std::filesystem::path _file;
    size_t _maxBytes;
    std::string _pending;
    bool _failureReported = false;
    bool _dropReported = false;
};
