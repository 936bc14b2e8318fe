#pragma once
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "analytics/AnalyticsSender.h"
#include "analytics/JsonLinesAnalyticsService.h"

// The outbox with a sender thread behind it. The frame's thread only appends
// events to the outbox and wakes the sender; the sender posts the batches, in
// order, and waits out its back-offs. Going away flushes what is left for at most
// EXIT_FLUSH_MS (a post still out then is cut short); the rest waits in the outbox
// for the next launch.
class SendingAnalyticsService : public AnalyticsService {
public:
    // Posts one batch and says how it went; returns soon once abort turns true.
    using Post =
        std::function<AnalyticsSender::Answer(const std::string& body, const std::atomic<bool>& abort)>;
    static constexpr int EXIT_FLUSH_MS = 1000;

    SendingAnalyticsService(std::filesystem::path folder, std::filesystem::path relative, Post post,
                            size_t maxBytes = JsonLinesAnalyticsService::MAX_SPOOL_BYTES);
    ~SendingAnalyticsService() override;

    void ReportEvent(const std::string& eventName, const Parameters& parameters) override;
    void SendImmediately() override;
    void Clear() override;

    JsonLinesAnalyticsService& Outbox() { return _outbox; }

private:
    void Run();
    void Wake();

    JsonLinesAnalyticsService _outbox;
    AnalyticsSender _sender;
    Post _post;
    std::mutex _mutex;  // never held across a post or a file
    std::condition_variable _wake;
    std::condition_variable _finished;
    bool _woken = false;
    bool _exiting = false;
    bool _done = false;
    std::atomic<bool> _abort{false};
    std::thread _thread;
};
