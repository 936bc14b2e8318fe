/*
 * Drives the four attacking enemy units against soldiers on a small field and checks who is hit,
 * what health remains, how long the attack lasts and how many effects appear. A test builds the
 * battle, places soldiers, gets an attacker from Ready and starts its attack through Strike. The
 * returned task then advances only as the battle's frames are run, mostly by RunToEnd. Soldiers
 * here start with 30 health, which the expected remainders rely on.
 */
#include <gtest/gtest.h>

#include "engine/testing/Harness.h"
#include "support/FieldFixture.h"
#include "units/EnemyUnitArcher.h"
#include "units/EnemyUnitBallista.h"
#include "units/EnemyUnitCannon.h"
#include "units/EnemyUnitMage.h"

using fixture::Battle;
using K = ::UnitType;

namespace {

// The frame after placing is required: an enemy receives its health and damage, and becomes ready
// to attack, only on its first frame. The attacker gets 50 health.
template <class T>
T* Ready(Battle& b, int x, int y, int damage) {
    T* unit = b.PlaceEnemy<T>(x, y, 50, damage, "Attacker");
    b.Frame();
    return unit;
}

// The coordinates must be those the attacker was placed at, since that cell is passed as the
// origin of the attack. The attack starts within this call, so one without a target comes back
// already done.
engine::Task<> Strike(Battle& b, AttakerEnemyUnit* attacker, int x, int y) {
    return attacker->Attack(b.Enemy(x, y), b.playerField);
}

// Counts how often a template is instantiated, standing in for a projectile or strike prefab. The
// factory keeps a pointer to this object, so it must stay alive and in place as long as the
// template can be used.
struct Counted {
    int made = 0;
    engine::Template<engine::GameObject> Template(const char* name) {
        return {name, [this](engine::GameObject& root) -> engine::GameObject* {
                    ++made;
                    return &root;
                }};
    }
};

}  // namespace

TEST(EnemyAttackTest, CannonFiresOnlyDownItsOwnColumn) {
    Battle b;
    b.Build();
    b.PlaceSoldier(0, 0, K::Warrior);
    auto* cannon = Ready<EnemyUnitCannon>(b, 2, 2, 5);
    int attacking = 0;
    cannon->Attacking.Add([&] { ++attacking; });
    // The only soldier stands in column 0 and the cannon in column 2, so the task ends at once and
    // Attacking is never raised.
    engine::Task<> idle = Strike(b, cannon, 2, 2);
    EXPECT_TRUE(idle.IsDone());
    EXPECT_EQ(attacking, 0);
    EXPECT_EQ(b.Player(0, 0)->Unit()->Health(), 30);

    // An archer in the same column shoots the nearest soldier of another column.
    auto* archer = Ready<EnemyUnitArcher>(b, 2, 1, 5);
    engine::Task<> shot = Strike(b, archer, 2, 1);
    b.RunToEnd(shot);
    EXPECT_EQ(b.Player(0, 0)->Unit()->Health(), 25);
}

TEST(EnemyAttackTest, CannonHitsTheFrontmostSoldierOfItsColumn) {
    engine::testing::LogCapture log;
    Battle b;
    b.Build();
    b.PlaceSoldier(1, 1, K::Warrior);
    b.PlaceSoldier(1, 2, K::Archer);
    b.PlaceSoldier(0, 0, K::Knight);
    // Column 1 holds soldiers at y 1 and y 2, and the lower y is nearer the front, so the Warrior
    // is the target. The Knight at y 0 is further forward but in another column. Damage 30 equals
    // the Warrior's health.
    auto* cannon = Ready<EnemyUnitCannon>(b, 1, 0, 30);
    Counted balls;
    cannon->_ballPrefab = balls.Template("Ball");
    engine::Task<> shot = Strike(b, cannon, 1, 0);
    // 0.3 s wind-up, 0.2 s flight.
    EXPECT_NEAR(b.RunToEnd(shot), 0.5, 3.5 / 60);
    EXPECT_TRUE(b.Player(1, 1)->IsEmpty()) << "damage equal to health kills and the cell is cleared";
    // This asks for more than an empty cell: a unit that is merely destroyed leaves a stale
    // reference for which IsSet stays true.
    EXPECT_FALSE(b.Player(1, 1)->Unit().IsSet());
    EXPECT_EQ(b.Player(1, 2)->Unit()->Health(), 30);
    EXPECT_EQ(balls.made, 1);
    EXPECT_TRUE(log.Contains("Damage to Warrior damage: 30"));
}

