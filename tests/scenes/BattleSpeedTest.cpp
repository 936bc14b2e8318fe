// The speed button, the hurry of a held finger and the leave dialog, in the real battle scene.
#include "battle/BattleBot.h"
#include "battle/TutorialController.h"
#include "engine/Button.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Text.h"
#include "engine/testing/Harness.h"
#include "game/BattleSpeedStorage.h"
#include "support/BattleFixture.h"
#include "ui/battle/UILeaveDialog.h"
#include "units/Unit.h"

namespace {

// Checks what sets the world clock's timeScale during a battle: the saved speed, a finger held in
// the enemies' turn, the fastest speed and the end of the battle. SetUp stores a default squad and
// level, which a test may replace before StartBattle. Tap presses named buttons and Scale reads
// the result, while PlayOut runs a whole bot battle and sums it up in one string, so that runs at
// different speeds can be compared. The speed lives in the preferences through BattleSpeedStorage
// and so carries over from one battle to the next.
const char* ARCHERS = "{\"list\":[{\"UnitType\":2,\"Count\":12,\"Upgrade\":0}]}";
// Nineteen soldiers of three types, so the total health in PlayOut's summary says more about a
// battle than a head count of one type would.
const char* ARCHERS_AND_WARRIORS =
    "{\"list\":[{\"UnitType\":1,\"Count\":8,\"Upgrade\":1},{\"UnitType\":2,\"Count\":8,\"Upgrade\":1},"
    "{\"UnitType\":4,\"Count\":3,\"Upgrade\":0}]}";

class BattleSpeedTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        SetSquad(ARCHERS);
        SetLevel(1);
    }
    // A missing object fails the test but returns only from this helper; the caller runs on. The
    // single step lets the game handle the tap before the caller checks anything.
    void Tap(const char* name) {
        engine::GameObject* object = World().Find(name);
        ASSERT_NE(object, nullptr) << name;
        harness->TapOn(*object);
        harness->Step(1);
    }
    float Scale() { return World().clock.timeScale; }

    // One whole battle of the bot from the same seed and squad, at a speed, with or
    // without a finger held through every enemies' turn; how it ended.
    std::string PlayOut(int speed, bool hurry) {
        // Everything saved that the outcome depends on is set anew: money, squad, level and speed.
        // Without this, the reward of one run would change the money of the next.
        engine::Preferences::Reset();
        engine::Preferences::SetInt("Money", 150);
        SetSquad(ARCHERS_AND_WARRIORS);
        SetLevel(4);
        BattleSpeedStorage::Save(speed);
        // Seeded right before the battle starts, so random draws made earlier cannot shift the
        // sequence.
        engine::Random::Seed(77);
        StartBattle();
        bool over = false, victory = false;
        auto id = GameManager::OnGameOver.Add([&](bool v) {
            over = true;
            victory = v;
        });
        int taps = 0;
        bool held = false;
        const glm::vec2 corner(10.0f, 500.0f);
        for (int frame = 0; frame < 20000 && !over; ++frame) {
            // Acts only when the finger and the turn disagree, which gives one press as the
            // enemies' turn begins and one release as it ends. Without hurry the finger is never
            // used.
            if (hurry && stage->IsEnemyTurn() != held) {
                held = !held;
                held ? harness->PressAt(corner) : harness->ReleaseAt(corner);
            }
            BattleBot bot(*stage, *playerField, World().FindObjectOfType<TutorialController>());
            // held was brought up to date just above, so the finger is released before the bot
            // taps in the same frame.
            if (!held && bot.CanTap())
                if (FieldCell* cell = bot.ChooseCell()) {
                    TapCell(cell);
                    ++taps;
                }
            // A step is the same real time at every speed but covers more game time at a higher
            // one, so equal results show that the outcome does not hang on the step size.
            harness->Step(1);
        }
        // The handler refers to local variables and must be off the static event before this
        // method returns.
        GameManager::OnGameOver.Remove(id);
        int soldiers = 0, health = 0;
        // Counts only soldiers standing on the field; the reserve is not part of the summary.
        for (const auto& column : playerField->FieldCells())
            for (FieldCell* c : column)
                if (!c->IsEmpty()) {
                    ++soldiers;
                    health += c->Unit()->Health();
                }
        // A run that hits the frame limit reads "unfinished", whatever the other numbers are.
        // Comparing one string shows every difference in a single failure message.
        return std::string(over ? (victory ? "victory" : "defeat") : "unfinished") + " stage " +
               std::to_string(battle->CurrentStage()) + " taps " + std::to_string(taps) + " soldiers " +
               std::to_string(soldiers) + " health " + std::to_string(health) + " money " +
               std::to_string(engine::Preferences::GetInt("Money", -1));
    }
    std::string SpeedLabel() {
        return World().Find("SpeedButton")->GetComponentInChildren<engine::Text>()->text;
    }
};

