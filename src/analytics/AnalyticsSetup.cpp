/*
 * Settles where this launch's analytics go and installs the service for it. Install has the
 * platform's transport check the URL and then make the sending service; with no usable URL it
 * installs a spool that just keeps the events. The collector flag is set before the sharing switch
 * is read, because the switch falls back on that flag until the player has chosen.
 */
#include "analytics/AnalyticsSetup.h"

#include <memory>

#include "analytics/AnalyticsService.h"
#include "analytics/AnalyticsSharing.h"
#include "analytics/JsonLinesAnalyticsService.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"

std::string AnalyticsSetup::ChooseUrl(const std::string& commandLine, const char* environment,
                                      const std::string& content) {
    if (!commandLine.empty()) return commandLine;
    if (environment && *environment) return environment;
    return content;
}

bool AnalyticsSetup::Install(const std::string& url, const AnalyticsTransport& transport) {
    // Cleared first, so that a later Install without a usable URL does not leave the flag on.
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
    const std::string why = transport ? transport.check(url) : "this build has no way to post";
    if (!why.empty()) {
        // Not the URL itself: it may carry a password.
        engine::Log::Warning("the analytics collector's URL cannot be used (" + why +
                             "); no events are sent");
        return keepOnly();
    }
    AnalyticsSharing::SetCollectorConfigured(true);
    auto service = transport.make(folder, outbox, url);
    AnalyticsService::SetCurrent(std::move(service));
    // With the flag now on, this is false only when the player has said no; what earlier launches
    // left in the outbox is emptied.
    if (!AnalyticsSharing::IsEnabled()) AnalyticsService::Current().Clear();
    return true;
}
