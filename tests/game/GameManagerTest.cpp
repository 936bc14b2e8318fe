/*
 * Exercises how the game manager picks a level from the saved index, generates one past the
 * authored list, ends the game once and leaves for the map. The fixture owns the config, two
 * authored levels and a world, and MakeManager wires a manager to them and to a battle controller.
 * Tests then either call the manager or raise the battle's completion event and look at what
 * arrives in results. The events of GameManager and SceneController are static and outlive a test,
 * so handlers must be taken off again.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "battle/BattleController.h"
#include "engine/GameObject.h"
#include "engine/Preferences.h"
#include "engine/World.h"
#include "game/AllLevelsSettings.h"
#include "game/GameManager.h"
#include "game/GlobalConstants.h"
#include "game/LevelDataStorage.h"
#include "game/LevelSettings.h"
#include "game/MainConfig.h"
#include "game/SceneController.h"
#include "game/TempDataFolder.h"

namespace {

// The factory returns null because these tests read only the template's name and never spawn a
// unit from it.
engine::Template<EnemyUnit> Named(const std::string& name) {
    return engine::Template<EnemyUnit>(name, [](engine::GameObject&) -> EnemyUnit* { return nullptr; });
}

std::vector<std::string> Names(const Stage& stage) {
    std::vector<std::string> names;
    // An unset slot is written as "-" and not skipped, so a gap in the formation shows up at its
    // own position in the comparison.
    for (const auto& tpl : stage.EnemyUnits) names.push_back(tpl.IsSet() ? tpl.Name() : "-");
    return names;
}

class GameManagerTest : public ::testing::Test {
protected:
    GameManagerTest() {
        // Twelve names, e0 to e11, make the pool that a generated level draws from; the expected
        // draws depend on both this size and this order.
        for (int i = 0; i < 12; ++i) config._enemyUnitList.push_back(Named("e" + std::to_string(i)));
        authored[0].FieldSize = {3, 3};
        authored[1].FieldSize = {4, 4};
        // Holds pointers to the fixture's own levels, which lets the tests recognise an authored
        // level by its address.
        levels.Levels = {&authored[0], &authored[1]};
        // The handler is registered under this as its owner and captures the fixture. The
        // destructor removes it by the same key, or the static event would later call into a
        // destroyed fixture.
        GameManager::OnGameOver.Add([this](bool isVictory) { results.push_back(isVictory); }, this);
    }
    ~GameManagerTest() override { GameManager::OnGameOver.Remove(static_cast<const void*>(this)); }

    // Not stepped through a frame: the manager's Start would hand the level to a
    // battle that this fixture does not build.
    GameManager* MakeManager() {
        // The scope stays open until the return, so the references below are assigned while the
        // objects are still being built.
        engine::World::BuildScope scope(world);
        engine::GameObject* go = world.CreateObject("GameManager");
        battle = go->AddComponent<BattleController>();
        auto* manager = go->AddComponent<GameManager>();
        manager->_mainConfig = &config;
        manager->_allLevelsSettings = &levels;
        manager->_battleController = battle;
        return manager;
    }

    // Declared first, so it is constructed before the other members and destroyed after them; the
    // saved level lives in preferences, which the tests write and read.
    TempDataFolder data;
    engine::World world;
    MainConfig config;
    LevelSettings authored[2];
    AllLevelsSettings levels;
    BattleController* battle = nullptr;
    std::vector<bool> results;
};

}  // namespace

TEST_F(GameManagerTest, SavedIndexSelectsTheAuthoredLevel) {
    GameManager* manager = MakeManager();
    EXPECT_EQ(&manager->LoadLevel(), &authored[0]) << "nothing saved plays the first level";
    EXPECT_EQ(manager->LevelIndex(), 0);
    // LoadLevel reads the saved index on each call, so the same manager moves on to the second
    // level without being rebuilt.
    LevelDataStorage::SaveData(1);
    EXPECT_EQ(&manager->LoadLevel(), &authored[1]);
    EXPECT_EQ(manager->LevelIndex(), 1);
}

TEST_F(GameManagerTest, IndexPastTheAuthoredLevelsGeneratesTheSameLevelEveryTime) {
    // Only indexes 0 and 1 are authored, so 15 leads to a generated level, and the index also
    // serves as the seed of the draws.
    LevelDataStorage::SaveData(15);
    GameManager* manager = MakeManager();
    const LevelSettings& level = manager->LoadLevel();
    EXPECT_EQ(manager->LevelIndex(), 15);
    EXPECT_EQ(level.FieldSize, glm::ivec2(4, 4));
    EXPECT_EQ(level.TrophyUnit, nullptr);
    EXPECT_EQ(level.TrophyCount, 0);
    ASSERT_EQ(level.StageCount(), 1);
    const Stage& stage = level.Stages()[0];
    EXPECT_TRUE(stage.HasWall);
    EXPECT_FALSE(stage.IsTutorial());
    EXPECT_TRUE(stage.CustomSquad.empty());
    // Draws of seed 15 scaled to a pool of 12, worked out by hand from the raw values
    // (e.g. 1208223655 / 2147483647 * 12 = 6.75 -> 6).
    const std::vector<std::string> expected{"e6", "e2", "e3", "e9", "e11", "e8", "e7", "e11",
                                            "e9", "e9", "e4", "e2", "e11", "e3", "e5", "e4"};
    EXPECT_EQ(Names(stage), expected);

    // A second manager has to arrive at the same list from the saved index alone, so the result
    // cannot depend on draws made earlier in the process.
    GameManager* again = MakeManager();
    EXPECT_EQ(Names(again->LoadLevel().Stages()[0]), expected);
    EXPECT_NE(&again->LoadLevel(), &authored[0]);
}

TEST_F(GameManagerTest, NegativeSavedIndexPlaysTheFirstLevel) {
    // Written under the raw key, past SaveData, so that the negative number surely reaches
    // LoadLevel, which then falls back to level 0.
    engine::Preferences::SetInt(LevelDataStorage::KEY_LEVEL, -4);  // as a damaged file holds it
    GameManager* manager = MakeManager();
    EXPECT_EQ(&manager->LoadLevel(), &authored[0]);
    EXPECT_EQ(manager->LevelIndex(), 0);
}

TEST_F(GameManagerTest, EmptyEnemyPoolIsRefusedWithAClearError) {
    try {
        GameManager::CreateRandomLevel(5, {});
        // Reached only if nothing was thrown. FAIL returns from the test and throws nothing
        // itself, so the handler below sees only the generator's error.
        FAIL() << "a level was generated from nothing";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "cannot generate level 5: the enemy unit list is empty");
    }
}

TEST_F(GameManagerTest, OnlyTheFirstBattleResultEndsTheGame) {
    GameManager* manager = MakeManager();
    EXPECT_FALSE(manager->IsGameOver());
    // The first result stands: the later defeat neither reaches the listeners nor replaces the
    // victory, and a direct call to GameOver further down is ignored just the same.
    battle->OnBattleCompleted.Raise(true);
    battle->OnBattleCompleted.Raise(false);
    EXPECT_TRUE(manager->IsGameOver());
    EXPECT_EQ(results, std::vector<bool>{true});
    manager->GameOver(false);
    EXPECT_EQ(results, std::vector<bool>{true});
}

TEST_F(GameManagerTest, InactiveManagerIgnoresTheBattle) {
    GameManager* manager = MakeManager();
    // Switching the object off is enough to make the manager deaf to the battle's event, so
    // neither its state nor the listeners change.
    manager->gameObject().SetActive(false);
    battle->OnBattleCompleted.Raise(false);
    EXPECT_TRUE(results.empty());
    EXPECT_FALSE(manager->IsGameOver());
}

TEST_F(GameManagerTest, CreationAsksForSixtyFramesWithoutVsync) {
    MakeManager();
    EXPECT_EQ(world.pacing.vSyncCount, 0);
    EXPECT_EQ(world.pacing.targetFrameRate, 60);
}

TEST_F(GameManagerTest, LeavingAnnouncesItselfBeforeTheSceneCloses) {
    std::vector<std::string> events;
    for (const char* name : {GlobalConstants::SCENE_MAP, GlobalConstants::SCENE_BATTLE})
        world.RegisterScene(
            name, [&events, name](engine::World&) { events.push_back(std::string("build ") + name); });
    world.LoadSceneNow(GlobalConstants::SCENE_BATTLE);
    // Drops the "build Battle" entry of the setup, so that the list holds only what leaving
    // causes.
    events.clear();
    // These handlers refer to the local events list, so they are removed before the test returns.
    // The removal also stands ahead of the checks, which keeps it independent of their outcome.
    GameManager::OnGameLeave.Add([&] { events.push_back("leave"); }, this);
    SceneController::OnSceneClose.Add([&] { events.push_back("close"); }, this);

    GameManager::LeaveGame();
    world.Frame(1.0f / 60);

    GameManager::OnGameLeave.Remove(static_cast<const void*>(this));
    SceneController::OnSceneClose.Remove(static_cast<const void*>(this));
    EXPECT_EQ(events, (std::vector<std::string>{"leave", "close", "build Map"}));
    EXPECT_EQ(world.ActiveSceneName(), GlobalConstants::SCENE_MAP);
}
