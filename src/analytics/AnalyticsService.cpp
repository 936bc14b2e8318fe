/*
 * Owns the process's one analytics service and makes the default on first use; installing another
 * destroys the one before, so a reference from Current must not be kept across SetCurrent.
 */
#include "analytics/AnalyticsService.h"

#include "analytics/JsonLinesAnalyticsService.h"
#include "engine/DataFolder.h"

namespace {
std::unique_ptr<AnalyticsService>& Slot() {
    static std::unique_ptr<AnalyticsService> service;
    return service;
}
}  // namespace

AnalyticsService& AnalyticsService::Current() {
    if (!Slot())
        Slot() = std::make_unique<JsonLinesAnalyticsService>(
            engine::DataFolder::Path(), std::filesystem::path("analytics") / "events.jsonl");
    return *Slot();
}

void AnalyticsService::SetCurrent(std::unique_ptr<AnalyticsService> service) {
    Slot() = std::move(service);
}
