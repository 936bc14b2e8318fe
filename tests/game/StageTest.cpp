/*
 * Checks the two forms in which a stage keeps its enemies, a flat list and a grid indexed [x][y],
 * and the conversions between them. CreateData fills the grid from the list, and
 * OnEnemyUnitsArrayChanged fills the list from the grid, so each has to be called after its source
 * is edited. Both go row by row: list index = y * width + x.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/Stage.h"

namespace {

// The factory may return null because these tests compare templates by name and build no enemy
// from them.
Stage::EnemyTemplate Named(const std::string& name) {
    return Stage::EnemyTemplate(name, [](engine::GameObject&) -> EnemyUnit* { return nullptr; });
}

std::vector<Stage::EnemyTemplate> Numbered(int count) {
    std::vector<Stage::EnemyTemplate> list;
    for (int i = 0; i < count; ++i) list.push_back(Named("e" + std::to_string(i)));
    return list;
}

std::string NameAt(const Stage::EnemyGrid& grid, int x, int y) {
    const auto& tpl = grid[static_cast<size_t>(x)][static_cast<size_t>(y)];
    return tpl.IsSet() ? tpl.Name() : "-";
}

}  // namespace

TEST(StageTest, TutorialNeedsAtLeastOneStep) {
    Stage stage;
    EXPECT_FALSE(stage.IsTutorial());
    stage.TutorialIterations.push_back({{{0, 0}}, 0, ""});
    EXPECT_TRUE(stage.IsTutorial());
}

TEST(StageTest, CreateDataMakesTheNearestSquareGrid) {
    Stage stage;
    stage.EnemyUnits = Numbered(12);  // side round(3.46) = 3; entries 9..11 are dropped
    stage.CreateData();
    ASSERT_EQ(stage.EnemyUnitsArray.size(), 3u);
    ASSERT_EQ(stage.EnemyUnitsArray[0].size(), 3u);
    EXPECT_EQ(NameAt(stage.EnemyUnitsArray, 0, 0), "e0");
    EXPECT_EQ(NameAt(stage.EnemyUnitsArray, 2, 0), "e2");
    // Index 3 is 1 * 3 + 0, the start of the second row; a column-first fill would put e1 here.
    EXPECT_EQ(NameAt(stage.EnemyUnitsArray, 0, 1), "e3");
    EXPECT_EQ(NameAt(stage.EnemyUnitsArray, 2, 2), "e8");

    stage.EnemyUnits = Numbered(14);  // side round(3.74) = 4; the last two cells stay empty
    stage.CreateData();
    ASSERT_EQ(stage.EnemyUnitsArray.size(), 4u);
    // The last entry: 13 = 3 * 4 + 1, so x is 1 and y is 3.
    EXPECT_EQ(NameAt(stage.EnemyUnitsArray, 1, 3), "e13");
    EXPECT_EQ(NameAt(stage.EnemyUnitsArray, 2, 3), "-");
    EXPECT_EQ(NameAt(stage.EnemyUnitsArray, 3, 3), "-");
}

TEST(StageTest, GridToListFollowsRowsAndKeepsEmptyCells) {
    Stage stage;
    // Three columns, two rows: [x][y].
    stage.EnemyUnitsArray = {{Named("a"), Named("d")}, {{}, Named("e")}, {Named("c"), {}}};
    // Row 0 across the columns reads a, empty, c, and row 1 reads d, e, empty. Dropping the empty
    // cells would shift all later entries to other positions.
    stage.OnEnemyUnitsArrayChanged();
    std::vector<std::string> names;
    for (const auto& tpl : stage.EnemyUnits) names.push_back(tpl.IsSet() ? tpl.Name() : "-");
    EXPECT_EQ(names, (std::vector<std::string>{"a", "-", "c", "d", "e", "-"}));
}

TEST(StageTest, SquareGridSurvivesTheRoundTrip) {
    Stage stage;
    // Only a square grid comes back the same, since the list does not store the width. Nine
    // entries give side 3 again, while a 3 by 2 grid would give round(2.45) = 2 and lose two
    // entries.
    stage.EnemyUnitsArray = {
        {Named("a"), {}, Named("g")}, {Named("b"), Named("e"), {}}, {{}, Named("f"), Named("i")}};
    const Stage::EnemyGrid original = stage.EnemyUnitsArray;
    stage.OnEnemyUnitsArrayChanged();
    stage.CreateData();
    EXPECT_EQ(stage.EnemyUnitsArray, original);
}
