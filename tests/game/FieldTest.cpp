/*
 * Pins down how a field answers questions about its cells: the closest target, the target straight
 * ahead, the gap in the wall, the neighbourhood of a cell and the units that attack. The tests
 * build a battle, put units on chosen cells and compare the returned pointers with the cells from
 * Enemy and Wall, so identity is checked and not just contents. On the 3 x 3 grid row 2 is the
 * front row, nearest to the player. Destroyed units leave their cells only once a frame has run,
 * so the order Destroy, Frame, query matters.
 */
#include <gtest/gtest.h>

#include "support/FieldFixture.h"
#include "units/ChestUnit.h"
#include "units/EnemyUnitArcher.h"
#include "units/EnemyUnitCannon.h"

using fixture::Battle;
using fixture::MakeStage;

namespace {

// Builds a 3 x 3 level and empties the wall row except for the given columns.
struct WallBattle : Battle {
    // The width is used for both sides of the grid, so a width of 4 gives a 4 x 4 level. Columns
    // not listed in standing lose their wall unit, and an empty list fells the whole wall.
    explicit WallBattle(std::vector<int> standing, int width = 3) : Battle({width, width}) {
        Build({MakeStage(true)});
        for (int x = 0; x < width; ++x)
            if (std::find(standing.begin(), standing.end(), x) == standing.end()) {
                world.Destroy(&Wall(x)->Unit()->gameObject());
            }
        // Destroy only marks the units; without this frame the wall cells would still count as
        // occupied when the test asks for a gap.
        Frame();
    }
};

}  // namespace

TEST(FieldTest, ClosestCellPrefersTheFrontCellOfTheColumn) {
    Battle b;
    b.Build();
    b.PlaceEnemy(1, 2);
    b.PlaceEnemy(0, 2);
    EXPECT_EQ(b.Active()->FindClosestCell(1), b.Enemy(1, 2));
}

TEST(FieldTest, ClosestCellTiesGoToTheRowNearerTheFrontThenTheSmallerColumn) {
    Battle b;
    b.Build();
    b.PlaceEnemy(2, 1);
    b.PlaceEnemy(0, 1);
    // Both enemies are sqrt(2) away from the front cell of column 1, and the smaller column wins
    // although it was filled second, so the order of placement has no say.
    EXPECT_EQ(b.Active()->FindClosestCell(1), b.Enemy(0, 1));
    b.PlaceEnemy(1, 0);  // farther than both (distance 2 > 1.41)
    EXPECT_EQ(b.Active()->FindClosestCell(1), b.Enemy(0, 1));
    b.PlaceEnemy(2, 2);  // distance 1, front row
    EXPECT_EQ(b.Active()->FindClosestCell(1), b.Enemy(2, 2));
}

TEST(FieldTest, ClosestCellIgnoresTheWallAndIsNoneOnAnEmptyGrid) {
    Battle b;
    b.Build({MakeStage(true)});
    // The wall units stand in cells of their own, so a field with a whole wall and an empty grid
    // still yields null here.
    EXPECT_EQ(b.Active()->FindClosestCell(0), nullptr);
    b.PlaceEnemy(2, 0);
    EXPECT_EQ(b.Active()->FindClosestCell(0), b.Enemy(2, 0));
}

TEST(FieldTest, ClosestCellAheadTakesTheWallSegmentFirst) {
    Battle b;
    b.Build({MakeStage(true)});
    b.PlaceEnemy(1, 2);
    EXPECT_EQ(b.Active()->FindClosestCellAhead(1), b.Wall(1));
    b.world.Destroy(&b.Wall(1)->Unit()->gameObject());
    b.Frame();
    EXPECT_EQ(b.Active()->FindClosestCellAhead(1), b.Enemy(1, 2));
    // Only the segment of column 1 was felled; column 0 is still blocked by its own, so the
    // opening does not affect its neighbours.
    EXPECT_EQ(b.Active()->FindClosestCellAhead(0), b.Wall(0));
}

TEST(FieldTest, ClosestCellAheadScansTheColumnFromTheFront) {
    Battle b;
    b.Build();
    b.PlaceEnemy(2, 0);
    b.PlaceEnemy(1, 2);
    EXPECT_EQ(b.Active()->FindClosestCellAhead(2), b.Enemy(2, 0));
    // The search stays in its own column: the enemy in column 1 is not offered as a substitute,
    // unlike with FindClosestCell.
    EXPECT_EQ(b.Active()->FindClosestCellAhead(0), nullptr);
}

