/*
 * Sends events in batches through asynchronous posts, with no thread of its own. Events go into
 * the outbox; Pump takes the next batch from the sender and posts it, and Answered reports the
 * result to the sender and pumps again, so one answer leads to the next post. While the sender
 * backs off, a single timer brings control back through Retry. Platform callbacks reach the
 * service through a weak pointer to _self.
 */
#include "analytics/PageAnalyticsService.h"

#include <random>

#include "engine/AsyncPost.h"

AnalyticsTransport PageAnalyticsService::Transport(engine::AsyncPost& post) {
    AnalyticsTransport transport;
    transport.check = [&post](const std::string& url) { return post.Check(url); };
    transport.make = [&post](std::filesystem::path folder, std::filesystem::path relative,
                             const std::string& url) -> std::unique_ptr<AnalyticsService> {
        return std::make_unique<PageAnalyticsService>(std::move(folder), std::move(relative), url, post);
    };
    return transport;
}

PageAnalyticsService::PageAnalyticsService(std::filesystem::path folder, std::filesystem::path relative,
                                           std::string url, engine::AsyncPost& post)
    : _outbox(std::move(folder), std::move(relative)),
      _sender(
          _outbox,
          [engine = std::minstd_rand(std::random_device{}())]() mutable {
              return std::uniform_real_distribution<double>(0.0, 1.0)(engine);
          },
          MAX_BATCH_BYTES),
      _url(std::move(url)),
      _post(post),
      _self(std::make_shared<PageAnalyticsService*>(this)) {
    _outbox.Prepare();
    _post.OnLeaving(_url, [self = std::weak_ptr(_self)] {
        const auto service = self.lock();
        return service ? (*service)->LastWords() : std::string();
    });
    // Whatever an earlier visit left behind goes first.
    Pump();
}

// _self is declared last and so destroyed first: answers and timers still pending then fail to
// lock it and do nothing.
PageAnalyticsService::~PageAnalyticsService() {
    _post.OnLeaving(_url, nullptr);
}

void PageAnalyticsService::ReportEvent(const std::string& eventName, const Parameters& parameters) {
    _outbox.ReportEvent(eventName, parameters);
}

void PageAnalyticsService::SendImmediately() {
    _outbox.SendImmediately();
    Pump();
}

void PageAnalyticsService::Clear() {
    _outbox.Clear();
}

void PageAnalyticsService::Pump() {
    const auto now = static_cast<std::int64_t>(_post.NowMs());
    if (auto batch = _sender.Next(now)) {
        _inFlight = std::move(*batch);
        // The number ties an answer to its post: Answered ignores one that is not for the latest.
        const int id = ++_postId;
        _post.Post(_url, _inFlight.text, [self = std::weak_ptr(_self), id](int status) {
            if (const auto service = self.lock()) (*service)->Answered(id, status);
        });
    } else if (_sender.BackingOff(now) && !_timerSet) {
        // Keeps later calls from arming a second timer; Retry clears it.
        _timerSet = true;
        _post.After(double(_sender.NextAttemptMs() - now), [self = std::weak_ptr(_self)] {
            if (const auto service = self.lock()) (*service)->Retry();
        });
    }
}

void PageAnalyticsService::Retry() {
    _timerSet = false;
    Pump();
}

void PageAnalyticsService::Answered(int id, int status) {
    if (id != _postId || !_sender.InFlight()) return;
    AnalyticsSender::Answer answer;
    answer.status = status;
    _sender.Done(_inFlight, answer, static_cast<std::int64_t>(_post.NowMs()));
    // Emptied before Pump, which may store the next batch here.
    _inFlight = {};
    Pump();
}

// Nothing is removed from the outbox here, so a batch still in flight may go out again.
std::string PageAnalyticsService::LastWords() {
    _outbox.AppendPending();
    return _outbox.Head(AnalyticsSender::MAX_BATCH_EVENTS, MAX_BATCH_BYTES).text;
}
