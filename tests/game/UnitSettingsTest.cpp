/*
 * Checks that level lookups in UnitSettings stay inside their tables and that AllUnitSettings
 * finds a kind's record. The settings are plain objects filled in by each test, so no world or
 * saved data is needed.
 */
#include <gtest/gtest.h>

#include <limits>

#include "units/AllUnitSettings.h"
#include "units/UnitSettings.h"

TEST(UnitSettingsTest, LookupsClampToTheLastLevel) {
    UnitSettings settings;
    settings.DamageByLevel = {10, 15, 20};
    settings.HealthByLevel = {30, 35, 40};
    settings.UpgradePrice = {0, 100, 250};
    EXPECT_EQ(settings.GetDamageByLevel(0), 10);
    EXPECT_EQ(settings.GetDamageByLevel(2), 20);
    EXPECT_EQ(settings.GetDamageByLevel(7), 20);
    EXPECT_EQ(settings.GetHealthByLevel(1), 35);
    EXPECT_EQ(settings.GetUpgradePrice(3), 250);
    // Never produced by the game; reads level 0 instead of outside the table.
    EXPECT_EQ(settings.GetDamageByLevel(-1), 10);
}

TEST(UnitSettingsTest, ShorterTableIsNeverReadPastItsEnd) {
    UnitSettings settings;
    settings.DamageByLevel = {10, 15, 20};
    // Each table is clamped by its own length: level 2 exists for damage, but health has one
    // entry, so its level 0 is read.
    settings.HealthByLevel = {30};
    EXPECT_EQ(settings.GetHealthByLevel(2), 30);
    // The price table was never filled, and an empty table yields 0.
    EXPECT_EQ(settings.GetUpgradePrice(2), 0);
}

TEST(UnitSettingsTest, ASavedLevelIsClampedIntoTheTables) {
    UnitSettings settings;
    settings.DamageByLevel = {10, 15, 20, 26, 33, 41};
    // Six damage levels make 5 the highest index, so 5 stays and 6 becomes 5.
    const struct {
        int level, clamped;
    } cases[] = {{std::numeric_limits<int>::min(), 0}, {-1, 0}, {0, 0}, {3, 3}, {5, 5}, {6, 5},
                 {std::numeric_limits<int>::max(), 5}};
    for (const auto& c : cases) EXPECT_EQ(settings.ClampLevel(c.level), c.clamped) << c.level;
    // With no levels, clamping to length minus one would give -1; the result must still be 0.
    EXPECT_EQ(UnitSettings().ClampLevel(7), 0) << "a kind without levels reads level 0";
}

TEST(AllUnitSettingsTest, FirstRecordOfAKindWins) {
    UnitSettings first, second, archer;
    first.Type = second.Type = UnitType::Warrior;
    archer.Type = UnitType::Archer;
    AllUnitSettings all;
    all.Units = {&first, &archer, &second};
    EXPECT_EQ(all.GetUnitSettingsByType(UnitType::Warrior), &first);
    EXPECT_EQ(all.GetUnitSettingsByType(UnitType::Archer), &archer);
    // A kind without a record gives null, so callers have to check.
    EXPECT_EQ(all.GetUnitSettingsByType(UnitType::Mage), nullptr);
}
