#include "analytics/PageAnalyticsService.h"

#include <emscripten/emscripten.h>
#include <emscripten/eventloop.h>

#include <random>

namespace {

PageAnalyticsService* g_service = nullptr;

// clang-format off
EM_JS(int, krovela_analytics_url_ok, (const char* url), {
    try {
        const u = new URL(UTF8ToString(url));
        return (u.protocol == 'http:' || u.protocol == 'https:') && u.host.length > 0 ? 1 : 0;
    } catch (e) {
        return 0;
    }
});

// A string body is sent as text/plain and no header of ours is added: no pre-flight.
EM_JS(void, krovela_analytics_post, (int id, const char* url, const char* body, int length), {
    const answer = function(status) { Module['_krovela_analytics_answer'](id, status); };
    fetch(UTF8ToString(url), {method: 'POST', body: UTF8ToString(body, length), keepalive: true,
                              credentials: 'omit'})
        .then(function(r) { answer(r.status); }, function() { answer(0); });
});

EM_JS(void, krovela_analytics_listen, (const char* url), {
    const target = UTF8ToString(url);
    Module['krovelaAnalyticsPagehide'] = function() {
        const text = UTF8ToString(Module['_krovela_analytics_beacon']());
        if (text.length > 0) navigator.sendBeacon(target, text);
    };
    window.addEventListener('pagehide', Module['krovelaAnalyticsPagehide']);
});

EM_JS(void, krovela_analytics_unlisten, (), {
    if (Module['krovelaAnalyticsPagehide'])
        window.removeEventListener('pagehide', Module['krovelaAnalyticsPagehide']);
});
// clang-format on

double NowMs() {
    return emscripten_get_now();
}

void OnTimer(void*) {
    if (g_service) g_service->Retry();
}

}  // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE void krovela_analytics_answer(int id, int status) {
    if (g_service) g_service->Answered(id, status);
}
EMSCRIPTEN_KEEPALIVE const char* krovela_analytics_beacon() {
    static const std::string none;
    return g_service ? g_service->BeaconText().c_str() : none.c_str();
}
}

std::string PageAnalyticsService::Check(const std::string& url) {
    return krovela_analytics_url_ok(url.c_str()) ? "" : "it is not an http or https URL";
}

PageAnalyticsService::PageAnalyticsService(std::filesystem::path folder, std::filesystem::path relative,
                                           std::string url)
    : _outbox(std::move(folder), std::move(relative)),
      _sender(
          _outbox,
          [engine = std::minstd_rand(std::random_device{}())]() mutable {
              return std::uniform_real_distribution<double>(0.0, 1.0)(engine);
          },
          MAX_BATCH_BYTES),
      _url(std::move(url)) {
    g_service = this;
    _outbox.Prepare();
    krovela_analytics_listen(_url.c_str());
    // Whatever an earlier visit left behind goes first.
    Pump();
}

PageAnalyticsService::~PageAnalyticsService() {
    krovela_analytics_unlisten();
    g_service = nullptr;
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
    const auto now = static_cast<std::int64_t>(NowMs());
    if (auto batch = _sender.Next(now)) {
        _inFlight = std::move(*batch);
        krovela_analytics_post(++_postId, _url.c_str(), _inFlight.text.data(),
                               static_cast<int>(_inFlight.text.size()));
    } else if (_sender.BackingOff(now) && !_timerSet) {
        _timerSet = true;
        emscripten_set_timeout(OnTimer, double(_sender.NextAttemptMs() - now), nullptr);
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
    _sender.Done(_inFlight, answer, static_cast<std::int64_t>(NowMs()));
    _inFlight = {};
    Pump();
}

const std::string& PageAnalyticsService::BeaconText() {
    _outbox.AppendPending();
    _beacon = _outbox.Head(AnalyticsSender::MAX_BATCH_EVENTS, MAX_BATCH_BYTES).text;
    return _beacon;
}
