/*
 * Checks that TryLoad separates a missing balance from a stored 0 or negative one, and that saves
 * survive a reload.
 */
#include <gtest/gtest.h>

#include "engine/Preferences.h"
#include "game/MoneyDataStorage.h"
#include "game/TempDataFolder.h"

TEST(MoneyDataStorageTest, AbsentMoneyIsNoValueAndAnyStoredValueCounts) {
    TempDataFolder data;
    // Starts non-zero to show that a failed load resets it.
    int money = 42;
    EXPECT_FALSE(MoneyDataStorage::TryLoad(money));
    EXPECT_EQ(money, 0);

    for (int stored : {0, -25, 1500}) {
        MoneyDataStorage::Save(stored);
        TempDataFolder::Restart();
        ASSERT_TRUE(MoneyDataStorage::TryLoad(money));
        EXPECT_EQ(money, stored);
    }
    EXPECT_EQ(engine::Preferences::GetInt("Money", 0), 1500);
}
