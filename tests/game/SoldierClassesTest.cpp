/*
 * Runs an attack for each soldier class and checks which cell it picks, how it treats the wall,
 * how it moves and what it damages. Warriors and knights go to their target and can be stopped by
 * the wall, while archers and mages strike over it from their place. Enemies are often placed
 * where a wrong rule would hit them, so an untouched health counts as much as a lowered one.
 * Higher enemy rows are nearer to the player, and on the default field row 2 is the front.
 */
#include <gtest/gtest.h>

#include "engine/testing/Harness.h"
#include "support/FieldFixture.h"
#include "units/ChestUnit.h"

using fixture::Battle;
using fixture::MakeStage;
using K = ::UnitType;

namespace {

// The task is handed back unfinished, so a caller can check what happened at the call before
// running any frame.
engine::Task<> StartAttack(Battle& b, int x, int y, int combo = 0) {
    FieldCell* cell = b.Player(x, y);
    Unit* soldier = cell->RemoveUnit();
    return soldier->Attack(cell, b.enemyField, combo);
}

// Knocks down the wall segments of the given columns.
void BreakWall(Battle& b, std::initializer_list<int> columns) {
    // Destruction is completed by the frame, so all the segments are requested first and one frame
    // removes them together.
    for (int x : columns) b.world.Destroy(&b.Wall(x)->Unit()->gameObject());
    b.Frame();
}

// Counts the objects a template made.
struct Counted {
    int made = 0;
    std::vector<glm::vec3> at;
    // The factory captures this object's address, so the counter has to stay in place and alive
    // for as long as the template is used.
    engine::Template<engine::GameObject> Template(const char* name) {
        return {name, [this](engine::GameObject& root) -> engine::GameObject* {
                    ++made;
                    at.push_back(root.transform().Position());
                    return &root;
                }};
    }
};

}  // namespace

TEST(SoldierClassesTest, WarriorPassesTheWallThroughTheNearestGap) {
    Battle b({4, 4});
    b.Build({MakeStage(true)});
    // From column 2 the gap at column 3 is one step away and the gap at column 0 is two, so the
    // warrior takes column 3.
    BreakWall(b, {0, 3});  // segments 1 and 2 stand
    b.PlaceSoldier(2, 0, K::Warrior);
    // The target is measured from the gap and not from the warrior's own column: [2, 3] is one
    // cell from [3, 3], while the other enemy is two rows further back.
    EnemyUnit* target = b.PlaceEnemy(2, 3, 50, 1);  // nearest to the front cell of column 3
    EnemyUnit* other = b.PlaceEnemy(2, 1, 50, 1);
    b.Frame();

    engine::Ref<Unit> warrior = b.Player(2, 0)->Unit();
    std::vector<glm::vec3> stops;
    warrior->Running.Add([&](bool on) {
        if (!on) stops.push_back(warrior->transform().Position());
    });
    engine::Task<> attack = StartAttack(b, 2, 0, 25);
    b.RunToEnd(attack);
    // One stop in the gap and one at the target.
    ASSERT_EQ(stops.size(), 2u);
    EXPECT_EQ(stops[0], b.Wall(3)->UnitPoint().Position()) << "walks into the gap";
    EXPECT_TRUE(b.Wall(3)->IsEmpty()) << "but does not occupy it";
    // A 25% combo on 10 is 2.5, rounded to 2, so 12 comes off.
    EXPECT_EQ(target->Health(), 50 - 12);
    EXPECT_EQ(other->Health(), 50);
}

TEST(SoldierClassesTest, WarriorStrikesAWholeWallInItsOwnColumn) {
    Battle b;
    b.Build({MakeStage(true)});
    b.PlaceSoldier(1, 0, K::Warrior);
    // Stands in the same column behind the wall, and must stay unharmed because the strike ends at
    // the segment.
    EnemyUnit* behind = b.PlaceEnemy(1, 2, 50, 1);
    b.Frame();
    engine::testing::LogCapture log;
    engine::Task<> attack = StartAttack(b, 1, 0, 50);
    b.RunToEnd(attack);
    // Half of 10 is added, so the wall takes 15, which is enough to destroy the segment.
    EXPECT_TRUE(log.Contains("Damage to Wall base: 10 combo: 50 damage: 15"));
    EXPECT_FALSE(b.Wall(1)->Unit().IsSet()) << "the killed segment's cell was cleared";
    EXPECT_FALSE(b.Wall(0)->IsEmpty());
    EXPECT_EQ(behind->Health(), 50);
}

