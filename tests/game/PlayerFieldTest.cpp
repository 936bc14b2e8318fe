/*
 * Checks the player's grid of cells: finding groups and free cells, placing soldiers, closing
 * gaps, bringing in reserves and moving to the next stage's grid. Positions are (column, row) with
 * row 0 at the front, and several tests compare whole lists because callers get cells in a fixed
 * order. Operations that make soldiers walk change occupancy at once and return or start a walk
 * that takes Unit::RUN_DURATION. Tests therefore look at the cells right after the call and at the
 * soldiers' places after running the frames.
 */
#include <gtest/gtest.h>

#include <map>

#include "support/FieldFixture.h"

using fixture::Battle;
using W = ::UnitType;

namespace {

// Keeps the order of the cells, so comparing the result also checks the order of the search. A
// null cell is not allowed.
std::vector<glm::ivec2> Positions(const std::vector<FieldCell*>& cells) {
    std::vector<glm::ivec2> out;
    for (FieldCell* c : cells) out.push_back(c->FieldPos());
    return out;
}

// Fills a 3 x 3 player field row by row from a 9-letter picture: W, A, K, M or '.'.
void Fill(Battle& b, const std::string& rows) {
    static const std::map<char, ::UnitType> kinds{
        {'W', W::Warrior}, {'A', W::Archer}, {'K', W::Knight}, {'M', W::Mage}};
    // Index i becomes column i % width and row i / width: in a field 3 wide, letter 5 lands on (2,
    // 1). The first text row is therefore the front row.
    const int width = b.fieldSize.x;
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i] != '.')
            b.PlaceSoldier(static_cast<int>(i) % width, static_cast<int>(i) / width, kinds.at(rows[i]));
}

}  // namespace

// The search follows one branch to its end before trying the next side. From (1, 1) it goes left
// to (0, 1), front to (0, 0), then right along the front row and back down the other side. A
// breadth-first search would list the four neighbours of (1, 1) first.
TEST(PlayerFieldTest, GroupIsCollectedDepthFirstLeftRightFrontBack) {
    Battle b;
    b.Build();
    Fill(b, "WWWWWWWWW");
    EXPECT_EQ(
        Positions(b.playerField->FindAdjacentCells(b.Player(1, 1))),
        (std::vector<glm::ivec2>{{1, 1}, {0, 1}, {0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}}));
}

TEST(PlayerFieldTest, GroupJoinsOnlyTheSameKindThroughEdges) {
    Battle b;
    b.Build();
    Fill(b,
         "WAW"
         "AWA"
         "WAW");
    EXPECT_EQ(Positions(b.playerField->FindAdjacentCells(b.Player(1, 1))), (std::vector<glm::ivec2>{{1, 1}}))
        << "corner contact does not join";
    EXPECT_EQ(Positions(b.playerField->FindAdjacentCells(b.Player(1, 0))), (std::vector<glm::ivec2>{{1, 0}}));

    // From (1, 1) the left is a mage and the right is empty, so the search goes front to (1, 0)
    // and (0, 0), then back to (1, 2) with its left and right neighbours.
    Battle c;
    c.Build();
    Fill(c,
         "KK."
         "MK."
         "KKK");
    EXPECT_EQ(Positions(c.playerField->FindAdjacentCells(c.Player(1, 1))),
              (std::vector<glm::ivec2>{{1, 1}, {1, 0}, {0, 0}, {1, 2}, {0, 2}, {2, 2}}));
}

TEST(PlayerFieldTest, TapOnAnEmptyCellSelectsNothing) {
    Battle b;
    b.Build();
    Fill(b, "W........");
    EXPECT_TRUE(b.playerField->FindAdjacentCells(b.Player(1, 1)).empty());
    // A null cell, as when a tap hits no cell, gives an empty group too.
    EXPECT_TRUE(b.playerField->FindAdjacentCells(nullptr).empty());
}

