#pragma once
#include <cstdint>
#include <string>

#include "analytics/AnalyticsService.h"

// Who sends an event and where it stands among the install's events: one line of
// the outbox carries all of it, so that a batch goes to the collector as it lies.
class AnalyticsRecord {
public:
    static constexpr const char* INSTALL_ID_KEY = "analytics_install_id";
    // Launches so far. A launch numbers its events from its own number times 2^32, so
    // that the save file is written once a launch, not once an event, and a killed
    // process never hands a number out twice.
    static constexpr const char* LAUNCHES_KEY = "analytics_launches";
    static constexpr std::int64_t SEQ_PER_LAUNCH = std::int64_t{1} << 32;

    // What the platform calls itself ("desktop", "web"), as the start hands it in.
    static const std::string& Platform();
    static void SetPlatform(const std::string& name);
    static const char* GameVersion();

    // Reads (or makes, on first run) the install's identifier from the save file,
    // counts the launch there and opens a session of its own.
    AnalyticsRecord();

    // One JSON object on one line, ending in '\n': the event's parameters as they are,
    // then event, event_time (UTC milliseconds), install_id, session_id, event_seq,
    // platform and game_version.
    std::string Line(const std::string& eventName, const AnalyticsService::Parameters& parameters,
                     std::int64_t eventTimeMs);
    std::string Line(const std::string& eventName, const AnalyticsService::Parameters& parameters);

    const std::string& InstallId() const { return _installId; }
    const std::string& SessionId() const { return _sessionId; }
    std::int64_t NextSeq();

    // 32 hexadecimal digits from the system's random source.
    static std::string RandomId();
    static std::int64_t NowMs();

private:
    void StartLaunch();

    std::string _installId;
    std::string _sessionId;
    std::int64_t _nextSeq = 0;
    std::int64_t _seqEnd = 0;
};
