#pragma once
#include <filesystem>
#include <string>

#include "analytics/AnalyticsService.h"

// Records events on disk, one JSON object per line:
// {"event":"level_start","parameters":{"level_number":1,...},"time":"2026-01-31T12:00:00.250Z"}
// Events are buffered and appended to the file when an immediate send is asked
// for (and when the service goes away).
class JsonLinesAnalyticsService : public AnalyticsService {
public:
    explicit JsonLinesAnalyticsService(std::filesystem::path file);
    ~JsonLinesAnalyticsService() override;

    void ReportEvent(const std::string& eventName, const Parameters& parameters) override;
    void SendImmediately() override;

    const std::filesystem::path& FilePath() const { return _file; }
    // Lines waiting for the next send.
    const std::string& Pending() const { return _pending; }

private:
    std::filesystem::path _file;
    std::string _pending;
    bool _failureReported = false;
};
