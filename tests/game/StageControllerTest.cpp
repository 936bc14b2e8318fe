/*
 * Plays turns on a hand-wired battle and checks their order and outcome. A tap starts a turn, time
 * is run until the turn's task ends, and the tests then read the announced combos, the enemy
 * strikes, the soldiers left and the reported result. Together they pin the sequence: player
 * attack, refill from the reserve, victory check, defeat check, enemy strikes, then defeat again.
 * The click, combo and strike records are static, so they are shared by the battles of this
 * program.
 */
#include <gtest/gtest.h>

#include "engine/testing/Harness.h"
#include "support/HandWiredBattle.h"

using fixture::MakeStage;
using hand_wired::Attacker;
using hand_wired::HandWiredBattle;
using hand_wired::Passive;
using hand_wired::ScriptedAttacker;

namespace {

// Counts the attacks the player phase announces.
struct ComboLog {
    std::vector<std::pair<int, int>> calls;
    ComboLog() {
        // The second argument is the key the destructor removes the handler by. The event is
        // static and outlives this log, so a handler left on it would write into a dead object in
        // a later test.
        PlayerAttackPhase::OnComboDamage.Add([this](int n, int p) { calls.emplace_back(n, p); }, this);
    }
    ~ComboLog() { PlayerAttackPhase::OnComboDamage.Remove(static_cast<const void*>(this)); }
};

// Keeps each reported result in order, true for a win and false for a loss. Comparing the whole
// list also catches a result reported twice, which a single flag would hide. The handler holds
// this object's address, so it must stay alive, and in place, while the stage can still report.
struct Outcomes {
    std::vector<bool> results;
    explicit Outcomes(StageController& stage) {
        stage.OnStageCompleted.Add([this](bool v) { results.push_back(v); });
    }
};

// The marker stands over the cell's unit point, bobbing at most 0.3 below it.
::testing::AssertionResult MarksCell(const engine::GameObject& marker, FieldCell* cell) {
    const glm::vec3 m = marker.transform().Position();
    const glm::vec3 p = cell->UnitPoint().Position();
    // The test does not know how far the bob has got, so its whole range passes: for a unit point
    // at height 1.0, heights from 0.6999 to 1.0001 are accepted. Sideways there is no such
    // allowance.
    if (std::abs(m.x - p.x) < 1e-4f && std::abs(m.z - p.z) < 1e-4f && m.y <= p.y + 1e-4f &&
        m.y >= p.y - 0.3f - 1e-4f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "marker at " << m.x << "," << m.y << "," << m.z;
}

}  // namespace

TEST(StageControllerTest, TapDuringATurnIsDroppedAndTheNextTurnTakesTaps) {
    HandWiredBattle b;
    ComboLog combo;
    // The rock's 100000 outlasts the attacks, so the stage cannot be won and the turn ends
    // normally. Forty warriors fill the nine cells and leave 31 in reserve.
    b.StartWithSquad(b.Repeat(::UnitType::Warrior, 40), {MakeStage(false, {Passive("Rock", 100000)})});
    Outcomes outcomes(*b.stage);

    b.Tap(b.Player(0, 0));
    ASSERT_TRUE(b.stage->IsTurnInProgress());
    // Lets the turn get under way, so the next taps arrive in the middle of it and not in the
    // frame that started it.
    b.Seconds(0.1);
    b.Tap(b.Player(1, 1));
    b.Tap(b.Player(2, 2));
    ASSERT_GE(b.RunToEnd(b.stage->CurrentTurn()), 0.0);
    EXPECT_FALSE(b.stage->IsTurnInProgress());
    ASSERT_EQ(combo.calls.size(), 1u) << "taps during the turn are dropped, not queued";
    // The first number is the size of the attacking group: all nine cells hold warriors, so one
    // tap sends the whole field.
    EXPECT_EQ(combo.calls[0], std::make_pair(9, 160));
    EXPECT_EQ(b.SoldiersOnField(), 9) << "the spent group was replaced from the reserve";
    // Nine were placed at the start and nine more replaced the spent group: 40 - 9 - 9 leaves 22.
    EXPECT_EQ(b.unitManager->Squad().size(), 40u - 9u - 9u);

    EXPECT_TRUE(b.PlayTurn(b.Player(1, 1)));
    // Exactly one more call than before; a tap queued from the first turn would have added its
    // own.
    EXPECT_EQ(combo.calls.size(), 2u);
    EXPECT_TRUE(outcomes.results.empty());
}

TEST(StageControllerTest, ClearingTheFieldWinsAndHoldsOffTapsUntilContinue) {
    HandWiredBattle b;
    ComboLog combo;
    // Twenty warriors leave 11 in reserve, enough to fill all nine cells again after the attack.
    // The second stage is there for Continue to move to.
    b.StartWithSquad(b.Repeat(::UnitType::Warrior, 20),
                     {MakeStage(false, {Passive("Crate", 1)}), MakeStage(false)});
    Outcomes outcomes(*b.stage);

    ASSERT_TRUE(b.PlayTurn(b.Player(0, 0)));
    ASSERT_EQ(outcomes.results, std::vector<bool>{true});
    EXPECT_TRUE(b.stage->IsStageCompleted());
    EXPECT_TRUE(b.stage->IsTurnInProgress()) << "the turn flag stays up with the stage over";
    EXPECT_EQ(b.SoldiersOnField(), 9) << "victory is reported after the refill";

    // The cell was refilled, so a soldier stands here and only the finished stage can be the
    // reason that nothing happens.
    b.Tap(b.Player(0, 0));
    EXPECT_EQ(combo.calls.size(), 1u) << "no tap reaches a finished stage";

    b.stage->Continue();
    EXPECT_FALSE(b.stage->IsStageCompleted());
    EXPECT_FALSE(b.stage->IsTurnInProgress());
    EXPECT_EQ(b.enemyField->ActiveFieldIndex(), 1);
}

TEST(StageControllerTest, VictoryIsJudgedBeforeDefeat) {
    HandWiredBattle b;
    // The only warrior breaks the crate and is spent by the attack, with no reserve behind him.
    // Both end conditions hold at once, so the single result shows which is checked first.
    b.StartWithSquad({b.squad.Entry(::UnitType::Warrior)}, {MakeStage(false, {Passive("Crate", 1)})});
    Outcomes outcomes(*b.stage);
    FieldCell* soldier = b.FirstSoldierCell(::UnitType::Warrior);
    ASSERT_NE(soldier, nullptr);

    ASSERT_TRUE(b.PlayTurn(soldier));
    EXPECT_EQ(b.SoldiersOnField(), 0);
    EXPECT_EQ(outcomes.results, std::vector<bool>{true}) << "an empty squad and an empty enemy field: a win";
}

TEST(StageControllerTest, SquadSpentInThePlayerPhaseLosesBeforeTheEnemiesStrike) {
    HandWiredBattle b;
    b.StartWithSquad({b.squad.Entry(::UnitType::Warrior)},
                     {MakeStage(false, {Passive("Rock", 100000), Attacker("Archer", 5)})});
    Outcomes outcomes(*b.stage);

    ASSERT_TRUE(b.PlayTurn(b.FirstSoldierCell(::UnitType::Warrior)));
    EXPECT_EQ(outcomes.results, std::vector<bool>{false});
    // The archer would have struck had the enemy phase been reached; the empty list shows that the
    // defeat ended the turn before it.
    EXPECT_TRUE(ScriptedAttacker::strikes.empty());
}

TEST(StageControllerTest, LastSoldierKilledByTheEnemiesWithAnEmptyReserveLoses) {
    HandWiredBattle b;
    // Tapping the warrior spends him alone, since the archer is of another kind. One soldier
    // therefore survives the first defeat check and is left for the cannon.
    b.StartWithSquad(b.squad.Entries({::UnitType::Warrior, ::UnitType::Archer}),
                     {MakeStage(false, {Passive("Rock", 100000), Attacker("Cannon", 1000)})});
    Outcomes outcomes(*b.stage);

    ASSERT_TRUE(b.PlayTurn(b.FirstSoldierCell(::UnitType::Warrior)));
    EXPECT_EQ(ScriptedAttacker::strikes, std::vector<std::string>{"Cannon"});
    EXPECT_EQ(b.SoldiersOnField(), 0);
    EXPECT_EQ(outcomes.results, std::vector<bool>{false});
    EXPECT_TRUE(b.stage->IsStageCompleted());
}

TEST(StageControllerTest, TapOnAnEmptyCellStillLetsTheEnemiesStrike) {
    HandWiredBattle b;
    ComboLog combo;
    b.StartWithSquad(b.squad.Entries({::UnitType::Warrior, ::UnitType::Archer}),
                     {MakeStage(false, {Passive("Rock", 100000), Attacker("Ballista", 1)})});
    Outcomes outcomes(*b.stage);
    FieldCell* empty = b.FirstEmptyCell();
    ASSERT_NE(empty, nullptr);

    ASSERT_TRUE(b.PlayTurn(empty));
    ASSERT_EQ(combo.calls.size(), 1u);
    // With no attackers the phase still announces itself, with zero for both numbers, and the turn
    // goes on to the enemies.
    EXPECT_EQ(combo.calls[0], std::make_pair(0, 0));
    EXPECT_EQ(ScriptedAttacker::strikes, std::vector<std::string>{"Ballista"});
    EXPECT_EQ(b.SoldiersOnField(), 2) << "nobody attacked, so nobody was spent";
    EXPECT_FALSE(b.stage->IsTurnInProgress());
    EXPECT_TRUE(outcomes.results.empty());
}

TEST(StageControllerTest, TapsOnAnythingButAFieldCellAreIgnored) {
    HandWiredBattle b;
    ComboLog combo;
    b.StartWithSquad(b.Repeat(::UnitType::Warrior, 9), {MakeStage(false, {Passive("Rock", 100000)})});
    // A live object that is no field cell, followed by no object at all. Both are raised on the
    // click event directly, and neither may start a turn.
    engine::GameObject* rock = b.world.CreateObject("Rock");
    ObjectClicker::OnClick.Raise(rock);
    ObjectClicker::OnClick.Raise(nullptr);
    EXPECT_FALSE(b.stage->IsTurnInProgress());
    EXPECT_TRUE(combo.calls.empty());
}

TEST(StageControllerTest, TutorialStagePlaysTheAuthoredSquadInOrderAndGuidesTheTaps) {
    HandWiredBattle b;
    ComboLog combo;
    Stage first = MakeStage(false, {Passive("Rock", 100000)});
    first.CustomSquad =
        b.squad.Entries({::UnitType::Archer, ::UnitType::Warrior, ::UnitType::Warrior, ::UnitType::Knight,
                         ::UnitType::Mage, ::UnitType::Archer, ::UnitType::Mage, ::UnitType::Knight,
                         ::UnitType::Warrior, ::UnitType::Archer, ::UnitType::Archer});
    // The number after the cells picks the one the marker stands on, counted from zero: 1 picks
    // {2, 0} in the first step, 0 picks {0, 0} in the second.
    first.TutorialIterations = {TutorialIteration{{{1, 0}, {2, 0}}, 1, ""},
                                TutorialIteration{{{0, 0}}, 0, ""}};
    // Init is called directly so that the squad comes from the stage's own CustomSquad. Its first
    // nine entries fill the field and the last two stay in reserve.
    b.stage->Init(b.fieldSize, {first, MakeStage(false)});
    b.Frame();

    EXPECT_EQ(b.unitManager->Squad().size(), 2u);
    EXPECT_TRUE(b.marker->ActiveSelf());
    EXPECT_TRUE(MarksCell(*b.marker, b.Player(2, 0)));

    b.Tap(b.Player(0, 0));
    EXPECT_FALSE(b.stage->IsTurnInProgress()) << "a tap off the guided cells is refused";
    EXPECT_TRUE(combo.calls.empty());
    EXPECT_TRUE(b.marker->ActiveSelf());

    // The marker stands on (2, 0), yet (1, 0) is accepted: every cell of the step counts, not just
    // the marked one.
    b.Tap(b.Player(1, 0));
    EXPECT_TRUE(b.stage->IsTurnInProgress());
    EXPECT_FALSE(b.marker->ActiveSelf()) << "the step closes when its cell is tapped";
    ASSERT_GE(b.RunToEnd(b.stage->CurrentTurn()), 0.0);
    EXPECT_TRUE(b.marker->ActiveSelf()) << "the next step opens after the turn";
    EXPECT_TRUE(MarksCell(*b.marker, b.Player(0, 0)));

    ASSERT_TRUE(b.PlayTurn(b.Player(0, 0)));
    EXPECT_TRUE(b.tutorial->IsTutorialCompleted());
    EXPECT_FALSE(b.marker->ActiveSelf());
    ASSERT_TRUE(b.PlayTurn(b.Player(2, 2))) << "after the last step any tap is taken";
    // Two guided taps and one free one; the refused tap added nothing.
    EXPECT_EQ(combo.calls.size(), 3u);
}

TEST(StageControllerTest, BattleTornDownMidTurnEndsTheTurnQuietly) {
    HandWiredBattle b;
    b.StartWithSquad(b.Repeat(::UnitType::Warrior, 20), {MakeStage(false, {Passive("Rock", 100000)})});
    engine::testing::LogCapture log;
    b.Tap(b.Player(0, 0));
    b.Seconds(0.3);
    ASSERT_TRUE(b.stage->IsTurnInProgress());
    // Leaving the battle: every object of the scene goes at once.
    for (engine::GameObject* go : b.world.RootObjects()) b.world.Destroy(go);
    // Gives the interrupted turn time to resume after its objects are gone; a failure there would
    // be logged as unobserved.
    b.Seconds(2.0);
    EXPECT_EQ(log.Count("Unobserved task failure"), 0);
    // The click event is static and outlasts the scene, so a handler left on it would be called
    // for objects that no longer exist.
    EXPECT_TRUE(ObjectClicker::OnClick.Empty());
}
