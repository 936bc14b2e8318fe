/*
 * Checks what enemy units do apart from their attacks: when stats arrive, which kinds may attack,
 * and how a chest pays. Units are put into cells of a Battle, and a frame must pass before their
 * health, damage and readiness can be read. The chest tests also create a MoneyController in the
 * same world and read the payments it collected in TempAmounts.
 */
#include <gtest/gtest.h>

#include "squad/MoneyController.h"
#include "support/FieldFixture.h"
#include "units/AttakerEnemyUnit.h"
#include "units/ChestUnit.h"
#include "units/EnemyUnitArcher.h"
#include "units/EnemyUnitBallista.h"
#include "units/EnemyUnitCannon.h"
#include "units/EnemyUnitMage.h"

using fixture::Battle;
using fixture::MakeStage;

TEST(EnemyUnitTest, StatsArriveOnTheFirstFrame) {
    Battle b;
    b.Build();
    int announced = -1;
    // The unit is made and inserted by hand so that the listener is attached before the first
    // frame, when OnHealthInit fires. Until then health reads 0, and announced keeps its -1, which
    // shows that no call came early.
    auto* unit = dynamic_cast<EnemyUnit*>(fixture::EnemyTemplate<EnemyUnit>("E", 12, 3).Instantiate());
    unit->OnHealthInit.Add([&](int hp) { announced = hp; });
    b.Enemy(0, 0)->InsertUnit(unit);
    EXPECT_EQ(unit->Health(), 0);
    EXPECT_EQ(announced, -1);
    b.Frame();
    EXPECT_EQ(unit->Health(), 12);
    EXPECT_EQ(unit->Damage(), 3);
    EXPECT_EQ(announced, 12);
}

TEST(EnemyUnitTest, OnlyTheFourAttackingKindsBecomeReady) {
    Battle b;
    // The stage is built with a wall because the wall's own unit is checked below as one more
    // enemy that cannot attack.
    b.Build({MakeStage(true)});
    auto* archer = b.PlaceEnemy<EnemyUnitArcher>(0, 0);
    auto* ballista = b.PlaceEnemy<EnemyUnitBallista>(1, 0);
    auto* cannon = b.PlaceEnemy<EnemyUnitCannon>(2, 0);
    auto* mage = b.PlaceEnemy<EnemyUnitMage>(0, 1);
    auto* plain = b.PlaceEnemy<AttakerEnemyUnit>(1, 1);
    auto* chest = b.PlaceEnemy<ChestUnit>(2, 1);
    auto* passive = b.PlaceEnemy<EnemyUnit>(2, 2);
    for (AttakerEnemyUnit* a : std::vector<AttakerEnemyUnit*>{archer, ballista, cannon, mage})
        EXPECT_FALSE(a->IsReadyToAttack());
    b.Frame();
    for (AttakerEnemyUnit* a : std::vector<AttakerEnemyUnit*>{archer, ballista, cannon, mage}) {
        EXPECT_TRUE(a->IsReadyToAttack());
        EXPECT_TRUE(a->CanAttack());
    }
    // Being an AttakerEnemyUnit is not enough: the base class stays unready even after the frame
    // in which the four derived kinds became ready.
    EXPECT_FALSE(plain->IsReadyToAttack());
    EXPECT_FALSE(chest->CanAttack());
    EXPECT_FALSE(passive->CanAttack());
    EXPECT_FALSE(b.Wall(0)->Unit()->gameObject().GetComponent<EnemyUnit>()->CanAttack());

    EXPECT_EQ(archer->Type(), ::UnitType::Archer);
    EXPECT_EQ(ballista->Type(), ::UnitType::Ballista);
    EXPECT_EQ(cannon->Type(), ::UnitType::Cannon);
    EXPECT_EQ(mage->Type(), ::UnitType::Mage);
    EXPECT_EQ(chest->Type(), ::UnitType::Chest);
    EXPECT_EQ(plain->Type(), ::UnitType::NoType);
    EXPECT_EQ(passive->Type(), ::UnitType::NoType);
    // Five, not four: the plain AttakerEnemyUnit is counted too, so this list goes by type and not
    // by readiness. The chest, the passive unit and the wall are left out.
    EXPECT_EQ(b.Active()->GetAttackers().size(), 5u);
}

TEST(EnemyUnitTest, AChestPaysItsBonusOnceWhenDestroyed) {
    Battle b;
    MoneyController* money = nullptr;
    {
        engine::World::BuildScope scope(b.world);
        // The controller exists before the battle is built, so it is already in the world when the
        // chest pays.
        money = b.world.CreateObject("Money")->AddComponent<MoneyController>();
    }
    b.Build();
    auto* chest = b.PlaceEnemy<ChestUnit>(1, 2, 30, 0);
    chest->_bonusMoney = 250;
    b.Frame();

    // Health goes 30, 20, 0 across the first two calls, and the third finds the chest dead. Forget
    // drops the returned task, yet damage and payment have already happened when the call returns,
    // since no frame runs between these lines and the checks.
    chest->TakeDamage(10).Forget();
    EXPECT_TRUE(money->TempAmounts().empty()) << "a chest that survives pays nothing";
    chest->TakeDamage(20).Forget();
    chest->TakeDamage(20).Forget();  // again in the same frame: already dead
    EXPECT_EQ(money->TempAmounts(), std::vector<int>{250});
    // The dead chest leaves its cell only once a frame has run.
    b.Frame();
    EXPECT_TRUE(b.Enemy(1, 2)->IsEmpty());
}

TEST(EnemyUnitTest, AChestKilledByASoldierPaysIntoTheBattle) {
    Battle b;
    MoneyController* money = nullptr;
    {
        engine::World::BuildScope scope(b.world);
        money = b.world.CreateObject("Money")->AddComponent<MoneyController>();
    }
    b.Build();
    b.PlaceEnemy<ChestUnit>(0, 2, 5, 0);
    b.PlaceSoldier(0, 0, ::UnitType::Warrior);
    b.Frame();
    FieldCell* cell = b.Player(0, 0);
    // RemoveUnit empties the cell and returns the soldier, which is then given the cell it came
    // from. The chest has only 5 health, so this single attack has to finish it.
    engine::Task<> attack = cell->RemoveUnit()->Attack(cell, b.enemyField, 0);
    b.RunToEnd(attack);
    // The bonus was not set in this test, so 100 is the chest's default, paid as one entry.
    EXPECT_EQ(money->TempAmounts(), std::vector<int>{100});
}
