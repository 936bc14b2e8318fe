#pragma once
#include <filesystem>
#include <string>

#include "analytics/AnalyticsSender.h"
#include "analytics/JsonLinesAnalyticsService.h"

// The page's sender: the same outbox and rules as the desktop's, posted with the
// browser's fetch (keepalive, so that a post outlives a closing page) as a
// "simple" request that needs no pre-flight. The browser calls back with the
// answer; a back-off is a browser timer. When the page is hidden for good
// (pagehide) the outbox's front goes out with navigator.sendBeacon and stays in
// the outbox until a later post is answered: the collector keeps one row per event.
class PageAnalyticsService : public AnalyticsService {
public:
    // fetch's keepalive and sendBeacon both take at most 64 KiB in flight.
    static constexpr size_t MAX_BATCH_BYTES = 60 * 1024;

    static std::string Check(const std::string& url);

    PageAnalyticsService(std::filesystem::path folder, std::filesystem::path relative, std::string url);
    ~PageAnalyticsService() override;

    void ReportEvent(const std::string& eventName, const Parameters& parameters) override;
    void SendImmediately() override;
    void Clear() override;

    // The browser's side.
    void Answered(int id, int status);
    void Retry();
    const std::string& BeaconText();

private:
    void Pump();

    JsonLinesAnalyticsService _outbox;
    AnalyticsSender _sender;
    std::string _url;
    JsonLinesAnalyticsService::Batch _inFlight;
    int _postId = 0;
    bool _timerSet = false;
    std::string _beacon;
};
