/*
 * Checks how completion of the movement tutorial is stored and reported. The flag is an integer
 * preference kept in a temporary data folder, and saving true also sends an analytics event. A
 * recording service takes the place of the current one, so one list shows what each save has sent.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analytics/AnalyticsService.h"
#include "engine/Preferences.h"
#include "game/TempDataFolder.h"
#include "game/TutorialDataStorage.h"

namespace {

struct Recorder : AnalyticsService {
    std::vector<std::string>* names;
    explicit Recorder(std::vector<std::string>* n) : names(n) {}
    void ReportEvent(const std::string& name, const Parameters& parameters) override {
        // The event must carry a first parameter holding a string; further parameters are not
        // recorded.
        names->push_back(name + ":" + std::get<std::string>(parameters.at(0).second));
    }
    void SendImmediately() override {}
};

}  // namespace

TEST(TutorialDataStorageTest, OnlyOneMeansCompletedAndCompletingReportsTheStep) {
    TempDataFolder data;
    std::vector<std::string> events;
    AnalyticsService::SetCurrent(std::make_unique<Recorder>(&events));

    EXPECT_FALSE(TutorialDataStorage::LoadMovementTutorial());
    engine::Preferences::SetInt("MOVEMENT_TUTORIAL", 2);
    EXPECT_FALSE(TutorialDataStorage::LoadMovementTutorial()) << "only 1 counts";

    TutorialDataStorage::SaveMovementTutorial(false);
    TempDataFolder::Restart();
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(engine::Preferences::GetInt("MOVEMENT_TUTORIAL", -1), 0);
    EXPECT_TRUE(events.empty()) << "not completing sends nothing";

    TutorialDataStorage::SaveMovementTutorial(true);
    TempDataFolder::Restart();
    EXPECT_TRUE(TutorialDataStorage::LoadMovementTutorial());
    EXPECT_EQ(events, (std::vector<std::string>{"tutorial:01_carMovement"}));
}