// The two orders differ: starting soldiers fill row after row, so the fourth goes to (0, 1), while
// free cells are listed column after column.
TEST(PlayerFieldTest, CreateUnitsFillsRowByRowFromTheFront) {
    Battle b;
    b.Build();
    b.playerField->CreateUnits(b.squad.Entries({W::Warrior, W::Archer, W::Knight, W::Mage}));
    EXPECT_EQ(b.Player(0, 0)->Unit()->Type(), W::Warrior);
    EXPECT_EQ(b.Player(1, 0)->Unit()->Type(), W::Archer);
    EXPECT_EQ(b.Player(2, 0)->Unit()->Type(), W::Knight);
    EXPECT_EQ(b.Player(0, 1)->Unit()->Type(), W::Mage);
    EXPECT_EQ(Positions(b.playerField->FindFreeCells()),
              (std::vector<glm::ivec2>{{0, 2}, {1, 1}, {1, 2}, {2, 1}, {2, 2}}))
        << "free cells come column by column";
    EXPECT_EQ(b.Player(0, 1)->Unit()->Health(), 30);
    // Starting soldiers stand on their places at once, without walking in.
    EXPECT_EQ(b.Player(0, 0)->Unit()->transform().Position(), b.Player(0, 0)->UnitPoint().Position());
}

// Each soldier moves to the first free row of his column: from rows 1 and 3, the first goes to row
// 0 and the second to row 1, so nobody overtakes.
TEST(PlayerFieldTest, ShiftClosesEachColumnTowardTheFrontKeepingOrder) {
    struct Case {
        const char* name;
        std::vector<int> rows;      // occupied rows of column 0 before
        std::vector<int> expected;  // occupied rows after, in the same soldier order
        glm::ivec2 size;
    };
    const Case cases[] = {
        {"only the back row", {2}, {0}, {3, 3}},
        {"front and back", {0, 2}, {0, 1}, {3, 3}},
        {"rows 1 and 3 of four", {1, 3}, {0, 1}, {4, 4}},
        {"no gap", {0, 1}, {0, 1}, {3, 3}},
    };
    for (const Case& c : cases) {
        Battle b(c.size);
        b.Build();
        std::vector<PlayerUnit*> soldiers;
        for (int row : c.rows) soldiers.push_back(b.PlaceSoldier(0, row, W::Warrior));
        b.PlaceSoldier(1, 0, W::Archer);  // a full-front column that must not move

        engine::Task<> shift = b.playerField->ShiftUnitsForward();
        // Occupancy changes at once, before any walk has finished.
        for (size_t i = 0; i < soldiers.size(); ++i)
            EXPECT_EQ(b.Player(0, c.expected[i])->Unit().Get(), soldiers[i]) << c.name;
        // With no gap there is nobody to walk, and the task must be done as soon as it is
        // returned.
        const bool moves = c.rows != c.expected;
        EXPECT_EQ(shift.IsDone(), !moves) << c.name;
        const double took = b.RunToEnd(shift);
        if (moves) {
            // All walks run side by side and take the same time whatever the distance, so two rows
            // last no longer than one. The tolerance is one and a half frames.
            EXPECT_NEAR(took, Unit::RUN_DURATION, 1.5 / 60) << c.name;
        }
        for (size_t i = 0; i < soldiers.size(); ++i)
            EXPECT_EQ(soldiers[i]->transform().Position(), b.Player(0, c.expected[i])->UnitPoint().Position())
                << c.name;
        EXPECT_EQ(b.Player(1, 0)->Unit()->Type(), W::Archer);
    }
}

TEST(PlayerFieldTest, ReleaseFillsColumnByColumnFromBehindTheBackRow) {
    Battle b;
    b.Build();
    // Free cells: [0, 2], [1, 1] and [1, 2].
    Fill(b,
         "WWW"
         "W.W"
         "..W");
    // Two units behind the back row: 1 for the first soldier of a column plus an offset of 1 in
    // this setup.
    const glm::vec3 behind0 = b.Player(0, 2)->UnitPoint().Position() - glm::vec3(0, 0, 2);
    const glm::vec3 behind1 = b.Player(1, 2)->UnitPoint().Position() - glm::vec3(0, 0, 2);

    // Two soldiers for three free cells: the first two in column order are taken and (1, 2) stays
    // empty.
    engine::Task<> release = b.playerField->ReleaseUnits(b.squad.Entries({W::Archer, W::Mage}));
    ASSERT_FALSE(b.Player(0, 2)->IsEmpty());
    ASSERT_FALSE(b.Player(1, 1)->IsEmpty());
    EXPECT_TRUE(b.Player(1, 2)->IsEmpty());
    Unit* first = b.Player(0, 2)->Unit().Get();
    Unit* second = b.Player(1, 1)->Unit().Get();
    EXPECT_EQ(first->Type(), W::Archer);
    EXPECT_EQ(second->Type(), W::Mage);
    EXPECT_EQ(first->transform().Position(), behind0);
    // Although he goes to row 1, he starts just as far back as the other, since he is the first
    // newcomer in his column.
    EXPECT_EQ(second->transform().Position(), behind1);
    EXPECT_TRUE(first->gameObject().ActiveSelf());

    // Both walk at the same time, so the release lasts a single run.
    EXPECT_NEAR(b.RunToEnd(release), Unit::RUN_DURATION, 1.5 / 60);
    EXPECT_EQ(second->transform().Position(), b.Player(1, 1)->UnitPoint().Position());
}