TEST(FieldTest, WallEntranceIsTheNearestGapLeftFirst) {
    struct Case {
        std::vector<int> standing;
        // The value -1 stands for a null result and has to be turned into nullptr before Wall is
        // called, because it is no column.
        int width, column, expected;  // -1: none
    };
    const Case cases[] = {
        {{0, 1}, 3, 1, 2},      // only [2] is free
        {{1}, 3, 1, 0},         // both neighbours free: the left one
        {{0, 1, 2}, 3, 1, -1},  // the wall stands whole
        {{1, 2}, 4, 2, 3},      // column 2 faces [1] and [2] standing, [3] free
        {{}, 3, 2, 2},          // own column free
        {{0, 1, 2}, 4, 0, 3},   // far right is the only gap
    };
    for (const Case& c : cases) {
        WallBattle b(c.standing, c.width);
        FieldCell* entrance = b.Active()->FindWallEntranceCell(c.column);
        FieldCell* expected = c.expected < 0 ? nullptr : b.Wall(c.expected);
        EXPECT_EQ(entrance, expected) << "column " << c.column;
    }
}

TEST(FieldTest, AreaAroundStaysInsideTheGridInColumnOrder) {
    Battle b;
    b.Build();
    const std::vector<FieldCell*> corner = b.Active()->FindAreaAround({0, 0});
    // The neighbourhood is the 3 x 3 block including the centre cell, cut off at the grid's edge.
    // From the corner (0, 0) columns 0..1 and rows 0..1 remain, and the result runs through the
    // rows of one column before the next. At (2, 1) two columns of three rows remain, which makes
    // 6.
    EXPECT_EQ(corner, (std::vector<FieldCell*>{b.Enemy(0, 0), b.Enemy(0, 1), b.Enemy(1, 0), b.Enemy(1, 1)}));
    EXPECT_EQ(b.Active()->FindAreaAround({1, 1}).size(), 9u);
    EXPECT_EQ(b.Active()->FindAreaAround({2, 1}).size(), 6u);
}

TEST(FieldTest, AttackersAreTheAttackingEnemiesInGridOrder) {
    Battle b;
    b.Build({MakeStage(true)});
    b.PlaceEnemy<ChestUnit>(1, 1);
    EXPECT_TRUE(b.Active()->GetAttackers().empty()) << "chests and walls never attack";
    EXPECT_TRUE(b.Active()->HasUnitsOnField());

    b.PlaceEnemy<EnemyUnitCannon>(2, 0);
    b.PlaceEnemy<EnemyUnitArcher>(0, 2);
    b.PlaceEnemy<EnemyUnit>(0, 0);
    // The plain EnemyUnit at (0, 0) is left out, and the archer comes before the cannon though it
    // was placed later, because the order follows the columns.
    EXPECT_EQ(b.Active()->GetAttackers(), (std::vector<FieldCell*>{b.Enemy(0, 2), b.Enemy(2, 0)}));
}

TEST(FieldTest, HasUnitsOnFieldIgnoresTheWall) {
    Battle b;
    b.Build({MakeStage(true)});
    EXPECT_FALSE(b.Active()->HasUnitsOnField());
    EXPECT_TRUE(b.Active()->IsWallActive());
}

TEST(FieldTest, EnemyCellTempIsTheLeftmostOfTheFrontmostOccupiedRow) {
    Battle b;
    b.Build({MakeStage(true)});
    EXPECT_EQ(b.Active()->GetEnemyCellTemp(), nullptr);
    b.PlaceEnemy(2, 1);
    b.PlaceEnemy(1, 1);
    b.PlaceEnemy(0, 0);
    // Row 2 is empty, so row 1 is the frontmost one in use, and column 1 comes before column 2
    // there. The enemy at (0, 0) is further left but also further back, so it does not count.
    EXPECT_EQ(b.Active()->GetEnemyCellTemp(), b.Enemy(1, 1));
}

TEST(FieldTest, DestroyWallFellsEverySegmentAndTheNextFieldBecomesActive) {
    Battle b;
    b.Build({MakeStage(true), MakeStage(false)});
    // The pointer is kept because Active returns the second field after NextField, while the wall
    // to be watched belongs to the first.
    Field* first = b.Active();
    b.enemyField->NextField();
    EXPECT_EQ(b.enemyField->ActiveField(), b.enemyField->Fields()[1]);
    EXPECT_TRUE(first->IsWallActive()) << "segments go at the end of the frame";
    b.Frame();
    EXPECT_FALSE(first->IsWallActive());
    for (int x = 0; x < 3; ++x) EXPECT_TRUE(first->WallFieldCells()[static_cast<size_t>(x)][0]->IsEmpty());
}

TEST(FieldTest, AFieldWithoutWallHasNoWallRow) {
    Battle b;
    b.Build({MakeStage(false)});
    EXPECT_FALSE(b.Active()->HasWall());
    EXPECT_FALSE(b.Active()->IsWallActive());
    // Without a wall this call does nothing. The entrance search then returns null as well, the
    // same answer as for a wall that stands whole, so a caller needs HasWall to tell the two
    // apart.
    b.Active()->DestroyWall();
    EXPECT_EQ(b.Active()->FindWallEntranceCell(1), nullptr);
    EXPECT_EQ(b.Active()->FindClosestCellAhead(1), nullptr);
}
