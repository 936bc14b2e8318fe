/*
 * Calls the analytics event helpers directly and checks what comes out of them: the event with its
 * parameters, the request to send, and the log entry. The recording service puts events and send
 * requests into one list, so their relative order can be checked, while a log sink collects the
 * text. The fixture connects both before each test and detaches the sink afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analytics/AnalyticsEvents.h"
#include "analytics/AnalyticsService.h"
#include "engine/Log.h"
#include "game/TempDataFolder.h"

namespace {

// Remembers what the game handed over, in order, and when it asked to send.
struct RecordingService : AnalyticsService {
    std::vector<std::string>* calls;
    explicit RecordingService(std::vector<std::string>* c) : calls(c) {}
    void ReportEvent(const std::string& name, const Parameters& parameters) override {
        std::string text = name;
        for (const auto& [key, value] : parameters) {
            text += " " + key + "=";
            // Integers get a # so that the text tells them from strings: #1 is the number 1, while
            // a bare 1 would be a string.
            if (auto* i = std::get_if<std::int64_t>(&value))
                text += "#" + std::to_string(*i);
            else
                text += std::get<std::string>(value);
        }
        calls->push_back(text);
    }
    void SendImmediately() override { calls->push_back("send"); }
};

class AnalyticsEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        AnalyticsService::SetCurrent(std::make_unique<RecordingService>(&calls));
        engine::Log::SetStderrEnabled(false);
        // The sink captures this fixture, so its id is kept and TearDown must remove it before the
        // fixture goes away.
        sink =
            engine::Log::AddSink([this](engine::LogLevel, const std::string& line) { log.push_back(line); });
    }
    void TearDown() override {
        engine::Log::RemoveSink(sink);
        engine::Log::SetStderrEnabled(true);
    }
    TempDataFolder data;
    std::vector<std::string> calls;
    std::vector<std::string> log;
    int sink = 0;
};

}  // namespace

// Levels are passed as zero-based indices and reported one higher, so index 9 becomes number 10
// and name 10_level.
TEST_F(AnalyticsEventsTest, EventsCarryTheirParametersInOrderAndAreSentAtOnce) {
    AnalyticsEvents::SendEventLevelStart(0);
    AnalyticsEvents::SendEventLevelFinished(9, false, true, 42);
    AnalyticsEvents::SendEventLevelFinished(2, false, false, 0);
    AnalyticsEvents::SendEventLevelFinished(2, true, true, 7);  // leaving wins over the result
    AnalyticsEvents::SendEventLevelTutorial(2, AnalyticsEvents::TUTORIAL_BATTLE);
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "level_start level_number=#1 level_name=01_level",
                         "send",
                         "level_finish level_number=#10 level_name=10_level result=win time=#42",
                         "send",
                         "level_finish level_number=#3 level_name=03_level result=lose time=#0",
                         "send",
                         "level_finish level_number=#3 level_name=03_level result=leave time=#7",
                         "send",
                         "tutorial step_name=02_battle",
                         "send",
                     }));
}

TEST_F(AnalyticsEventsTest, LogEntryListsEachParameterOnItsOwnLine) {
    AnalyticsEvents::SendEventLevelStart(0);
    ASSERT_EQ(log.size(), 1u);
    // The log puts numbers and strings alike in quotes, and no newline follows the last parameter.
    EXPECT_EQ(log[0], "EVENT: 'level_start'\n'level_number': '1'\n'level_name': '01_level'");
}

TEST_F(AnalyticsEventsTest, NamesHaveAtLeastTwoDigits) {
    EXPECT_EQ(AnalyticsEvents::LevelName(1), "01_level");
    EXPECT_EQ(AnalyticsEvents::LevelName(12), "12_level");
    EXPECT_EQ(AnalyticsEvents::LevelName(123), "123_level");
    // The minus sign does not count as a digit, so -3 still gets its padding zero.
    EXPECT_EQ(AnalyticsEvents::LevelName(-3), "-03_level");
    EXPECT_EQ(AnalyticsEvents::StepName(1, AnalyticsEvents::TUTORIAL_CAR_MOVEMENT), "01_carMovement");
    // The largest index does not overflow: it reports the top level, as the HUD shows it.
    AnalyticsEvents::SendEventLevelStart(2147483647);
    // The event is the first entry, because its send request follows it.
    EXPECT_EQ(calls.front(), "level_start level_number=#2147483647 level_name=2147483647_level");
}
