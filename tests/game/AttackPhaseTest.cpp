/*
 * Drives the two attack phases of a hand-wired battle, the player's and the enemy's, through the
 * tasks their StartAttack returns. An attack begins inside the call itself, so several checks come
 * before any frame; further progress needs Frame, Seconds or RunToEnd. Both phases report IsActive
 * while they run and answer a second start with an already finished task. Results are read from
 * the combo event, the damage log, the cells and the scripted attackers' shared lists.
 */
#include <gtest/gtest.h>

#include "engine/Haptics.h"
#include "engine/testing/Harness.h"
#include "support/HandWiredBattle.h"

using fixture::MakeStage;
using hand_wired::Attacker;
using hand_wired::HandWiredBattle;
using hand_wired::Passive;
using hand_wired::ScriptedAttacker;

namespace {

std::vector<std::pair<int, int>> CombosOf(PlayerAttackPhase& phase, HandWiredBattle& b,
                                          std::vector<FieldCell*> cells) {
    std::vector<std::pair<int, int>> calls;
    // The event is static and the lambda refers to a local vector, so the listener is registered
    // under that vector's address and removed by it before returning.
    PlayerAttackPhase::OnComboDamage.Add([&](int n, int p) { calls.emplace_back(n, p); }, &calls);
    engine::Task<> attack = phase.StartAttack(std::move(cells));
    b.RunToEnd(attack);
    PlayerAttackPhase::OnComboDamage.Remove(static_cast<const void*>(&calls));
    return calls;
}

}  // namespace

TEST(PlayerAttackPhaseTest, ComboPercentFollowsTheGroupSize) {
    struct Case {
        int soldiers;
        int percent;
    };
    // The bonus starts at two soldiers and does not grow evenly. An empty group still raises the
    // event once, with 0 and 0.
    for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{2, 10}, Case{4, 50}, Case{5, 80}, Case{7, 120}}) {
        HandWiredBattle b({3, 3});
        engine::testing::LogCapture quiet;
        b.StartWithSquad(b.Repeat(::UnitType::Warrior, c.soldiers),
                         {MakeStage(false, {Passive("Rock", 100000)})});
        // Occupied cells are collected by scanning the field row by row, so the group size equals
        // the soldier count whatever the layout.
        std::vector<FieldCell*> group;
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x)
                if (!b.Player(x, y)->IsEmpty()) group.push_back(b.Player(x, y));
        auto calls = CombosOf(*b.playerPhase, b, group);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0], std::make_pair(c.soldiers, c.percent)) << c.soldiers;
    }
}

TEST(PlayerAttackPhaseTest, SoldiersAttackInTurnEachLeavingItsCellAsItStarts) {
    HandWiredBattle b;
    engine::testing::LogCapture log;
    b.StartWithSquad(b.Repeat(::UnitType::Warrior, 3), {MakeStage(false, {Passive("Rock", 100000)})});
    std::vector<FieldCell*> group = b.playerField->FindAdjacentCells(b.FirstSoldierCell(::UnitType::Warrior));
    ASSERT_EQ(group.size(), 3u);

    // Clears earlier vibrations so that the count below covers this attack alone.
    b.world.haptics().ClearRecord();
    engine::Task<> attack = b.playerPhase->StartAttack(group);
    EXPECT_TRUE(b.playerPhase->IsActive());
    ASSERT_EQ(b.world.haptics().Played().size(), 1u);
    EXPECT_FLOAT_EQ(b.world.haptics().Played()[0].seconds, 0.02f);
    EXPECT_TRUE(group[0]->IsEmpty());
    EXPECT_FALSE(group[1]->IsEmpty());
    EXPECT_FALSE(group[2]->IsEmpty());

    // A second caller gets a finished task and changes nothing.
    engine::Task<> second = b.playerPhase->StartAttack(group);
    EXPECT_TRUE(second.IsDone());

    while (!group[1]->IsEmpty() && !attack.IsDone()) b.Frame();
    EXPECT_EQ(log.Count("Damage to Rock base: 10 combo: 25 damage: 12"), 1)
        << "the first struck before the second left";
    EXPECT_FALSE(group[2]->IsEmpty());
    b.RunToEnd(attack);
    // A group of three earns 25%: 10 + 2.5 = 12.5, logged as 12. All three hits show the same
    // bonus, so it does not shrink as the cells empty.
    EXPECT_EQ(log.Count("Damage to Rock base: 10 combo: 25 damage: 12"), 3);
    EXPECT_FALSE(b.playerPhase->IsActive());
}

TEST(EnemyAttackPhaseTest, ReadyAttackersStrikeOneAfterAnotherAndTheUnreadyAreSkipped) {
    HandWiredBattle b;
    b.StartWithSquad(b.Repeat(::UnitType::Warrior, 9),
                     {MakeStage(false, {Attacker("First", 0, true, 200), Attacker("Second", 0, false),
                                        Attacker("Third", 0, true, 100)})});
    // The unready attacker is in this list too, so skipping it is the phase's own job.
    std::vector<FieldCell*> attackers = b.Active()->GetAttackers();
    ASSERT_EQ(attackers.size(), 3u);

    engine::Task<> phase = b.enemyPhase->StartAttack(attackers);
    EXPECT_TRUE(b.enemyPhase->IsActive());
    EXPECT_TRUE(b.enemyPhase->StartAttack(attackers).IsDone()) << "a second phase does not start";
    EXPECT_EQ(ScriptedAttacker::strikes, std::vector<std::string>{"First"});
    b.Seconds(0.15);
    EXPECT_EQ(ScriptedAttacker::strikes, std::vector<std::string>{"First"})
        << "the third waits for the first";
    b.RunToEnd(phase);
    EXPECT_EQ(ScriptedAttacker::strikes, (std::vector<std::string>{"First", "Third"}));
    EXPECT_EQ(ScriptedAttacker::finished, (std::vector<std::string>{"First", "Third"}));
    EXPECT_FALSE(b.enemyPhase->IsActive());
}

// The phase must not end early when no soldier is left to hit: both strikes have to be recorded
// although the field ends up empty.
TEST(EnemyAttackPhaseTest, LaterAttackersStillStrikeAnEmptiedField) {
    HandWiredBattle b;
    engine::testing::LogCapture quiet;
    b.StartWithSquad(b.Repeat(::UnitType::Warrior, 9),
                     {MakeStage(false, {Attacker("Cannon", 1000), Attacker("Archer", 1000)})});
    engine::Task<> phase = b.enemyPhase->StartAttack(b.Active()->GetAttackers());
    b.RunToEnd(phase);
    EXPECT_EQ(b.SoldiersOnField(), 0);
    EXPECT_EQ(ScriptedAttacker::strikes, (std::vector<std::string>{"Cannon", "Archer"}));
}

// With nobody to attack, the task is finished on return, without a frame, and the phase is not
// left active.
TEST(EnemyAttackPhaseTest, EmptyListCompletesAtOnce) {
    HandWiredBattle b;
    b.StartWithSquad({}, {MakeStage(false)});
    EXPECT_TRUE(b.enemyPhase->StartAttack({}).IsDone());
    EXPECT_FALSE(b.enemyPhase->IsActive());
}