TEST(EnemyAttackTest, BallistaChoosesAgainForEachShot) {
    Battle b;
    b.Build();
    b.PlaceSoldier(1, 0, K::Warrior);
    b.PlaceSoldier(2, 0, K::Warrior);
    // Each bolt does 30 damage and so kills. The soldier in the ballista's own column is nearest
    // and falls first; the second bolt must then pick the one at (2, 0).
    auto* ballista = Ready<EnemyUnitBallista>(b, 1, 2, 30);
    int shots = 0;
    ballista->Attacking.Add([&] { ++shots; });
    engine::Task<> attack = Strike(b, ballista, 1, 2);
    b.RunToEnd(attack);
    EXPECT_EQ(shots, 2);
    EXPECT_TRUE(b.Player(1, 0)->IsEmpty());
    EXPECT_TRUE(b.Player(2, 0)->IsEmpty()) << "the second bolt found the next nearest soldier";
}

TEST(EnemyAttackTest, BallistaStopsWhenItsFirstShotKillsTheLastSoldier) {
    Battle b;
    b.Build();
    b.PlaceSoldier(0, 2, K::Mage);
    auto* ballista = Ready<EnemyUnitBallista>(b, 2, 2, 30);
    Counted bolts;
    ballista->_arrowPrefab = bolts.Template("Bolt");
    int shots = 0;
    ballista->Attacking.Add([&] { ++shots; });
    // The first bolt kills the only soldier, so the second choice finds nobody: one Attacking
    // event and one bolt instead of two.
    engine::Task<> attack = Strike(b, ballista, 2, 2);
    b.RunToEnd(attack);
    EXPECT_EQ(shots, 1);
    EXPECT_EQ(bolts.made, 1);
    EXPECT_FALSE(b.playerField->HasUnitsOnField());
    EXPECT_NE(b.world.Find("Bolt"), nullptr);
    // The bolt outlives the attack itself, so the world has to run on past its two seconds; 0.1 s
    // is margin.
    b.Seconds(2.1);
    EXPECT_EQ(b.world.Find("Bolt"), nullptr) << "the bolt fades out two seconds after its hit";
}

TEST(EnemyAttackTest, MageAtACornerHitsAtMostFourCells) {
    Battle b;
    b.Build();
    b.PlaceSoldier(0, 0, K::Warrior);
    b.PlaceSoldier(1, 1, K::Archer);
    b.PlaceSoldier(2, 0, K::Knight);
    b.PlaceSoldier(0, 2, K::Mage);
    auto* mage = Ready<EnemyUnitMage>(b, 0, 1, 7);
    Counted strikes;
    mage->_lightningStrikePrefab = strikes.Template("Strike");
    engine::testing::LogCapture log;
    // The nearest soldier is at (0, 0). The 3 x 3 square around it keeps only (0, 0), (1, 0), (0,
    // 1) and (1, 1) inside the field. The two soldiers there drop from 30 to 23; those at (2, 0)
    // and (0, 2) are two cells away and untouched.
    engine::Task<> attack = Strike(b, mage, 0, 1);
    // 0.6 s, 0.4 s of flight, 0.4 s after the hits.
    EXPECT_NEAR(b.RunToEnd(attack), 1.4, 3.5 / 60);
    EXPECT_EQ(b.Player(0, 0)->Unit()->Health(), 23);
    EXPECT_EQ(b.Player(1, 1)->Unit()->Health(), 23);
    EXPECT_EQ(b.Player(2, 0)->Unit()->Health(), 30);
    EXPECT_EQ(b.Player(0, 2)->Unit()->Health(), 30);
    EXPECT_EQ(strikes.made, 4) << "the empty cells of the square show the strike too";
    EXPECT_EQ(log.Count("Damage to "), 2);
}

