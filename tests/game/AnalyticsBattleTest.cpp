/*
 * Records what a battle scene's analytics component reports while the game's static start, over
 * and leave events are raised by hand. The fixture installs a recording service, then creates the
 * component in a world whose frames advance by a fixed step. Reports come back as plain strings in
 * the order they were made, and the tests compare the whole list, so a missing, extra or misplaced
 * report fails.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analytics/AnalyticsBattle.h"
#include "analytics/AnalyticsService.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "game/GameManager.h"
#include "game/TempDataFolder.h"

namespace {

struct RecordingService : AnalyticsService {
    std::vector<std::string>* events;
    explicit RecordingService(std::vector<std::string>* e) : events(e) {}
    void ReportEvent(const std::string& name, const Parameters& parameters) override {
        std::string text = name;
        // Keys are dropped and values are joined with spaces, so the values 1 and 01_level give
        // "level_start 1 01_level". A value that is not a string must be a 64-bit integer, or
        // std::get throws.
        for (const auto& [key, value] : parameters)
            if (auto* s = std::get_if<std::string>(&value))
                text += " " + *s;
            else
                text += " " + std::to_string(std::get<std::int64_t>(value));
        events->push_back(text);
    }
    void SendImmediately() override {}
};

// A battle scene's analytics reporter, with real time stepped in quarter seconds.
class AnalyticsBattleTest : public ::testing::Test {
protected:
    void SetUp() override {
        AnalyticsService::SetCurrent(std::make_unique<RecordingService>(&events));
        engine::Log::SetStderrEnabled(false);
        world.clock.timeScale = 0.0f;  // paused: real time still counts
        holder = world.CreateObject("Analytics");
        holder->AddComponent<AnalyticsBattle>();
    }
    void TearDown() override { engine::Log::SetStderrEnabled(true); }
    void Wait(double seconds) {
        // The cast truncates, so waits should be multiples of 0.25: 2.5 s gives exactly 10 frames.
        for (int i = 0; i < static_cast<int>(seconds * 4); ++i) world.Frame(0.25f);
    }

    TempDataFolder data;
    engine::World world;
    engine::GameObject* holder = nullptr;
    std::vector<std::string> events;
};

}  // namespace

TEST_F(AnalyticsBattleTest, WinningTheFirstLevelReportsTheTutorialFirst) {
    // This half second precedes the start and must not count: measured from the scene's beginning,
    // the reported time would be 3, not 2.
    Wait(0.5);
    GameManager::OnGameStart.Raise(0);
    Wait(2.5);
    GameManager::OnGameOver.Raise(true);
    EXPECT_EQ(events, (std::vector<std::string>{"level_start 1 01_level", "tutorial 02_battle",
                                                "level_finish 1 01_level win 2"}))
        << "2.5 s rounds to even: 2";
}

TEST_F(AnalyticsBattleTest, OtherEndsReportOnlyTheFinish) {
    GameManager::OnGameStart.Raise(0);
    Wait(3.5);
    GameManager::OnGameOver.Raise(false);  // losing level 0: no tutorial step
    // A new start restarts the clock: carried over, 3.5 + 1.25 = 4.75 s would report 5 instead of
    // 1.
    GameManager::OnGameStart.Raise(9);
    Wait(1.25);
    GameManager::OnGameOver.Raise(true);
    GameManager::OnGameStart.Raise(4);
    Wait(0.75);
    GameManager::OnGameLeave.Raise();
    EXPECT_EQ(events,
              (std::vector<std::string>{"level_start 1 01_level", "level_finish 1 01_level lose 4",
                                        "level_start 10 10_level", "level_finish 10 10_level win 1",
                                        "level_start 5 05_level", "level_finish 5 05_level leave 1"}));
}

TEST_F(AnalyticsBattleTest, AnInactiveReporterHearsNothing) {
    holder->SetActive(false);
    GameManager::OnGameStart.Raise(0);
    GameManager::OnGameLeave.Raise();
    EXPECT_TRUE(events.empty());
    // Reactivated first, so that the silence checked below comes from the destruction and not from
    // being inactive.
    holder->SetActive(true);
    world.Destroy(holder);
    world.Frame(0.25f);
    GameManager::OnGameStart.Raise(0);
    EXPECT_TRUE(events.empty()) << "a destroyed reporter is unsubscribed";
}
