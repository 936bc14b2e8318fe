/*
 * Runs the squad manager against real saved data: text is put in the preferences under "Squad", or
 * a list saved through the storage, and the list the manager returns is compared with the starting
 * squad or the saved one. A second read through the storage shows what the load itself left
 * behind. The fixture builds its own data folder, world and manager for each test, so no saved
 * squad carries over.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/GameObject.h"
#include "engine/Preferences.h"
#include "engine/World.h"
#include "engine/testing/Harness.h"
#include "game/SquadDataStorage.h"
#include "game/StartedSquadSettings.h"
#include "game/TempDataFolder.h"
#include "squad/SquadManager.h"

namespace {

class SquadManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        started.Squads = {{UnitType::Warrior, 4, 0}, {UnitType::Archer, 2, 0}, {UnitType::Mage, 1, 0}};
        engine::World::BuildScope scope(world);
        manager = world.CreateObject("Squad")->AddComponent<SquadManager>();
        manager->_startedSquad = &started;
    }

    // Declared first, so it is built before the world and destroyed after it; the temporary folder
    // is in place for the world's whole life.
    TempDataFolder data;
    engine::World world;
    StartedSquadSettings started;
    SquadManager* manager = nullptr;
};

}  // namespace

TEST_F(SquadManagerTest, FirstUseSavesTheStartingSquad) {
    EXPECT_EQ(manager->LoadSquad(), started.Squads);
    // Drops the values held in memory, so the next load has to come from disk and proves the squad
    // was really written.
    TempDataFolder::Restart();
    EXPECT_EQ(SquadDataStorage::LoadData(), started.Squads);
}

TEST_F(SquadManagerTest, EmptyOrUnreadableSavedSquadIsReplacedByTheStartingSquad) {
    for (const char* text : {R"({"list":[]})", "{}", "garbage"}) {
        SCOPED_TRACE(text);
        // Each pass overwrites the starting squad the previous pass left, so every text is judged
        // on its own.
        engine::Preferences::SetString("Squad", text);
        EXPECT_EQ(manager->LoadSquad(), started.Squads);
        EXPECT_EQ(SquadDataStorage::LoadData(), started.Squads) << "written over the old value";
    }
}

TEST_F(SquadManagerTest, ASquadThatCannotFieldASoldierIsReplacedByTheStartingSquadAndSaysSo) {
    // A usable entry needs both a positive count and a known kind. The first text fails on counts
    // (0 and -4), the second on kinds (0 and 9) although its counts are 5.
    for (const char* text : {R"({"list":[{"UnitType":3,"Count":0},{"UnitType":1,"Count":-4}]})",
                             R"({"list":[{"UnitType":0,"Count":5},{"UnitType":9,"Count":5}]})"}) {
        SCOPED_TRACE(text);
        engine::Preferences::SetString("Squad", text);
        // A new capture for each text; one shared by both passes would let the first message
        // satisfy the second check.
        engine::testing::LogCapture log;
        EXPECT_EQ(manager->LoadSquad(), started.Squads);
        EXPECT_TRUE(log.Contains("The saved squad has no soldier to field"));
        EXPECT_EQ(SquadDataStorage::LoadData(), started.Squads);
    }
}

TEST_F(SquadManagerTest, ASavedSquadIsReturnedUnchangedAndAsTheCallersOwnList) {
    // Lacks kinds; the entry of count 0 is kept beside one that fields soldiers.
    const std::vector<SquadData> saved{{UnitType::Knight, 2, 3}, {UnitType::Archer, 0, 1}};
    SquadDataStorage::SaveData(saved);
    std::vector<SquadData> squad = manager->LoadSquad();
    EXPECT_EQ(squad, saved) << "never merged with the starting squad";

    squad[0].Upgrade = 4;  // an edit, as the squad editor makes
    EXPECT_EQ(manager->LoadSquad(), saved) << "two loads are independent lists";
    manager->SaveSquad(squad);
    EXPECT_EQ(manager->LoadSquad(), squad);
}

TEST_F(SquadManagerTest, EditingTheFirstSquadLeavesTheAuthoredStartingSquadAlone) {
    std::vector<SquadData> squad = manager->LoadSquad();
    // Nothing is saved yet, so this list came from the starting squad. If it shared storage with
    // it, the 99 would show up in place of the 4 checked below.
    squad[0].Count = 99;
    manager->SaveSquad(squad);
    EXPECT_EQ(started.Squads[0].Count, 4);
}
