/*
 * Checks a single field cell: its checkerboard colour, how it takes, loses and reports a unit, and
 * its collider switch. The unit tests turn on the difference between IsEmpty, which asks whether a
 * living unit is there, and Unit().IsSet(), which asks whether the cell still holds a reference.
 * Cells come from the player side of a built Battle, and time passes only when the test runs
 * frames.
 */
#include <gtest/gtest.h>

#include "support/FieldFixture.h"

using fixture::Battle;
using fixture::COLOR_1;
using fixture::COLOR_2;

TEST(FieldCellTest, CheckerboardColourByParity) {
    Battle b({4, 4});
    b.Build();
    struct Case {
        int x, y;
        glm::vec4 expected;
    };
    // An even x + y gives COLOR_2 and an odd one COLOR_1: 3 + 3 = 6 is even, 2 + 1 = 3 is odd. The
    // 4 x 4 field is needed for the cell (3, 3).
    for (const Case& c : {Case{0, 0, COLOR_2}, Case{1, 0, COLOR_1}, Case{0, 1, COLOR_1}, Case{2, 1, COLOR_1},
                          Case{3, 3, COLOR_2}})
        EXPECT_EQ(b.Player(c.x, c.y)->Colorer()->Color(), c.expected) << c.x << "," << c.y;
}

TEST(FieldCellTest, InvertColorSwapsTheTwoAndResetsAnyOther) {
    Battle b;
    b.Build();
    FieldCellColorer* colorer = b.Player(0, 0)->Colorer();
    // Cell (0, 0) starts with COLOR_2, so the first inversion must give COLOR_1.
    colorer->InvertColor();
    EXPECT_EQ(colorer->Color(), COLOR_1);
    colorer->InvertColor();
    EXPECT_EQ(colorer->Color(), COLOR_2);

    // Nearly the first colour still counts as it; clearly another colour becomes the first.
    colorer->_imageCompontent->color = COLOR_1 + glm::vec4(0.000001f, 0, 0, 0);
    colorer->InvertColor();
    EXPECT_EQ(colorer->Color(), COLOR_2);
    colorer->_imageCompontent->color = glm::vec4(0.5f);
    colorer->InvertColor();
    EXPECT_EQ(colorer->Color(), COLOR_1);
}

TEST(FieldCellTest, InsertUnitStandsOnTheUnitPointActivated) {
    Battle b;
    b.Build();
    auto* unit = dynamic_cast<PlayerUnit*>(b.squad.warrior.Prefab.Instantiate());
    // Switched off beforehand so that the check below proves InsertUnit itself activates the unit.
    unit->gameObject().SetActive(false);
    FieldCell* cell = b.Player(2, 1);
    cell->InsertUnit(unit);
    EXPECT_FALSE(cell->IsEmpty());
    EXPECT_EQ(cell->Unit().Get(), unit);
    EXPECT_TRUE(unit->gameObject().ActiveSelf());
    EXPECT_EQ(unit->transform().Parent(), &cell->UnitPoint());
    EXPECT_EQ(unit->transform().Position(), cell->UnitPoint().Position());
}

TEST(FieldCellTest, DestroyedUnitReadsEmptyThoughTheStaleReferenceStays) {
    Battle b;
    b.Build();
    PlayerUnit* unit = b.PlaceSoldier(0, 0, ::UnitType::Warrior);
    FieldCell* cell = b.Player(0, 0);
    b.world.Destroy(&unit->gameObject());
    EXPECT_FALSE(cell->IsEmpty()) << "destruction waits for the end of the frame";
    b.Frame();
    EXPECT_TRUE(cell->IsEmpty());
    // After the frame the unit is gone but the reference is still held, so IsSet alone does not
    // prove that a unit is present. RemoveUnit then returns null for the dead unit and clears the
    // reference as well.
    EXPECT_TRUE(cell->Unit().IsSet());
    EXPECT_EQ(cell->RemoveUnit(), nullptr);
    EXPECT_FALSE(cell->Unit().IsSet());
}

TEST(FieldCellTest, RemoveUnitOnEmptyCellReturnsNone) {
    Battle b;
    b.Build();
    EXPECT_EQ(b.Player(1, 1)->RemoveUnit(), nullptr);
    EXPECT_TRUE(b.Player(1, 1)->IsEmpty());
}

TEST(FieldCellTest, InsertAndMoveUnitClaimsTheCellBeforeTheWalk) {
    Battle b;
    b.Build();
    PlayerUnit* unit = b.PlaceSoldier(0, 2, ::UnitType::Warrior);
    FieldCell* from = b.Player(0, 2);
    FieldCell* to = b.Player(0, 0);
    // The unit is taken out first, so it is not held by two cells; its object stays where it
    // stood, which start records.
    from->RemoveUnit();
    const glm::vec3 start = unit->transform().Position();

    // The call itself stores the unit and changes its parent, before any frame runs. Other code
    // therefore sees the target as taken during the whole walk, while the unit keeps its world
    // position and only moves as frames pass.
    engine::Task<> walk = to->InsertAndMoveUnit(unit);
    EXPECT_FALSE(to->IsEmpty());
    EXPECT_EQ(to->Unit().Get(), unit);
    EXPECT_EQ(unit->transform().Position(), start) << "the unit is still away from the cell";
    EXPECT_EQ(unit->transform().Parent(), &to->UnitPoint());

    // The tolerance is one and a half frames at 60 per second, 0.025 s.
    EXPECT_NEAR(b.RunToEnd(walk), Unit::RUN_DURATION, 1.5 / 60);
    EXPECT_EQ(unit->transform().Position(), to->UnitPoint().Position());
}

TEST(FieldCellTest, InsertAndMoveWithoutUnitLeavesTheCellEmpty) {
    Battle b;
    b.Build();
    // A null unit is accepted: there is nothing to walk, so the task is done on return and the
    // cell stays free.
    engine::Task<> walk = b.Player(1, 1)->InsertAndMoveUnit(nullptr);
    EXPECT_TRUE(walk.IsDone());
    EXPECT_TRUE(b.Player(1, 1)->IsEmpty());
}

TEST(FieldCellTest, EnableCollisionSwitchesTheHitVolume) {
    Battle b;
    b.Build();
    FieldCell* cell = b.Player(0, 0);
    cell->EnableCollision(false);
    EXPECT_FALSE(cell->_collider->Enabled());
    cell->EnableCollision(true);
    EXPECT_TRUE(cell->_collider->Enabled());
}
