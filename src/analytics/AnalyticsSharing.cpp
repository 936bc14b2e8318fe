/*
 * Reads and saves the player's sharing choice; IsEnabled and Recording differ only in their answer
 * while no choice is saved.
 */
#include "analytics/AnalyticsSharing.h"

#include "analytics/AnalyticsService.h"
#include "engine/SaveFile.h"

bool AnalyticsSharing::IsEnabled() {
    return engine::SaveFile::GetBool(SHARING_KEY, _collectorConfigured);
}

void AnalyticsSharing::SetEnabled(bool enabled) {
    engine::SaveFile::SetBool(SHARING_KEY, enabled);
    if (!enabled) AnalyticsService::Current().Clear();
}

bool AnalyticsSharing::Recording() {
    return engine::SaveFile::GetBool(SHARING_KEY, true);
}