TEST(SoldierClassesTest, WarriorInAGapWithNothingBehindDiesThere) {
    Battle b;
    b.Build({MakeStage(true)});
    BreakWall(b, {1});
    // This enemy is destroyed again on the next line, so once the frame has run nothing is left
    // behind the gap.
    b.PlaceEnemy<ChestUnit>(0, 0, 50, 0);
    b.world.Destroy(&b.Enemy(0, 0)->Unit()->gameObject());
    b.PlaceSoldier(1, 1, K::Warrior);
    b.Frame();
    engine::Ref<Unit> warrior = b.Player(1, 1)->Unit();
    engine::Task<> attack = StartAttack(b, 1, 1);
    b.RunToEnd(attack);
    // The warrior is destroyed when the frame ends, so the reference is checked after one more.
    b.Frame();
    EXPECT_FALSE(warrior);
}

TEST(SoldierClassesTest, KnightHitsTheFirstThingInItsColumnWallIncluded) {
    Battle b;
    b.Build({MakeStage(true)});
    b.PlaceSoldier(2, 0, K::Knight);
    // The wall segment stands before this enemy in the column and takes the hit instead.
    EnemyUnit* inColumn = b.PlaceEnemy(2, 0, 50, 1);
    // A lure in the front row: the base class rule would go for it, but the knight stays in its
    // column.
    b.PlaceEnemy(1, 2, 50, 1);
    b.Frame();
    engine::Ref<Unit> knight = b.Player(2, 0)->Unit();
    int attacking = 0;
    knight->Attacking.Add([&] { ++attacking; });
    engine::Task<> attack = StartAttack(b, 2, 0);
    EXPECT_EQ(attacking, 1) << "announced before it moves";
    b.RunToEnd(attack);
    EXPECT_EQ(attacking, 2) << "and again on arrival";
    EXPECT_FALSE(b.Wall(2)->Unit().IsSet());
    EXPECT_EQ(inColumn->Health(), 50);
}

TEST(SoldierClassesTest, KnightChargesThroughAnEmptyColumnAndDealsNothing) {
    Battle b;
    b.Build();
    b.PlaceSoldier(0, 1, K::Knight);
    EnemyUnit* elsewhere = b.PlaceEnemy(1, 2, 50, 1);
    b.Frame();
    engine::Ref<Unit> knight = b.Player(0, 1)->Unit();
    int running = 0;
    glm::vec3 diedAt{0.0f};
    knight->Running.Add([&](bool) { ++running; });
    knight->Dying.Add([&] { diedAt = knight->transform().Position(); });
    // The charge ends one unit beyond the last cell of the column, row 0.
    const glm::vec3 end = b.Enemy(0, 0)->UnitPoint().Position() + glm::vec3(0, 0, 1);
    const double distance = glm::length(end - knight->transform().Position());
    engine::Task<> attack = StartAttack(b, 0, 1);
    // The charge runs at 6 units per second without a pause, so distance over speed is the whole
    // attack, give or take two and a half frames.
    EXPECT_NEAR(b.RunToEnd(attack), distance / 6.0, 2.5 / 60);
    EXPECT_EQ(diedAt, end);
    // The charge does not raise Running, unlike the warrior's run.
    EXPECT_EQ(running, 0);
    EXPECT_EQ(elsewhere->Health(), 50);
    b.Frame();
    EXPECT_FALSE(knight);
}

TEST(SoldierClassesTest, ArcherShootsOverTheWallAtTheNearestEnemy) {
    Battle b;
    b.Build({MakeStage(true)});
    // The cast gives access to the arrow template, which is replaced by a counting one before the
    // attack.
    auto* archer = dynamic_cast<PlayerUnitArcher*>(b.PlaceSoldier(0, 0, K::Archer));
    Counted arrows;
    archer->_arrowPrefab = arrows.Template("Arrow");
    EnemyUnit* target = b.PlaceEnemy(1, 2, 50, 1);
    b.Frame();
    const glm::vec3 own = archer->transform().Position();
    glm::vec3 diedAt{0.0f};
    archer->Dying.Add([&] { diedAt = archer->transform().Position(); });
    engine::Task<> attack = StartAttack(b, 0, 0, 0);
    // Even without a run the attack takes time, and the hit is complete when the task ends.
    EXPECT_NEAR(b.RunToEnd(attack), 0.7, 2.5 / 60);
    EXPECT_EQ(target->Health(), 40);
    EXPECT_EQ(arrows.made, 1);
    ASSERT_EQ(arrows.at.size(), 1u);
    EXPECT_EQ(diedAt, own) << "the archer never moves";
    EXPECT_FALSE(b.Wall(0)->IsEmpty());
}

