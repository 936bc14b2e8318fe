/*
 * Picks the next batch from the outbox and turns the collector's answer into a removal, a wait or
 * a dead letter. A batch from Next stays in the outbox while it is posted, and the in-flight flag
 * holds back another until Done is called, so the owner must report each batch it was given. Done
 * then sets the earliest time of the next attempt, which Next compares with the time passed in.
 */
#include "analytics/AnalyticsSender.h"

#include <algorithm>

#include "engine/Log.h"

AnalyticsSender::AnalyticsSender(JsonLinesAnalyticsService& outbox, std::function<double()> random01,
                                 size_t maxBatchBytes)
    : _outbox(outbox), _random01(std::move(random01)), _maxBatchBytes(maxBatchBytes) {}

bool AnalyticsSender::Retried(int status) {
    return status == 0 || status == 408 || status == 429 || status >= 500;
}

std::optional<AnalyticsSender::Batch> AnalyticsSender::Next(std::int64_t nowMs) {
    if (_inFlight || BackingOff(nowMs)) return std::nullopt;
    Batch batch = _outbox.Head(MAX_BATCH_EVENTS, _maxBatchBytes);
    if (batch.Empty()) return std::nullopt;
    _inFlight = true;
    return batch;
}

void AnalyticsSender::Done(const Batch& batch, const Answer& answer, std::int64_t nowMs) {
    _inFlight = false;
    if (answer.status >= 200 && answer.status < 300) {
        _outbox.Remove(batch);
        _failures = 0;
        _refusals = 0;
        _nextAttemptMs = nowMs;
        return;
    }
    if (!Retried(answer.status)) {
        if (!_droppedReported)
            engine::Log::Warning("the analytics collector answered " + std::to_string(answer.status) +
                                 "; a batch of " + std::to_string(batch.events) + " events is dropped");
        _droppedReported = true;
        _outbox.Remove(batch);
        _nextAttemptMs = nowMs;
        return;
    }
    // Other retried answers leave the refusal count as it is, so a timeout between two 500s does
    // not restart it.
    if (answer.status == 500) {
        // The same front line is the same batch, though events may have joined its end.
        const std::string front = batch.text.substr(0, batch.text.find('\n'));
        _refusals = front == _refusedFront ? _refusals + 1 : 1;
        _refusedFront = front;
        if (_refusals >= REFUSALS_BEFORE_DEAD_LETTER) {
            _outbox.DeadLetter(batch);
            _refusals = 0;
            _refusedFront.clear();
            _failures = 0;
            _nextAttemptMs = nowMs;
            return;
        }
    }
    ++_failures;
    // The first failure gives 1000 ms, the fourth 8000, and from the tenth on the limit of 300000
    // holds. Capping the doublings keeps the shift from overflowing in a long outage.
    const int doublings = std::min(_failures - 1, 20);
    const std::int64_t backoff = std::min(FIRST_BACKOFF_MS << doublings, MAX_BACKOFF_MS);
    // Between half and all of it, so that many players cut off together do not come back together.
    const double jitter = 0.5 + 0.5 * std::clamp(_random01(), 0.0, 1.0);
    // With a back-off of 8000 ms, a random number of 0 waits 4000 and one of 0.5 waits 6000.
    _nextAttemptMs = nowMs + static_cast<std::int64_t>(static_cast<double>(backoff) * jitter);
}
