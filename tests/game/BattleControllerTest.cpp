/*
 * Checks how a battle moves through its stages. Init places the camera on the first stage; a win
 * with stages left advances the index and the enemy field at once and slides the camera after
 * them, while the last win, or a loss, raises the battle's completion event. The first three tests
 * call OnStageCompleted directly, and the last one raises the stage controller's event instead.
 * The starting squad is set before Init in each test.
 */
#include <gtest/gtest.h>

#include "support/HandWiredBattle.h"

using fixture::MakeStage;
using hand_wired::HandWiredBattle;
using hand_wired::Passive;

namespace {

LevelSettings MakeLevel(glm::ivec2 size, int stages) {
    LevelSettings level;
    level.FieldSize = size;
    for (int i = 0; i < stages; ++i) level.Stages().push_back(MakeStage(false, {Passive("Rock", 100000)}));
    return level;
}

struct BattleResults {
    std::vector<bool> results;
    explicit BattleResults(BattleController& c) {
        // The listener captures this, so the object must stay where it was built for as long as
        // the battle can still complete.
        c.OnBattleCompleted.Add([this](bool v) { results.push_back(v); });
    }
};

}  // namespace

TEST(BattleControllerTest, CameraFollowsTheStagesByFieldHeightPlusTwo) {
    HandWiredBattle b({3, 4});
    b.startedSquad.Squads = {{::UnitType::Warrior, 20, 0}};
    LevelSettings level = MakeLevel({3, 4}, 3);
    BattleResults results(*b.battle);
    b.battle->Init(level);

    // h = 4, pitch 60, height 10: d = 10 tan 30 = 5.7735; stage 0 aims at (h + 2) / 2 = 3.
    EXPECT_NEAR(b.camera->transform().Position().z, 3.0f - 5.7735f, 1e-3f);
    // The camera is centred on three columns: (3 - 1) / 2 = 1.
    EXPECT_FLOAT_EQ(b.camera->transform().Position().x, 1.0f);
    EXPECT_FLOAT_EQ(b.camera->transform().Position().y, 10.0f);
    // The size grows by 1.1 for each row above three: 5 + 1.1 x (4 - 3) = 6.1.
    EXPECT_NEAR(b.camera->orthographicSize, 5.0f + 1.1f, 1e-5f);
    EXPECT_EQ(b.battle->CurrentStage(), 0);

    b.battle->OnStageCompleted(true);
    EXPECT_EQ(b.battle->CurrentStage(), 1);
    EXPECT_EQ(b.enemyField->ActiveFieldIndex(), 1);
    EXPECT_NEAR(b.camera->transform().Position().z, 3.0f - 5.7735f, 1e-3f) << "the move is a tween";
    // Stages lie h + 2 = 6 apart, so the aim goes 3, 9, 15. Half a second lands in the middle of
    // the move, and the further 0.55 s carries it past its end.
    b.Seconds(0.5);
    const float halfway = b.camera->transform().Position().z;
    EXPECT_GT(halfway, 3.0f - 5.7735f);
    EXPECT_LT(halfway, 9.0f - 5.7735f);
    b.Seconds(0.55);
    EXPECT_NEAR(b.camera->transform().Position().z, 9.0f - 5.7735f, 1e-3f);

    b.battle->OnStageCompleted(true);
    b.Seconds(1.05);
    EXPECT_NEAR(b.camera->transform().Position().z, 15.0f - 5.7735f, 1e-3f);
    EXPECT_TRUE(results.results.empty());

    b.battle->OnStageCompleted(true);
    EXPECT_EQ(results.results, std::vector<bool>{true});
    // There is no fourth stage, so the index stays on the last one.
    EXPECT_EQ(b.battle->CurrentStage(), 2);
    EXPECT_NEAR(b.camera->orthographicSize, 6.1f, 1e-5f) << "sized once per battle";
}

TEST(BattleControllerTest, OneStageVictoryEndsTheBattleWithoutMovingTheCamera) {
    HandWiredBattle b;
    b.startedSquad.Squads = {{::UnitType::Warrior, 20, 0}};
    LevelSettings level = MakeLevel({3, 3}, 1);
    BattleResults results(*b.battle);
    b.battle->Init(level);
    const glm::vec3 placed = b.camera->transform().Position();
    EXPECT_FLOAT_EQ(b.camera->orthographicSize, 5.0f) << "a 3-row field keeps the authored size";

    b.battle->OnStageCompleted(true);
    // Waits longer than a camera move takes, so that an unwanted tween would show in the position.
    b.Seconds(1.1);
    EXPECT_EQ(results.results, std::vector<bool>{true});
    EXPECT_EQ(b.camera->transform().Position(), placed);
}

TEST(BattleControllerTest, LostStageEndsTheBattleAtOnce) {
    HandWiredBattle b({3, 5});
    b.startedSquad.Squads = {{::UnitType::Warrior, 20, 0}};
    LevelSettings level = MakeLevel({3, 5}, 3);
    BattleResults results(*b.battle);
    b.battle->Init(level);
    // Five rows are two above three: 5 + 1.1 x 2 = 7.2.
    EXPECT_NEAR(b.camera->orthographicSize, 7.2f, 1e-5f);

    b.battle->OnStageCompleted(false);
    EXPECT_EQ(results.results, std::vector<bool>{false});
    EXPECT_EQ(b.battle->CurrentStage(), 0);
    EXPECT_EQ(b.enemyField->ActiveFieldIndex(), 0);
}

TEST(BattleControllerTest, StageControllerReportsReachTheBattle) {
    HandWiredBattle b;
    b.startedSquad.Squads = {{::UnitType::Warrior, 20, 0}};
    LevelSettings level = MakeLevel({3, 3}, 2);
    BattleResults results(*b.battle);
    b.battle->Init(level);
    b.stage->OnStageCompleted.Raise(true);
    EXPECT_EQ(b.battle->CurrentStage(), 1);
    b.stage->OnStageCompleted.Raise(true);
    EXPECT_EQ(results.results, std::vector<bool>{true});
}