TEST(SoldierClassesTest, MageStrikesTheSquareAroundACornerTarget) {
    Battle b;
    b.Build({MakeStage(true)});
    auto* mage = dynamic_cast<PlayerUnitMage*>(b.PlaceSoldier(0, 0, K::Mage));
    Counted strikes, balls;
    mage->_lightningStrikePrefab = strikes.Template("Strike");
    mage->_lightningBallPrefab = balls.Template("Ball");
    // The square reaches one cell each way from the target and is cut off at the field's edge.
    // Around [0, 2] that leaves columns 0 and 1 in rows 1 and 2, so [1, 1] is hit and [2, 2], two
    // columns away, is not.
    EnemyUnit* corner = b.PlaceEnemy(0, 2, 50, 1);
    // Health equals one hit: 10 plus 10% of 10 is 11.
    EnemyUnit* inside = b.PlaceEnemy(1, 1, 11, 1);
    EnemyUnit* outside = b.PlaceEnemy(2, 2, 50, 1);
    b.Frame();
    engine::testing::LogCapture log;
    engine::Task<> attack = StartAttack(b, 0, 0, 10);
    // 0.3 s, 0.4 s of flight, 0.4 s after the hits.
    EXPECT_NEAR(b.RunToEnd(attack), 1.1, 2.5 / 60);
    EXPECT_EQ(corner->Health(), 39);
    EXPECT_TRUE(b.Enemy(1, 1)->IsEmpty());
    EXPECT_FALSE(b.Enemy(1, 1)->Unit().IsSet()) << "killed units have their cells cleared";
    (void)inside;
    EXPECT_EQ(outside->Health(), 50);
    EXPECT_EQ(strikes.made, 4) << "every cell of the 2 x 2 corner square shows the strike";
    EXPECT_EQ(balls.made, 1);
    // Only the two occupied cells log damage, although four show the strike.
    EXPECT_EQ(log.Count("Damage to Enemy base: 10 combo: 10 damage: 11"), 2);
    EXPECT_FALSE(b.Wall(0)->IsEmpty());
}

TEST(SoldierClassesTest, MageInTheCentreReachesAllNineCells) {
    Battle b;
    b.Build();
    b.PlaceSoldier(1, 0, K::Mage);
    // The field is filled and its front row then removed. With [1, 2] still standing the mage
    // would aim there, and row 0 would be out of reach.
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y) b.PlaceEnemy(x, y, 100, 1);
    b.world.Destroy(&b.Enemy(1, 2)->Unit()->gameObject());
    b.world.Destroy(&b.Enemy(0, 2)->Unit()->gameObject());
    b.world.Destroy(&b.Enemy(2, 2)->Unit()->gameObject());
    b.Frame();
    b.Frame();
    // Column 1's front cell is empty: the nearest is [1, 1], the centre.
    engine::Task<> attack = StartAttack(b, 1, 0);
    b.RunToEnd(attack);
    // Row 2 holds no units any more, so only rows 0 and 1 are read; each unit there lost 10 of its
    // 100.
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 2; ++y) EXPECT_EQ(b.Enemy(x, y)->Unit()->Health(), 90) << x << "," << y;
}

TEST(SoldierClassesTest, TheNextSoldierOfAGroupPicksANewTargetAfterAKill) {
    Battle b;
    b.Build();
    b.PlaceSoldier(0, 0, K::Archer);
    b.PlaceSoldier(1, 0, K::Archer);
    // Dies from a single arrow of 10, so the second archer has to look for its target afresh.
    b.PlaceEnemy(0, 2, 10, 1, "First");
    EnemyUnit* second = b.PlaceEnemy(2, 1, 50, 1, "Second");
    b.Frame();
    engine::Task<> a = StartAttack(b, 0, 0);
    b.RunToEnd(a);
    EXPECT_TRUE(b.Enemy(0, 2)->IsEmpty());
    engine::Task<> c = StartAttack(b, 1, 0);
    b.RunToEnd(c);
    // Takes exactly one arrow, the second archer's, which shows that the first did not reach it.
    EXPECT_EQ(second->Health(), 40);
}

TEST(SoldierClassesTest, TheTargetCellPulsesWhileItIsStruck) {
    Battle b;
    b.UsePulsingCells();
    b.Build();
    b.PlaceSoldier(1, 0, K::Warrior);
    b.PlaceEnemy(1, 2, 50, 1);
    b.Frame();
    engine::Task<> attack = StartAttack(b, 1, 0);
    // Stops partway through the attack, while the rings are still being made; only the struck cell
    // may show them.
    b.Seconds(0.3);
    EXPECT_GT(Battle::DamageRings(b.Enemy(1, 2)), 0);
    EXPECT_EQ(Battle::DamageRings(b.Enemy(0, 2)), 0);
    b.RunToEnd(attack);
    b.Seconds(0.6);  // the last rings fade out and no new one starts
    EXPECT_EQ(Battle::DamageRings(b.Enemy(1, 2)), 0);
}
