/*
 * Posts the outbox's events from a background thread. Run loops: it appends buffered lines, posts
 * batches while the sender has one to give, then sleeps until Wake, the end of a back-off or the
 * destructor. _mutex guards the flags _woken, _exiting and _done, while _abort is atomic because
 * it is read without the lock.
 */
#include "analytics/SendingAnalyticsService.h"

#include <chrono>
#include <random>

namespace {

// Monotonic, so a change of the wall clock neither shortens nor stretches a back-off.
std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

SendingAnalyticsService::SendingAnalyticsService(std::filesystem::path folder, std::filesystem::path relative,
                                                 Post post, size_t maxBytes)
    : _outbox(std::move(folder), std::move(relative), maxBytes),
      _sender(_outbox,
              [engine = std::minstd_rand(std::random_device{}())]() mutable {
                  return std::uniform_real_distribution<double>(0.0, 1.0)(engine);
              }),
      _post(std::move(post)) {
    _outbox._trimOnSender = true;
    _outbox.Prepare();
    _outbox.SetOnAppended([this] { Wake(); });
    // Whatever an earlier launch left behind goes first.
    _thread = std::thread([this] { Run(); });
}

// First asks Run to finish, then waits up to EXIT_FLUSH_MS, and only then aborts a post still out,
// so that the join returns soon.
SendingAnalyticsService::~SendingAnalyticsService() {
    {
        std::lock_guard lock(_mutex);
        _exiting = true;
    }
    _wake.notify_one();
    {
        std::unique_lock lock(_mutex);
        _finished.wait_for(lock, std::chrono::milliseconds(EXIT_FLUSH_MS), [this] { return _done; });
    }
    _abort = true;
    _thread.join();
    // _outbox is destroyed after the mutex and condition that Wake uses, so the hook must be gone
    // by then.
    _outbox.SetOnAppended(nullptr);
}

void SendingAnalyticsService::ReportEvent(const std::string& eventName, const Parameters& parameters) {
    _outbox.ReportEvent(eventName, parameters);
}

void SendingAnalyticsService::SendImmediately() {
    _outbox.SendImmediately();
}

void SendingAnalyticsService::Clear() {
    _outbox.Clear();
}

void SendingAnalyticsService::Wake() {
    {
        std::lock_guard lock(_mutex);
        _woken = true;
    }
    _wake.notify_one();
}

void SendingAnalyticsService::Run() {
    while (!_abort) {
        _outbox.AppendPending();
        if (auto batch = _sender.Next(NowMs())) {
            const AnalyticsSender::Answer answer = _post(batch->text, _abort);
            _sender.Done(*batch, answer, NowMs());
            continue;
        }
        std::unique_lock lock(_mutex);
        // Nothing more can go now (all sent, or the collector is backed off from).
        if (_exiting) break;
        // A wake came in since the last look: go round again instead of sleeping.
        if (_woken) {
            _woken = false;
            continue;
        }
        // A wake or the exit also ends this wait early; the loop then decides afresh.
        if (_sender.BackingOff(NowMs()))
            _wake.wait_for(lock, std::chrono::milliseconds(_sender.NextAttemptMs() - NowMs()));
        else
            _wake.wait(lock, [this] { return _woken || _exiting; });
    }
    {
        std::lock_guard lock(_mutex);
        _done = true;
    }
    _finished.notify_all();
}
