#include "analytics/AnalyticsSetup.h"

#include <memory>

#include "analytics/AnalyticsService.h"
#include "analytics/AnalyticsSharing.h"
#include "analytics/JsonLinesAnalyticsService.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"
#ifdef __EMSCRIPTEN__
#include "analytics/PageAnalyticsService.h"
#else
#include "analytics/CurlPost.h"
#include "analytics/SendingAnalyticsService.h"
#endif

std::string AnalyticsSetup::ChooseUrl(const std::string& commandLine, const char* environment,
                                      const std::string& content) {
    if (!commandLine.empty()) return commandLine;
    if (environment && *environment) return environment;
    return content;
}

bool AnalyticsSetup::Install(const std::string& url) {
    AnalyticsSharing::SetCollectorConfigured(false);
    const auto folder = engine::DataFolder::Path();
    const auto outbox = std::filesystem::path("analytics") / "events.jsonl";
    // Without a collector the events stay in the spool on the device.
    auto keepOnly = [&] {
        auto spool = std::make_unique<JsonLinesAnalyticsService>(folder, outbox);
        spool->Prepare();
        AnalyticsService::SetCurrent(std::move(spool));
        return false;
    };
    if (url.empty()) return keepOnly();
#ifdef __EMSCRIPTEN__
    const std::string why = PageAnalyticsService::Check(url);
#else
    const std::string why = CurlPost::Check(url);
#endif
    if (!why.empty()) {
        // Not the URL itself: it may carry a password.
        engine::Log::Warning("the analytics collector's URL cannot be used (" + why +
                             "); no events are sent");
        return keepOnly();
    }
    AnalyticsSharing::SetCollectorConfigured(true);
#ifdef __EMSCRIPTEN__
    auto service = std::make_unique<PageAnalyticsService>(folder, outbox, url);
#else
    auto post = std::make_shared<CurlPost>(url);
    auto service = std::make_unique<SendingAnalyticsService>(
        folder, outbox,
        [post](const std::string& body, const std::atomic<bool>& abort) { return post->Send(body, abort); });
#endif
    AnalyticsService::SetCurrent(std::move(service));
    if (!AnalyticsSharing::IsEnabled()) AnalyticsService::Current().Clear();
    return true;
}
