#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "analytics/JsonLinesAnalyticsService.h"

// What to send next and what an answer means, without a network or a clock of its
// own: its owner posts the batch Next() gives and reports the answer to Done().
// Batches go in order from the outbox's front and leave it only on a 2xx answer.
// Network faults, timeouts, 408, 429 and 5xx are tried again after a back-off that
// doubles from 1 s to 5 min, with jitter; another 4xx drops the batch with one
// warning naming the status. A batch refused (500) five times in a row goes to the
// dead-letter file, so that one the collector cannot parse never holds back the rest.
class AnalyticsSender {
public:
    static constexpr size_t MAX_BATCH_EVENTS = 500;
    static constexpr size_t MAX_BATCH_BYTES = 256 * 1024;
    static constexpr std::int64_t FIRST_BACKOFF_MS = 1000;
    static constexpr std::int64_t MAX_BACKOFF_MS = 5 * 60 * 1000;
    static constexpr int REFUSALS_BEFORE_DEAD_LETTER = 5;

    // How a post ended. status 0: no HTTP answer (refused connection, timeout, an
    // answer that is not HTTP); error then says what happened.
    struct Answer {
        int status = 0;
        std::string error;
    };
    using Batch = JsonLinesAnalyticsService::Batch;

    // random01: a number in [0, 1) for the jitter.
    AnalyticsSender(JsonLinesAnalyticsService& outbox, std::function<double()> random01,
                    size_t maxBatchBytes = MAX_BATCH_BYTES);

    // The batch to post at nowMs, or none: nothing waits, one is out already, or
    // the back-off runs until NextAttemptMs().
    std::optional<Batch> Next(std::int64_t nowMs);
    void Done(const Batch& batch, const Answer& answer, std::int64_t nowMs);

    std::int64_t NextAttemptMs() const { return _nextAttemptMs; }
    bool BackingOff(std::int64_t nowMs) const { return nowMs < _nextAttemptMs; }
    int Failures() const { return _failures; }
    bool InFlight() const { return _inFlight; }

    static bool Retried(int status);

private:
    JsonLinesAnalyticsService& _outbox;
    std::function<double()> _random01;
    size_t _maxBatchBytes;
    bool _inFlight = false;
    int _failures = 0;  // in a row, whatever the batch
    int _refusals = 0;  // 500s in a row for the batch at the front
    std::string _refusedFront;
    std::int64_t _nextAttemptMs = 0;
    bool _droppedReported = false;
};
