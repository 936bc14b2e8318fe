#pragma once

// The player's "Share play statistics" switch. Until the player chooses, it is on
// only where a collector is configured. Off means nothing is sent and nothing is
// kept for sending: the outbox is emptied at once.
class AnalyticsSharing {
public:
    static constexpr const char* SHARING_KEY = "analytics_sharing";

    // Said once at start by whoever sets up the analytics service.
    static void SetCollectorConfigured(bool configured) { _collectorConfigured = configured; }
    static bool CollectorConfigured() { return _collectorConfigured; }

    // What the switch shows: the saved choice, or whether a collector is configured.
    static bool IsEnabled();
    // Saves the choice; off empties the outbox.
    static void SetEnabled(bool enabled);
    // Whether events are kept in the outbox: unless the player said no (with no
    // collector they stay on the device, as they always have).
    static bool Recording();

private:
    static inline bool _collectorConfigured = false;
};
