/*
 * Checks where the grid, the enemy fields, the wall rows and the formation units end up in world
 * space. The first test calls the placement formula directly; the others build a Battle from a
 * list of stages and read positions back from the finished fields and cells. Column x grows to the
 * right, while row y grows towards smaller z, so row 0 is the player's front row but the enemy's
 * back row. Positions go through ExpectNear, since they come out of float arithmetic.
 */
#include <gtest/gtest.h>

#include "field/FieldCreator.h"
#include "support/FieldFixture.h"

using fixture::Battle;
using fixture::MakeStage;

namespace {

// Compares per axis with a small tolerance and does not stop the test, so one run can report
// several wrong positions; the label in what tells them apart.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}

}  // namespace

TEST(FieldGeometryTest, CellPlacementPutsRowZeroFarthestForward) {
    struct Case {
        glm::ivec2 size, pos;
        glm::vec3 expected;
    };
    // The grid is centred on the origin: x is pos.x - (size.x - 1) / 2 and z is (size.y - 1) / 2 -
    // pos.y. In a 4 x 4 grid, cell (0, 0) gives 0 - 1.5 = -1.5 and 1.5 - 0 = 1.5. An even size has
    // no cell at the centre, hence the halves.
    const Case cases[] = {
        {{3, 3}, {0, 0}, {-1, 0, 1}},       {{3, 3}, {2, 0}, {1, 0, 1}},        {{3, 3}, {1, 2}, {0, 0, -1}},
        {{4, 4}, {0, 0}, {-1.5f, 0, 1.5f}}, {{4, 4}, {3, 3}, {1.5f, 0, -1.5f}}, {{3, 1}, {1, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases)
        ExpectNear(FieldCreator::CalcWorldPos(c.pos, 1.0f, c.size, glm::vec3(0.0f)), c.expected,
                   "cell " + std::to_string(c.pos.x) + "," + std::to_string(c.pos.y));
    // The block size scales the offset before the origin is added: x = 10 - 0.5 * 2 = 9 and z = 0
    // + 0.5 * 2 = 1, while y is taken from the origin.
    ExpectNear(FieldCreator::CalcWorldPos({0, 0}, 2.0f, {2, 2}, glm::vec3(10, 1, 0)), {9, 1, 1},
               "block size 2");
}

TEST(FieldGeometryTest, EnemyFieldsLineUpInFrontOfThePlayerField3x3) {
    Battle b;
    // The flag given to MakeStage decides whether the stage has a wall, so here fields 0 and 2
    // have one and field 1 does not.
    b.Build({MakeStage(true), MakeStage(false), MakeStage(true)});
    const auto& fields = b.enemyField->Fields();
    ASSERT_EQ(fields.size(), 3u);
    ExpectNear(fields[0]->transform().Position(), {0, 0, 5}, "field 0");
    // Field centres lie 5 apart for three rows, so the third one stands at 3 * 5 = 15. A field
    // without a wall still takes up the full distance.
    ExpectNear(fields[2]->transform().Position(), {0, 0, 15}, "field 2");

    // Player rows 0..2 at z = 1, 0, -1; enemy rows 2, 1, 0 at z = 4, 5, 6; the wall row at z = 3.
    ExpectNear(b.Player(0, 0)->transform().Position(), {-1, 0, 1}, "player front left");
    ExpectNear(b.Player(2, 2)->transform().Position(), {1, 0, -1}, "player back right");
    ExpectNear(fields[0]->GetCell(0, 2)->transform().Position(), {-1, 0, 4}, "enemy front row");
    ExpectNear(fields[0]->GetCell(2, 0)->transform().Position(), {1, 0, 6}, "enemy back row");
    // Wall cells are indexed by column first, then by row within the wall, which has the single
    // row 0. The wall lies 2 in front of its field's centre: 5 - 2 = 3, and 15 - 2 = 13 for field
    // 2.
    ExpectNear(fields[0]->WallFieldCells()[1][0]->transform().Position(), {0, 0, 3}, "wall");
    ExpectNear(fields[2]->WallFieldCells()[0][0]->transform().Position(), {-1, 0, 13}, "wall of field 2");
    EXPECT_TRUE(fields[1]->WallFieldCells().empty());
}

TEST(FieldGeometryTest, EnemyFieldsLineUpInFrontOfThePlayerField4x4) {
    Battle b({4, 4});
    b.Build({MakeStage(true)});
    Field* field = b.Active();
    // With four rows the centre moves out to 6. Its front row is at 6 - 1.5 = 4.5 and the wall one
    // cell nearer at 3.5, which leaves the same distance of 2 to the player's front row at 1.5 as
    // on the 3 x 3 grid.
    ExpectNear(field->transform().Position(), {0, 0, 6}, "field 0");
    ExpectNear(field->WallFieldCells()[3][0]->transform().Position(), {1.5f, 0, 3.5f}, "wall");
    ExpectNear(field->GetCell(0, 3)->transform().Position(), {-1.5f, 0, 4.5f}, "front row");
    ExpectNear(field->GetCell(0, 0)->transform().Position(), {-1.5f, 0, 7.5f}, "back row");
    ExpectNear(b.Player(3, 0)->transform().Position(), {1.5f, 0, 1.5f}, "player front right");
}

TEST(FieldGeometryTest, EnemyFieldsArePlacedFromThePlayerFieldsPosition) {
    Battle b;
    // The move has to come before Build, which reads this position when it places the enemy field:
    // (2, 0, 1) plus the usual 5 along z gives (2, 0, 6).
    b.playerField->transform().SetPosition({2, 0, 1});
    b.Build({MakeStage(false)});
    ExpectNear(b.Active()->transform().Position(), {2, 0, 6}, "field 0");
    // The grid itself is laid out around the world origin (the scene keeps the field there).
    ExpectNear(b.Player(0, 0)->transform().Position(), {-1, 0, 1}, "player cell");
}

TEST(FieldGeometryTest, FormationEntriesFillColumnsFromTheBackRow) {
    Battle b;
    // Nine slots for nine cells; a slot left unset leaves its cell empty. Slot i goes to column i
    // % 3 and row i / 3, so slot 5 lands in (2, 1) and slot 8 in (2, 2).
    std::vector<engine::Template<EnemyUnit>> units(9);
    units[0] = fixture::EnemyTemplate<EnemyUnit>("BackLeft", 5, 1);
    units[8] = fixture::EnemyTemplate<EnemyUnit>("FrontRight", 5, 1);
    units[5] = fixture::EnemyTemplate<EnemyUnit>("MiddleRight", 5, 1);
    b.Build({MakeStage(false, units)});
    int occupied = 0;
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y) occupied += b.Enemy(x, y)->IsEmpty() ? 0 : 1;
    EXPECT_EQ(occupied, 3);
    EXPECT_EQ(b.Enemy(0, 0)->Unit()->gameObject().Name(), "BackLeft");
    EXPECT_EQ(b.Enemy(2, 2)->Unit()->gameObject().Name(), "FrontRight");
    EXPECT_EQ(b.Enemy(2, 1)->Unit()->gameObject().Name(), "MiddleRight");
    EXPECT_TRUE(b.Enemy(2, 2)->Unit()->gameObject().ActiveSelf());
    ExpectNear(b.Enemy(2, 2)->Unit()->transform().Position(), b.Enemy(2, 2)->UnitPoint().Position(),
               "standing");
}

TEST(FieldGeometryTest, ShortAndLongFormationListsAreTolerated) {
    Battle b;
    // Twelve entries are three more than the grid holds, and the surplus is dropped. Two entries
    // fill only (0, 0) and (1, 0), which is the condition checked in the loop below.
    std::vector<engine::Template<EnemyUnit>> longList(12, fixture::EnemyTemplate<EnemyUnit>("E", 5, 1));
    std::vector<engine::Template<EnemyUnit>> shortList(2, fixture::EnemyTemplate<EnemyUnit>("E", 5, 1));
    b.Build({MakeStage(false, longList), MakeStage(false, shortList)});
    Field* full = b.enemyField->Fields()[0];
    Field* partial = b.enemyField->Fields()[1];
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y) {
            EXPECT_FALSE(full->GetCell(x, y)->IsEmpty());
            EXPECT_EQ(partial->GetCell(x, y)->IsEmpty(), !(y == 0 && x < 2)) << x << "," << y;
        }
}

TEST(FieldGeometryTest, WallRowColoursContinueTheCheckerboard) {
    for (int width : {3, 4}) {
        Battle b({width, width});
        b.Build({MakeStage(true)});
        for (int x = 0; x < width; ++x) {
            // The expected colour flips with the column and again with an odd width. Width 3 gives
            // COLOR_1, COLOR_2, COLOR_1; width 4 gives COLOR_2, COLOR_1, COLOR_2, COLOR_1.
            const bool oddParity = x % 2 == 1;
            const bool inverted = width % 2 == 1;
            const glm::vec4 expected = (oddParity != inverted) ? fixture::COLOR_1 : fixture::COLOR_2;
            EXPECT_EQ(b.Wall(x)->Colorer()->Color(), expected) << "width " << width << " column " << x;
            EXPECT_EQ(b.Wall(x)->Unit()->Type(), ::UnitType::Wall);
        }
    }
}
