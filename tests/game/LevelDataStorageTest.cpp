/*
 * Checks that a missing level reads as 0 without creating the key, and that a saved level is still
 * there after the preferences are loaded again, under the key "Level".
 */
#include <gtest/gtest.h>

#include "engine/Preferences.h"
#include "game/LevelDataStorage.h"
#include "game/MoneyDataStorage.h"
#include "game/TempDataFolder.h"

TEST(LevelDataStorageTest, FreshInstallReadsZeroAndASaveSurvivesARestart) {
    TempDataFolder data;
    EXPECT_EQ(LevelDataStorage::LoadData(), 0);
    EXPECT_FALSE(engine::Preferences::HasKey(LevelDataStorage::KEY_LEVEL)) << "reading writes nothing";
    LevelDataStorage::SaveData(3);
    TempDataFolder::Restart();  // the write was saved at once
    EXPECT_EQ(LevelDataStorage::LoadData(), 3);
    EXPECT_EQ(engine::Preferences::GetInt("Level", -1), 3);
}
