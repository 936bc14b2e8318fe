/*
 * Checks the combo damage percentage inside the authored table, beyond its end and without one.
 */
#include <gtest/gtest.h>

#include "game/ComboSettings.h"

TEST(ComboSettingsTest, ReadsTheTableThenGrowsByTwentyPerSoldier) {
    ComboSettings combo;
    combo.DamagePercent = {0, 0, 10, 25, 40};
    EXPECT_EQ(combo.GetDamagePercent(0), 0);
    EXPECT_EQ(combo.GetDamagePercent(2), 10);
    EXPECT_EQ(combo.GetDamagePercent(4), 40);
    // Past the last index, 4, the value is (count - 1) * 20, so 5 gives 80.
    EXPECT_EQ(combo.GetDamagePercent(5), 80);
    EXPECT_EQ(combo.GetDamagePercent(6), 100);
}

TEST(ComboSettingsTest, EmptyTableUsesTheRuleAlone) {
    ComboSettings combo;
    EXPECT_EQ(combo.GetDamagePercent(1), 0);
    EXPECT_EQ(combo.GetDamagePercent(3), 40);
}