TEST_F(BattleSpeedTest, TheChosenSpeedScalesGameTimeAndIsKeptForLaterBattles) {
    StartBattle();
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    // The sign after the digit is written as bytes, so the comparison does not depend on the
    // encoding of the source file.
    EXPECT_EQ(SpeedLabel(), "1\xC3\x97");

    Tap("SpeedButton");
    EXPECT_FLOAT_EQ(Scale(), 2.0f);
    EXPECT_EQ(SpeedLabel(), "2\xC3\x97");
    EXPECT_EQ(engine::Preferences::GetInt(BattleSpeedStorage::KEY_BATTLE_SPEED), BattleSpeedStorage::FAST);
    double before = World().clock.time;
    harness->Step(60);
    EXPECT_NEAR(World().clock.time - before, 2.0, 1e-3) << "one real second is two game seconds";

    // A later battle starts at the saved speed; then the third speed, and round to the first.
    engine::Preferences::Reset();
    StartBattle();
    EXPECT_FLOAT_EQ(Scale(), 2.0f);
    EXPECT_EQ(SpeedLabel(), "2\xC3\x97");
    Tap("SpeedButton");
    EXPECT_FLOAT_EQ(Scale(), 3.0f);
    EXPECT_EQ(SpeedLabel(), "3\xC3\x97");
    EXPECT_EQ(engine::Preferences::GetInt(BattleSpeedStorage::KEY_BATTLE_SPEED), BattleSpeedStorage::FASTEST);
    Tap("SpeedButton");
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(BattleSpeedTest, AStrangeSavedSpeedReadsNormal) {
    // 0 and 4 lie just outside the valid speeds 1 to 3. A strange value is not moved to the
    // nearest speed: 4 reads as normal, not as fastest.
    for (int saved : {0, 4, -2}) {
        engine::Preferences::SetInt(BattleSpeedStorage::KEY_BATTLE_SPEED, saved);
        EXPECT_EQ(BattleSpeedStorage::Load(), BattleSpeedStorage::NORMAL) << saved;
    }
}

TEST_F(BattleSpeedTest, TheBattleRunsOnBehindTheLeaveDialogAndItsEndClosesIt) {
    SetLevel(4);
    StartBattle();
    engine::GameObject* leave = World().Find("LeaveButton");
    ASSERT_NE(leave, nullptr);
    Tap("SpeedButton");
    TapCell(PlayerCell(1, 0));
    harness->Step(2);
    // The turn has to be running before the dialog opens, or waiting for its end below would prove
    // nothing.
    ASSERT_TRUE(stage->IsTurnInProgress());

    Tap("LeaveButton");
    auto* dialog = World().FindObjectOfType<UILeaveDialog>();
    ASSERT_TRUE(dialog->IsActive());
    EXPECT_FLOAT_EQ(Scale(), 2.0f) << "the dialog asks; it does not pause";
    const double before = World().clock.time;
    harness->Step(60);
    EXPECT_NEAR(World().clock.time - before, 2.0, 1e-3);
    // Both buttons must stand at full size after that second, with the game running at double
    // speed.
    EXPECT_NEAR(dialog->_leaveButton->transform().LocalScale().x, 1.0f, 1e-3);
    EXPECT_NEAR(dialog->_continueButton->transform().LocalScale().x, 1.0f, 1e-3);
    EXPECT_TRUE(WaitForTurnEnd()) << "the turn plays out behind the dialog";

    // The battle ends while the dialog is open: the dialog closes and leaving is gone.
    ASSERT_TRUE(leave->ActiveSelf());
    // Raises the event directly instead of playing to the end, so this checks how the dialog and
    // the button answer it.
    GameManager::OnGameOver.Raise(true);
    harness->Step(1);
    EXPECT_FALSE(dialog->IsActive());
    EXPECT_FALSE(leave->ActiveSelf());
}

TEST_F(BattleSpeedTest, AFingerHeldThroughTheEnemiesTurnHurriesItOnlyThen) {
    // Nine veterans outlive a tap and shoot back; the tapped group leaves, the reserve refills.
    const std::string row = "[\"Veteran\", \"Veteran\", \"Veteran\"]";
    // One stage without a wall and with all nine cells filled, so a single attack cannot clear it
    // and the enemies get their turn.
    UseLevels({"{\"FieldSize\": [3, 3], \"Stages\": [{\"HasWall\": false, \"Formation\": [" + row + ", " +
               row + ", " + row + "]}]}"});
    SetLevel(0);
    StartBattle();
    const glm::vec2 corner(10.0f, 500.0f);  // bare ground beside the field
    FieldCell* archer = nullptr;
    // Takes the first occupied cell of row 0, so the test does not rely on a certain column being
    // filled.
    for (int x = 0; x < 3 && !archer; ++x)
        if (!PlayerCell(x, 0)->IsEmpty()) archer = PlayerCell(x, 0);
    ASSERT_NE(archer, nullptr);
    // Held from the tap on: the squad's own attack plays at the chosen speed.
    TapCell(archer);
    ASSERT_TRUE(stage->IsTurnInProgress());
    // Pressed only after the tap has started the turn, and away from the field so that it picks no
    // soldier.
    harness->PressAt(corner);
    harness->Step(2);
    ASSERT_FALSE(stage->IsEnemyTurn());
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    // Also stops when the whole turn ends without an enemies' part; the next check then fails at
    // once instead of after 1200 frames.
    ASSERT_TRUE(harness->StepUntil([&] { return stage->IsEnemyTurn() || !stage->IsTurnInProgress(); }, 1200));
    ASSERT_TRUE(stage->IsEnemyTurn());
    // The turn changes within a step, so one more frame is given for the time scale to follow.
    harness->Step(1);
    EXPECT_FLOAT_EQ(Scale(), float(BattleSpeedStorage::HURRY)) << "the enemies' turn hurried";
    harness->ReleaseAt(corner);
    harness->Step(1);
    EXPECT_FLOAT_EQ(Scale(), 1.0f) << "let go: the chosen speed again";
    // Pressed in the middle of the enemies' turn: the hurry must not need a finger that was
    // already down when the turn began.
    harness->PressAt(corner);
    harness->Step(1);
    EXPECT_FLOAT_EQ(Scale(), float(BattleSpeedStorage::HURRY));
    // The finger stays down past the end of the enemies' turn, which is the case the next check is
    // about.
    ASSERT_TRUE(harness->StepUntil([&] { return !stage->IsEnemyTurn(); }, 1200));
    harness->Step(1);
    EXPECT_FLOAT_EQ(Scale(), 1.0f) << "the turn over, the hold hurries nothing";
    harness->ReleaseAt(corner);
}

// At the fastest speed the enemies' turn is hurried without a finger; the squad's own
// attack keeps the chosen speed.
TEST_F(BattleSpeedTest, AtTheFastestSpeedTheEnemiesTurnIsAlwaysHurried) {
    const std::string row = "[\"Veteran\", \"Veteran\", \"Veteran\"]";
    UseLevels({"{\"FieldSize\": [3, 3], \"Stages\": [{\"HasWall\": false, \"Formation\": [" + row + ", " +
               row + ", " + row + "]}]}"});
    SetLevel(0);
    // Saved before StartBattle because a battle takes its starting speed from the storage.
    BattleSpeedStorage::Save(BattleSpeedStorage::FASTEST);
    StartBattle();
    FieldCell* soldier = nullptr;
    for (int x = 0; x < 3 && !soldier; ++x)
        if (!PlayerCell(x, 0)->IsEmpty()) soldier = PlayerCell(x, 0);
    ASSERT_NE(soldier, nullptr);
    TapCell(soldier);
    harness->Step(2);
    ASSERT_TRUE(stage->IsTurnInProgress());
    ASSERT_FALSE(stage->IsEnemyTurn());
    EXPECT_FLOAT_EQ(Scale(), float(BattleSpeedStorage::FASTEST));
    ASSERT_TRUE(harness->StepUntil([&] { return stage->IsEnemyTurn() || !stage->IsTurnInProgress(); }, 1200));
    ASSERT_TRUE(stage->IsEnemyTurn());
    harness->Step(1);
    // HURRY is the time scale itself and not a factor on the chosen speed: the test above expects
    // the same value at normal speed.
    EXPECT_FLOAT_EQ(Scale(), float(BattleSpeedStorage::HURRY));
    ASSERT_TRUE(harness->StepUntil([&] { return !stage->IsEnemyTurn(); }, 1200));
    harness->Step(1);
    EXPECT_FLOAT_EQ(Scale(), float(BattleSpeedStorage::FASTEST)) << "the squad's turn at the chosen speed";
    // The label still shows the chosen speed after the hurried part.
    EXPECT_EQ(SpeedLabel(), "3\xC3\x97");
}

TEST_F(BattleSpeedTest, TheSameSeedEndsTheSameWayAtEverySpeedAndHurried) {
    // This run is the reference for the four others. The fastest speed has no run with a finger,
    // since it hurries the enemies' turn by itself.
    const std::string normal = PlayOut(BattleSpeedStorage::NORMAL, false);
    // Needed because runs that all hit the frame limit could still produce equal strings.
    EXPECT_EQ(normal.find("unfinished"), std::string::npos) << normal;
    EXPECT_EQ(PlayOut(BattleSpeedStorage::FAST, false), normal);
    EXPECT_EQ(PlayOut(BattleSpeedStorage::FASTEST, false), normal);
    EXPECT_EQ(PlayOut(BattleSpeedStorage::NORMAL, true), normal);
    EXPECT_EQ(PlayOut(BattleSpeedStorage::FAST, true), normal);
}

TEST_F(BattleSpeedTest, TheResultAndTheMapRunAtNormalSpeed) {
    StartBattle();
    Tap("SpeedButton");
    // Leaving through the dialog: the map runs at normal speed.
    Tap("LeaveButton");
    auto* dialog = World().FindObjectOfType<UILeaveDialog>();
    // Gives the dialog a second to open fully before its button is tapped.
    harness->Step(60);
    harness->TapOn(dialog->_leaveButton->gameObject());
    harness->Step(3);
    EXPECT_EQ(World().ActiveSceneName(), "Map");
    EXPECT_FLOAT_EQ(Scale(), 1.0f);

    // Game over: the result panel keeps its timings and the button goes away.
    harness->LoadScene("Battle");
    harness->Step(1);
    // The scene was loaded directly and not through StartBattle, so the fixture's pointers still
    // refer to the battle that was left. Only these two are renewed, so battle and the field
    // pointers must not be used from here on.
    stage = World().FindObjectOfType<StageController>();
    manager = World().FindObjectOfType<GameManager>();
    // The double speed chosen before leaving was saved, and the map's normal speed did not
    // overwrite it.
    EXPECT_FLOAT_EQ(Scale(), 2.0f);
    engine::GameObject* button = World().Find("SpeedButton");
    ASSERT_NE(button, nullptr);
    GameManager::OnGameOver.Raise(true);
    // Checked without a step in between: the speed must drop and the button must go while the
    // event is being raised.
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_FALSE(button->ActiveSelf());
}

}  // namespace
