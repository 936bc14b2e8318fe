/*
 * Plays a soldier's attack through a simulated battle and checks its stats, target choice, run and
 * death. A test builds a field, places units, runs a frame, then takes the soldier from its cell
 * and drives the returned task to its end while event handlers note what happens on the way. The
 * strike formula is checked apart from the field, on plain numbers.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/testing/Harness.h"
#include "support/FieldFixture.h"

using fixture::Battle;
using fixture::MakeStage;

namespace {

// Takes the soldier out of its cell, as the attack phase does, and starts its attack.
engine::Task<> StartAttack(Battle& b, int x, int y, int combo = 0) {
    // The cell is kept after it is emptied because Attack still takes it as the place the soldier
    // attacks from. Attack starts running inside this call: with no target its task is already
    // done on return.
    FieldCell* cell = b.Player(x, y);
    Unit* soldier = cell->RemoveUnit();
    return soldier->Attack(cell, b.enemyField, combo);
}

}  // namespace

TEST(PlayerUnitTest, InitTakesStatsForTheUpgradeLevel) {
    Battle b;
    b.Build();
    auto* soldier = dynamic_cast<PlayerUnit*>(b.squad.knight.Prefab.Instantiate());
    // No health is -1, so the later check on 30 also proves that the event was raised. The handler
    // has to be added before Init, which raises it.
    int announced = -1;
    soldier->OnHealthInit.Add([&](int hp) { announced = hp; });
    soldier->Init(0);
    EXPECT_EQ(soldier->Health(), 30);
    EXPECT_EQ(soldier->Damage(), 10);
    EXPECT_EQ(announced, 30);
    soldier->Init(5);
    EXPECT_EQ(soldier->Health(), 40);
    EXPECT_EQ(soldier->Damage(), 12);
    EXPECT_EQ(soldier->Type(), ::UnitType::Knight);
}

TEST(PlayerUnitTest, StrikeDamageRoundsTheComboShareHalfToEven) {
    struct Case {
        int damage, percent, expected;
    };
    // The combo share is rounded by itself and then added, a half going to the even neighbour: 25%
    // of 10 is 2.5, so 2 and 12 in all, while 35% is 3.5, so 4 and 14.
    for (const Case& c :
         {Case{10, 25, 12}, Case{10, 35, 14}, Case{10, 15, 12}, Case{10, 5, 10}, Case{10, 0, 10},
          Case{10, 50, 15}, Case{5, 50, 7}, Case{7, 50, 11}, Case{10, 120, 22}, Case{3, 10, 3}})
        EXPECT_EQ(PlayerUnit::StrikeDamage(c.damage, c.percent), c.expected)
            << c.damage << " at " << c.percent << "%";
}

TEST(PlayerUnitTest, StrikeDamageStopsAtTheEdgesOfThe32BitRange) {
    struct Case {
        int damage, percent, expected;
    };
    const int top = std::numeric_limits<int>::max(), bottom = std::numeric_limits<int>::min();
    // Sums past either end stop there instead of wrapping: 1073741824 doubled is 2147483648, one
    // above the top, so the top is returned. 1073741823 doubled still fits, and -1073741824
    // doubled is exactly the bottom.
    for (const Case& c :
         {Case{top, 0, top}, Case{top, 1, top}, Case{top, top, top}, Case{1073741823, 100, 2147483646},
          Case{1073741824, 100, top}, Case{top, -100, 0}, Case{-1073741824, 100, bottom},
          Case{-1073741825, 100, bottom}, Case{bottom, top, bottom}})
        EXPECT_EQ(PlayerUnit::StrikeDamage(c.damage, c.percent), c.expected)
            << c.damage << " at " << c.percent << "%";
}

TEST(PlayerUnitTest, MeleeKillClearsTheTargetCellBeforeTheSoldierDies) {
    engine::testing::LogCapture log;
    Battle b;
    b.Build();
    b.PlaceSoldier(1, 0, ::UnitType::Warrior);
    // 12 health is just what the strike deals, a base of 10 plus a combo share of 2, so the goblin
    // dies with nothing to spare.
    b.PlaceEnemy(1, 2, 12, 1, "Goblin");
    b.Frame();

    // A Ref turns false once its unit is destroyed, so it can be tested after the last frame,
    // where a plain pointer would dangle.
    engine::Ref<Unit> soldier = b.Player(1, 0)->Unit();
    bool clearedBeforeDeath = false;
    soldier->Dying.Add([&] { clearedBeforeDeath = b.Enemy(1, 2)->IsEmpty(); });
    engine::Task<> attack = StartAttack(b, 1, 0, 25);
    ASSERT_GT(b.RunToEnd(attack), 0.0);
    EXPECT_TRUE(clearedBeforeDeath);
    EXPECT_FALSE(b.Enemy(1, 2)->Unit().IsSet()) << "the striker cleared the slot";
    EXPECT_TRUE(log.Contains("Damage to Goblin base: 10 combo: 25 damage: 12"));
    b.Frame();
    EXPECT_FALSE(soldier);
}

TEST(PlayerUnitTest, ASurvivingTargetKeepsItsCell) {
    Battle b;
    b.Build();
    b.PlaceSoldier(0, 0, ::UnitType::Warrior);
    EnemyUnit* enemy = b.PlaceEnemy(0, 2, 50, 1);
    b.Frame();
    engine::Task<> attack = StartAttack(b, 0, 0);
    b.RunToEnd(attack);
    EXPECT_EQ(enemy->Health(), 40);
    EXPECT_EQ(b.Enemy(0, 2)->Unit().Get(), enemy);
}

TEST(PlayerUnitTest, MeleeRunIsSpeedBasedAndStopsShortOfTheTarget) {
    Battle b;
    b.Build();
    PlayerUnit* soldier = b.PlaceSoldier(1, 0, ::UnitType::Warrior);
    b.PlaceEnemy(1, 2, 50, 1);
    b.Frame();
    const glm::vec3 target = b.Enemy(1, 2)->UnitPoint().Position();
    // 4.9 units from the target: a run of 4.2 units, 0.7 s at 6 units per second.
    soldier->transform().SetPosition(target - glm::vec3(0, 0, 4.9f));
    double runStart = -1, runEnd = -1;
    glm::vec3 stoppedAt{0.0f};
    soldier->Running.Add([&](bool on) {
        (on ? runStart : runEnd) = b.world.clock.time;
        if (!on) stoppedAt = soldier->transform().Position();
    });
    engine::Task<> attack = StartAttack(b, 1, 0);
    b.RunToEnd(attack);
    // The clock moves in frames, so the measured run may miss 0.7 s by up to a frame and a half.
    EXPECT_NEAR(runEnd - runStart, 0.7, 1.5 / 60);
    EXPECT_NEAR(glm::length(target - stoppedAt), PlayerUnit::MELEE_DISTANCE, 1e-4);
}

TEST(PlayerUnitTest, DefaultRuleHitsTheLeftmostOfTheFrontmostRowAndWithoutTargetJustDies) {
    // Soldiers of the base class itself, which uses the default target rule as it is.
    auto usePlainSoldiers = [](Battle& battle) {
        const UnitSettings* settings = &battle.squad.warrior;
        battle.squad.warrior.Prefab =
            engine::Template<Unit>("Plain", [settings](engine::GameObject& root) -> Unit* {
                auto* unit = root.AddComponent<PlayerUnit>();
                unit->_settings = settings;
                return unit;
            });
    };
    Battle b;
    usePlainSoldiers(b);
    b.Build({MakeStage(true)});
    b.PlaceSoldier(2, 0, ::UnitType::Warrior);
    b.PlaceSoldier(0, 0, ::UnitType::Warrior);
    EnemyUnit* target = b.PlaceEnemy(0, 1, 50, 1);
    // This enemy shares the soldier's column, yet the one at column 0 in row 1 is struck.
    b.PlaceEnemy(2, 0, 50, 1);
    b.Frame();

    engine::Task<> attack = StartAttack(b, 2, 0);
    b.RunToEnd(attack);
    EXPECT_EQ(target->Health(), 40) << "the wall row and the soldier's column play no part";

    Battle lonely;
    usePlainSoldiers(lonely);
    lonely.Build();
    engine::Ref<Unit> soldier = lonely.PlaceSoldier(1, 1, ::UnitType::Warrior);
    std::vector<std::string> events;
    soldier->Running.Add([&](bool) { events.push_back("Running"); });
    soldier->Attacking.Add([&] { events.push_back("Attacking"); });
    engine::Task<> none = StartAttack(lonely, 1, 1);
    EXPECT_TRUE(none.IsDone());
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(soldier) << "gone at the end of the frame";
    lonely.Frame();
    EXPECT_FALSE(soldier);
}