TEST(PlayerFieldTest, ReleaseStartsEachNextSoldierOfAColumnOneUnitFartherBack) {
    Battle b;
    b.Build();
    // A fractional offset keeps it apart from the whole steps between soldiers in the positions
    // below.
    b.playerField->_releaseUnitsOffset = 0.5f;
    engine::Task<> release =
        b.playerField->ReleaseUnits(b.squad.Entries({W::Warrior, W::Archer, W::Knight, W::Mage}));
    const glm::vec3 back = b.Player(0, 2)->UnitPoint().Position();
    // The column's soldiers start 1.5, 2.5 and 3.5 units behind the back row, the one for the
    // front cell closest, so they walk in without passing each other.
    for (int y = 0; y < 3; ++y)
        EXPECT_EQ(b.Player(0, y)->Unit()->transform().Position(),
                  back - glm::vec3(0, 0, static_cast<float>(y + 1) + 0.5f));
    EXPECT_EQ(b.Player(1, 0)->Unit()->Type(), W::Mage);
    // The count begins again in each column, so the fourth soldier starts at 1.5 and not at 4.5.
    EXPECT_EQ(b.Player(1, 0)->Unit()->transform().Position(),
              b.Player(1, 2)->UnitPoint().Position() - glm::vec3(0, 0, 1.5f));
    EXPECT_TRUE(b.Player(1, 1)->IsEmpty());
    b.RunToEnd(release);
}

TEST(PlayerFieldTest, ReleaseLeavesOutSoldiersWithoutAFreeCell) {
    Battle b;
    b.Build();
    Fill(b, "WWWWWWWW.");
    engine::Task<> release = b.playerField->ReleaseUnits(b.squad.Entries({W::Archer, W::Archer, W::Archer}));
    b.RunToEnd(release);
    EXPECT_TRUE(b.playerField->FindFreeCells().empty());
    // The field held only warriors before, so one archer means that no object was made for the two
    // left over.
    EXPECT_EQ(static_cast<int>(b.world.FindObjectsOfType<PlayerUnitArcher>(true).size()), 1);

    engine::Task<> none = b.playerField->ReleaseUnits({});
    EXPECT_TRUE(none.IsDone());
}

TEST(PlayerFieldTest, ClosestSoldierSearchesFromTheFrontCellOfTheColumn) {
    Battle b;
    b.Build();
    Fill(b,
         ".W."
         "W.."
         "...");
    // [0, 1] and [1, 0] are both one cell from [0, 0]; row 0 is scanned first.
    EXPECT_EQ(b.playerField->FindClosestCell(0), b.Player(1, 0));
    // The front cell itself is occupied, so it is the closest at distance zero.
    EXPECT_EQ(b.playerField->FindClosestCell(1), b.Player(1, 0));
    // This search stays within its own column: it passes over the nearer row of (1, 0) and finds
    // the soldier at (0, 1), or nothing in an empty column.
    EXPECT_EQ(b.playerField->FindClosestCellAhead(0), b.Player(0, 1));
    EXPECT_EQ(b.playerField->FindClosestCellAhead(2), nullptr);

    Battle empty;
    empty.Build();
    EXPECT_EQ(empty.playerField->FindClosestCell(1), nullptr);
    EXPECT_FALSE(empty.playerField->HasUnitsOnField());
}

TEST(PlayerFieldTest, CellByPositionIsNoneOutsideTheGrid) {
    Battle b;
    b.Build();
    EXPECT_EQ(b.playerField->GetCellByPosition({2, 2})->FieldPos(), glm::ivec2(2, 2));
    // One step past each of the four edges; the size 3 itself is already outside, as the last
    // index is 2.
    for (glm::ivec2 p : {glm::ivec2{-1, 0}, glm::ivec2{0, -1}, glm::ivec2{3, 0}, glm::ivec2{0, 3}})
        EXPECT_EQ(b.playerField->GetCellByPosition(p), nullptr);
}

