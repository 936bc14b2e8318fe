// The speed button and the pause of the leave dialog, in the real battle scene.
#include "engine/Button.h"
#include "engine/Preferences.h"
#include "engine/Text.h"
#include "engine/testing/Harness.h"
#include "game/BattleSpeedStorage.h"
#include "support/BattleFixture.h"
#include "ui/battle/UILeaveDialog.h"

namespace {

const char* ARCHERS = "{\"list\":[{\"UnitType\":2,\"Count\":12,\"Upgrade\":0}]}";

class BattleSpeedTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        SetSquad(ARCHERS);
        SetLevel(1);
    }
    void Tap(const char* name) {
        engine::GameObject* object = World().Find(name);
        ASSERT_NE(object, nullptr) << name;
        harness->TapOn(*object);
        harness->Step(1);
    }
    float Scale() { return World().clock.timeScale; }
    std::string SpeedLabel() {
        return World().Find("SpeedButton")->GetComponentInChildren<engine::Text>()->text;
    }
};

TEST_F(BattleSpeedTest, TheChosenSpeedScalesGameTimeAndIsKeptForLaterBattles) {
    StartBattle();
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_EQ(SpeedLabel(), "1\xC3\x97");

    Tap("SpeedButton");
    EXPECT_FLOAT_EQ(Scale(), 2.0f);
    EXPECT_EQ(SpeedLabel(), "2\xC3\x97");
    EXPECT_EQ(engine::Preferences::GetInt(BattleSpeedStorage::KEY_BATTLE_SPEED), BattleSpeedStorage::FAST);
    double before = World().clock.time;
    harness->Step(60);
    EXPECT_NEAR(World().clock.time - before, 2.0, 1e-3) << "one real second is two game seconds";

    // A later battle starts at the saved speed; a fresh preferences file at normal speed.
    engine::Preferences::Reset();
    StartBattle();
    EXPECT_FLOAT_EQ(Scale(), 2.0f);
    EXPECT_EQ(SpeedLabel(), "2\xC3\x97");
    Tap("SpeedButton");
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(BattleSpeedTest, AStrangeSavedSpeedReadsNormal) {
    for (int saved : {0, 3, -2}) {
        engine::Preferences::SetInt(BattleSpeedStorage::KEY_BATTLE_SPEED, saved);
        EXPECT_EQ(BattleSpeedStorage::Load(), BattleSpeedStorage::NORMAL) << saved;
    }
}

TEST_F(BattleSpeedTest, TheLeaveDialogHoldsGameTimeAndContinueResumesAtTheChosenSpeed) {
    StartBattle();
    Tap("SpeedButton");
    // A turn under way: it must not go on behind the dialog.
    TapCell(PlayerCell(1, 0));
    harness->Step(2);
    ASSERT_TRUE(stage->IsTurnInProgress());

    Tap("LeaveButton");
    auto* dialog = World().FindObjectOfType<UILeaveDialog>();
    ASSERT_TRUE(dialog->IsActive());
    EXPECT_FLOAT_EQ(Scale(), 0.0f);
    const double frozen = World().clock.time;
    // The dialog's own showing keeps its timings on real time: both buttons are up after 0.85 s.
    harness->Step(30);
    EXPECT_LT(dialog->_continueButton->transform().LocalScale().x, 0.5f);
    harness->Step(30);
    EXPECT_NEAR(dialog->_leaveButton->transform().LocalScale().x, 1.0f, 1e-3);
    EXPECT_NEAR(dialog->_continueButton->transform().LocalScale().x, 1.0f, 1e-3);
    harness->Step(240);
    EXPECT_EQ(World().clock.time, frozen);
    EXPECT_TRUE(stage->IsTurnInProgress()) << "the turn waits behind the dialog";

    harness->TapOn(dialog->_continueButton->gameObject());
    harness->Step(1);
    EXPECT_FALSE(dialog->IsActive());
    EXPECT_FLOAT_EQ(Scale(), 2.0f);
    EXPECT_TRUE(WaitForTurnEnd());
}

TEST_F(BattleSpeedTest, TheResultAndTheMapRunAtNormalSpeed) {
    StartBattle();
    Tap("SpeedButton");
    // Leaving through the dialog: the map runs at normal speed.
    Tap("LeaveButton");
    auto* dialog = World().FindObjectOfType<UILeaveDialog>();
    harness->Step(60);
    harness->TapOn(dialog->_leaveButton->gameObject());
    harness->Step(3);
    EXPECT_EQ(World().ActiveSceneName(), "Map");
    EXPECT_FLOAT_EQ(Scale(), 1.0f);

    // Game over: the result panel keeps its timings and the button goes away.
    harness->LoadScene("Battle");
    harness->Step(1);
    stage = World().FindObjectOfType<StageController>();
    manager = World().FindObjectOfType<GameManager>();
    EXPECT_FLOAT_EQ(Scale(), 2.0f);
    engine::GameObject* button = World().Find("SpeedButton");
    ASSERT_NE(button, nullptr);
    GameManager::OnGameOver.Raise(true);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_FALSE(button->ActiveSelf());
}

}  // namespace
