#pragma once
#include <string>

#include "analytics/AnalyticsService.h"

// The gameplay events reported to the analytics service. Each is written to the
// log and handed over with an immediate send.
class AnalyticsEvents {
public:
    static constexpr const char* TUTORIAL_CAR_MOVEMENT = "carMovement";
    static constexpr const char* TUTORIAL_BATTLE = "battle";

    static void SendEventLevelStart(int levelIndex);
    static void SendEventLevelFinished(int levelIndex, bool isLeave, bool isVictory, int playTimeSeconds);
    static void SendEventLevelTutorial(int step, const std::string& stepName);

    // Logs the event, hands it to the service and, when asked, sends at once.
    static void ReportEvent(const std::string& eventName, const AnalyticsService::Parameters& parameters,
                            bool sendEventsBuffer);
    // "EVENT: '<name>'" and one "'<parameter>': '<value>'" line per parameter, as one log entry.
    static void LogEvent(const std::string& eventName, const AnalyticsService::Parameters& parameters);

    // "{0:00}_level": at least two digits (01_level, 12_level, 123_level).
    static std::string LevelName(long long levelNumber);
    // "{0:00}_{1}": 01_carMovement, 02_battle.
    static std::string StepName(int step, const std::string& stepName);
};
