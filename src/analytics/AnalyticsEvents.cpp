/*
 * Turns battle values into named events with ordered parameters. The Send methods all end in
 * ReportEvent, which logs the event, passes it to the current service and, as they ask for it,
 * sends at once. Level events carry both the number and a name built from that same number.
 */
#include "analytics/AnalyticsEvents.h"

#include <cstdint>

#include "engine/Log.h"
#include "game/LevelDataStorage.h"

namespace {

// At least two digits, zero-padded, a minus sign in front of the padding.
std::string TwoDigits(long long value) {
    // Negated as unsigned, because the lowest long long has no positive counterpart. For -5 the
    // magnitude is 5, padded to 05, and the result is -05.
    unsigned long long magnitude =
        value < 0 ? 0ull - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    std::string digits = std::to_string(magnitude);
    if (digits.size() < 2) digits = "0" + digits;
    return value < 0 ? "-" + digits : digits;
}

std::string ValueText(const AnalyticsService::Value& value) {
    if (const auto* i = std::get_if<std::int64_t>(&value)) return std::to_string(*i);
    // Value has just two alternatives, so what is not an integer is a string; a third type would
    // make this throw.
    return std::get<std::string>(value);
}

// The same number the player sees on the battle's HUD.
std::int64_t LevelNumber(int levelIndex) {
    return LevelDataStorage::LevelNumber(levelIndex);
}

}  // namespace

std::string AnalyticsEvents::LevelName(long long levelNumber) {
    return TwoDigits(levelNumber) + "_level";
}

std::string AnalyticsEvents::StepName(int step, const std::string& stepName) {
    return TwoDigits(step) + "_" + stepName;
}

void AnalyticsEvents::SendEventLevelStart(int levelIndex) {
    std::int64_t number = LevelNumber(levelIndex);
    ReportEvent("level_start", {{"level_number", number}, {"level_name", LevelName(number)}}, true);
}

void AnalyticsEvents::SendEventLevelFinished(int levelIndex, bool isLeave, bool isVictory,
                                             int playTimeSeconds) {
    std::int64_t number = LevelNumber(levelIndex);
    // Leaving takes precedence: isVictory matters only when isLeave is false.
    std::string result = isLeave ? "leave" : isVictory ? "win" : "lose";
    ReportEvent("level_finish",
                {{"level_number", number},
                 {"level_name", LevelName(number)},
                 {"result", result},
                 {"time", static_cast<std::int64_t>(playTimeSeconds)}},
                true);
}

void AnalyticsEvents::SendEventLevelTutorial(int step, const std::string& stepName) {
    ReportEvent("tutorial", {{"step_name", StepName(step, stepName)}}, true);
}

void AnalyticsEvents::ReportEvent(const std::string& eventName,
                                  const AnalyticsService::Parameters& parameters, bool sendEventsBuffer) {
    // Logged before the service is touched, so the log has the event even if the service fails to
    // record it.
    LogEvent(eventName, parameters);
    // Looked up for each event, so a newly installed service receives the next one.
    AnalyticsService& service = AnalyticsService::Current();
    service.ReportEvent(eventName, parameters);
    if (sendEventsBuffer) service.SendImmediately();
}

void AnalyticsEvents::LogEvent(const std::string& eventName, const AnalyticsService::Parameters& parameters) {
    std::string entry = "EVENT: '" + eventName + "'";
    for (const auto& [name, value] : parameters) entry += "\n'" + name + "': '" + ValueText(value) + "'";
    engine::Log::Info(entry);
}
