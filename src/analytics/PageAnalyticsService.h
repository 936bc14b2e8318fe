#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "analytics/AnalyticsSender.h"
#include "analytics/AnalyticsTransport.h"
#include "analytics/JsonLinesAnalyticsService.h"

namespace engine {
class AsyncPost;
}

// The page's sender: the same outbox and rules as the desktop's, posted through
// the platform's asynchronous posts (a browser's fetch) with no thread of its own.
// The platform calls back with the answer; a back-off is a platform timer. When
// the page goes away for good the outbox's front goes out a last time and stays
// in the outbox until a later post is answered: the collector keeps one row per
// event.
class PageAnalyticsService : public AnalyticsService {
public:
    // What a post that outlives its page may carry (fetch's keepalive and a
    // beacon both take at most 64 KiB in flight).
    static constexpr size_t MAX_BATCH_BYTES = 60 * 1024;

    // Posting through post, which must outlive what it makes.
    static AnalyticsTransport Transport(engine::AsyncPost& post);

    PageAnalyticsService(std::filesystem::path folder, std::filesystem::path relative, std::string url,
                         engine::AsyncPost& post);
    ~PageAnalyticsService() override;

    void ReportEvent(const std::string& eventName, const Parameters& parameters) override;
    void SendImmediately() override;
    void Clear() override;

    // What goes out when the page goes away.
    std::string LastWords();

private:
    void Pump();
    void Retry();
    void Answered(int id, int status);

    JsonLinesAnalyticsService _outbox;
    AnalyticsSender _sender;
    std::string _url;
    engine::AsyncPost& _post;
    JsonLinesAnalyticsService::Batch _inFlight;
    int _postId = 0;
    bool _timerSet = false;
    // Callbacks the platform still holds find the service gone through it.
    std::shared_ptr<PageAnalyticsService*> _self;
};