TEST(PlayerFieldTest, SwitchFieldWalksTheSquadOntoTheClearedGrid) {
    Battle b;
    b.Build({fixture::MakeStage(true), fixture::MakeStage(false)});
    Fill(b, "WA......K");
    PlayerUnit* warrior = dynamic_cast<PlayerUnit*>(b.Player(0, 0)->Unit().Get());
    // A copy, because the field's own grid is replaced by the switch and the old cells are still
    // checked afterwards.
    const FieldGrid oldCells = b.playerField->FieldCells();
    const FieldGrid& target = b.Active()->FieldCells();

    b.playerField->SwitchField(target);
    EXPECT_EQ(b.playerField->GetCellByPosition({0, 0}), target[0][0]);
    EXPECT_EQ(b.playerField->GetCellByPosition({0, 0})->Unit().Get(), warrior);
    EXPECT_EQ(b.playerField->GetCellByPosition({2, 2})->Unit()->Type(), W::Knight);
    EXPECT_TRUE(b.playerField->GetCellByPosition({1, 1})->IsEmpty());
    EXPECT_TRUE(oldCells[0][0]->IsEmpty());
    // The old cells stop taking clicks and the new ones, even empty ones, start to, in the same
    // call as the move.
    EXPECT_FALSE(oldCells[0][0]->_collider->Enabled());
    EXPECT_TRUE(target[1][1]->_collider->Enabled());

    b.Seconds(Unit::RUN_DURATION + 2.0 / 60);
    // Straight ahead by H + 2 cells.
    EXPECT_EQ(warrior->transform().Position(), target[0][0]->UnitPoint().Position());
    // The field has three rows, so 3 + 2 = 5 units forward.
    EXPECT_NEAR(warrior->transform().Position().z - oldCells[0][0]->UnitPoint().Position().z, 5.0f, 1e-5f);

    Battle small({3, 3});
    small.Build();
    // Two by three does not match the field. Its cells are null, so the size has to be refused
    // before any of them is used.
    FieldGrid wrong(2, std::vector<FieldCell*>(3, nullptr));
    EXPECT_THROW(small.playerField->SwitchField(wrong), std::invalid_argument);
}

TEST(PlayerFieldTest, AreaAroundAndFreeCells) {
    Battle b;
    b.Build();
    Fill(b, "WWW......");
    // The block around a corner is cut off at the edges, leaving four of nine cells. It includes
    // the centre, and occupied cells as well as empty ones, listed column by column.
    EXPECT_EQ(Positions(b.playerField->FindAreaAround({2, 0})),
              (std::vector<glm::ivec2>{{1, 0}, {1, 1}, {2, 0}, {2, 1}}));
    EXPECT_EQ(b.playerField->FindFreeCells().size(), 6u);
    EXPECT_TRUE(b.playerField->HasUnitsOnField());
}

TEST(PlayerFieldTest, ExtraStartingSoldiersAndWrongTemplatesAreRefused) {
    Battle b;
    b.Build();
    // One more than the nine cells; the tenth entry is dropped without an error.
    std::vector<SquadUnit> ten(10, b.squad.Entry(W::Warrior));
    b.playerField->CreateUnits(ten);
    EXPECT_TRUE(b.playerField->FindFreeCells().empty());
    EXPECT_EQ(b.world.FindObjectsOfType<PlayerUnitWarrior>(true).size(), 9u) << "no soldier without a cell";

    Battle c;
    // A template whose root carries an EnemyUnit: it fits the Unit type but is no PlayerUnit,
    // which shows only when the object is built.
    c.squad.mage.Prefab = engine::Template<Unit>(
        "NotASoldier", [](engine::GameObject& root) -> Unit* { return root.AddComponent<EnemyUnit>(); });
    c.Build();
    EXPECT_THROW(c.playerField->CreateUnits(c.squad.Entries({W::Mage})), std::logic_error);
    engine::Task<> release = c.playerField->ReleaseUnits(c.squad.Entries({W::Mage}));
    // The same mistake surfaces in two ways: CreateUnits throws directly, while ReleaseUnits
    // returns a task that holds the error.
    EXPECT_TRUE(release.IsFaulted());
    (void)release.Error();
    // Gives the world a frame to remove the objects that were built before the type was found to
    // be wrong.
    c.Frame();
    EXPECT_TRUE(c.world.FindObjectsOfType<EnemyUnit>(true).empty()) << "the stray object is removed";
    EXPECT_FALSE(c.playerField->HasUnitsOnField());
    try {
        // Result throws the stored error again, and its text names the template so that the wrong
        // entry can be found.
        release.Result();
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("NotASoldier"), std::string::npos);
    }
}