TEST(EnemyAttackTest, ArcherTurnsThenShootsTheNearestSoldier) {
    Battle b;
    b.Build();
    b.PlaceSoldier(1, 0, K::Warrior);
    auto* archer = Ready<EnemyUnitArcher>(b, 1, 2, 4);
    Counted beams;
    archer->_arrowPrefab = beams.Template("Beam");
    // The model faces from the target to the archer: +z here, its starting pose, so no turn.
    engine::Task<> shot = Strike(b, archer, 1, 2);
    // The tolerance of 3.5 / 60 is about 0.058 s, room for waits that end on a frame rather than
    // at the exact moment.
    EXPECT_NEAR(b.RunToEnd(shot), 0.7, 3.5 / 60);
    EXPECT_EQ(b.Player(1, 0)->Unit()->Health(), 26);
    EXPECT_EQ(beams.made, 1);

    // Turned away by 90 degrees: 1.8 s of turning first.
    archer->transform().SetRotation(engine::Transform::LookRotation({1, 0, 0}));
    engine::Task<> second = Strike(b, archer, 1, 2);
    EXPECT_NEAR(b.RunToEnd(second), 0.7 + 1.8, 3.5 / 60);
}

TEST(EnemyAttackTest, NoSoldierLeftMeansNoAttack) {
    Battle b;
    b.Build();
    // The element type is spelled out because the four pointers have different types and a plain
    // braced list could not deduce one. The attackers share Enemy(0, 0) as origin below, which
    // makes no difference with no soldier to find.
    for (AttakerEnemyUnit* a : std::initializer_list<AttakerEnemyUnit*>{
             Ready<EnemyUnitArcher>(b, 0, 0, 1), Ready<EnemyUnitBallista>(b, 1, 0, 1),
             Ready<EnemyUnitCannon>(b, 2, 0, 1), Ready<EnemyUnitMage>(b, 0, 1, 1)}) {
        int attacking = 0;
        a->Attacking.Add([&] { ++attacking; });
        engine::Task<> t = a->Attack(b.Enemy(0, 0), b.playerField);
        EXPECT_TRUE(t.IsDone());
        EXPECT_EQ(attacking, 0);
    }
}

TEST(EnemyAttackTest, MagePulsesEveryCellOfItsSquareUntilTheHits) {
    Battle b;
    b.UsePulsingCells();
    b.Build();
    b.PlaceSoldier(1, 0, K::Warrior);
    auto* mage = Ready<EnemyUnitMage>(b, 1, 1, 1);
    engine::Task<> attack = Strike(b, mage, 1, 1);
    // The hits come after 0.6 s and 0.4 s of flight, so 0.8 s is still before them and the rings
    // must show. The square around (1, 0) covers x 0 to 2 and y 0 to 1, leaving row 2 without
    // rings.
    b.Seconds(0.8);
    for (int x = 0; x < 3; ++x) {
        EXPECT_GT(Battle::DamageRings(b.Player(x, 0)), 0) << x;
        EXPECT_GT(Battle::DamageRings(b.Player(x, 1)), 0) << x;
        EXPECT_EQ(Battle::DamageRings(b.Player(x, 2)), 0) << x;
    }
    b.RunToEnd(attack);
    // The attack ends 0.4 s after the hits; the rings are given another 0.6 s to disappear.
    b.Seconds(0.6);
    for (int x = 0; x < 3; ++x) EXPECT_EQ(Battle::DamageRings(b.Player(x, 0)), 0) << x;
}
