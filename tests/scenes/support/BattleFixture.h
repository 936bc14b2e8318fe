/*
 * Runs the game headless for scene tests, with nothing shared on disk between them. SetUp gives
 * each test its own copy of the content and an empty data folder, then puts the process-wide
 * services into a known state. A test next writes its levels, squad and level index, and only then
 * calls StartBattle, which loads the content, builds the world and finds the battle's objects.
 * Taps and waits go through the harness after that. TearDown undoes it all in the order the
 * dependencies require.
 */
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "analytics/AnalyticsService.h"
#include "analytics/JsonLinesAnalyticsService.h"
#include "battle/BattleController.h"
#include "battle/StageController.h"
#include "content/GameContent.h"
#include "core/Sound.h"
#include "core/Vibration.h"
#include "engine/Camera.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/SaveFile.h"
#include "engine/World.h"
#include "engine/testing/Harness.h"
#include "field/EnemyField.h"
#include "field/Field.h"
#include "field/FieldCell.h"
#include "field/PlayerField.h"
#include "game/GameManager.h"
#include "scenes/GameScenes.h"

// A battle scene on a private data folder and, when a test asks for it, a private
// copy of the content with levels of the test's own.
class BattleFixture : public ::testing::Test {
protected:
    void SetUp() override {
        static int counter = 0;
        // The process id separates test runs going on side by side, and the counter separates
        // tests within one: the third test of process 812 uses krovela-scene-812-2. Leftovers
        // under a reused id are deleted first.
        _root = std::filesystem::path(::testing::TempDir()) /
                ("krovela-scene-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(_root);
        _contentDir = _root / "content";
        _dataDir = _root / "data";
        std::filesystem::create_directories(_dataDir);
        std::filesystem::copy(std::filesystem::path(KROVELA_SOURCE_DIR) / "content", _contentDir,
                              std::filesystem::copy_options::recursive);
        engine::DataFolder::SetPath(_dataDir);
        engine::Preferences::Reset();
        engine::SaveFile::Reset();
        // The switches are process-wide: a test whose taps reached the settings panel
        // must not leave the next one silent.
        Sound::SetEnabled(true);
        Vibration::SetEnabled(true);
        AnalyticsService::SetCurrent(
            std::make_unique<JsonLinesAnalyticsService>(_dataDir / "analytics" / "events.jsonl"));
        // A fixed seed makes whatever draws from this generator repeat from run to run.
        engine::Random::Seed(1234);
        engine::Log::SetStderrEnabled(false);
    }

    void TearDown() override {
        // The world goes before the content its scenes were registered with. The folder is deleted
        // last, once the analytics service writing into it has been replaced.
        harness.reset();
        content.reset();
        AnalyticsService::SetCurrent(nullptr);
        engine::Preferences::Reset();
        engine::SaveFile::Reset();
        engine::DataFolder::Reset();
        engine::Log::SetStderrEnabled(true);
        std::filesystem::remove_all(_root);
    }

    // Replaces the authored level list with the given level files (JSON texts).
    void UseLevels(const std::vector<std::string>& levels) {
        std::string list = "{\"Levels\": [";
        for (size_t i = 0; i < levels.size(); ++i) {
            std::string name = "levels/test_" + std::to_string(i) + ".json";
            std::ofstream(_contentDir / name) << levels[i];
            // Two levels give {"Levels": ["levels/test_0.json", "levels/test_1.json"]}; the comma
            // is put before every name but the first.
            list += (i ? ", \"" : "\"") + name + "\"";
        }
        // The temporary stream closes at the end of the statement, so the file is complete before
        // StartBattle reads it.
        std::ofstream(_contentDir / "AllLevelsSettings.json") << list << "]}";
    }

    void SetSquad(const std::string& squadJson) {
        engine::Preferences::SetString("Squad", squadJson);
        engine::Preferences::Save();
    }

    void SetLevel(int index) {
        engine::Preferences::SetInt("Level", index);
        engine::Preferences::Save();
    }

    // Builds the world and loads the battle; after one frame the battle is set up.
    void StartBattle() {
        // Content is read here, so UseLevels has no effect on a battle already started.
        content = std::make_unique<GameContent>(GameScenes::LoadContent(_contentDir.string()));
        harness = std::make_unique<engine::testing::Harness>();
        GameScenes::Register(harness->world(), *content);
        harness->LoadScene("Battle");
        harness->Step(1);
        stage = World().FindObjectOfType<StageController>();
        playerField = World().FindObjectOfType<PlayerField>();
        enemyField = World().FindObjectOfType<EnemyField>();
        battle = World().FindObjectOfType<BattleController>();
        manager = World().FindObjectOfType<GameManager>();
        ASSERT_TRUE(stage && playerField && enemyField && battle && manager);
    }

    // Needs a harness, made by StartBattle or by the test itself.
    engine::World& World() { return harness->world(); }

    FieldCell* PlayerCell(int x, int y) { return playerField->GetCellByPosition(glm::ivec2(x, y)); }

    // A tap at the cell's place on screen, through the pointer and the tap picking.
    void TapCell(FieldCell* cell) { harness->TapAt(CellPoint(cell)); }
    glm::vec2 CellPoint(FieldCell* cell) {
        return glm::vec2(engine::Camera::Main()->WorldToScreenPoint(cell->TapPoint()));
    }

    bool WaitForTurnEnd(int maxFrames = 1200) {
        // A completed stage ends the wait too, even if its turn still counts as in progress.
        return harness->StepUntil([&] { return !stage->IsTurnInProgress() || stage->IsStageCompleted(); },
                                  maxFrames);
    }

    // Declared before the harness so that, with members destroyed in reverse order, it also
    // outlives the world without TearDown.
    std::unique_ptr<GameContent> content;
    std::unique_ptr<engine::testing::Harness> harness;
    // These pointers own nothing: the world holds the objects. They stay null in tests that load a
    // scene without StartBattle, so PlayerCell and WaitForTurnEnd cannot be used there.
    StageController* stage = nullptr;
    PlayerField* playerField = nullptr;
    EnemyField* enemyField = nullptr;
    BattleController* battle = nullptr;
    GameManager* manager = nullptr;

    const std::filesystem::path& ContentDir() const { return _contentDir; }
    const std::filesystem::path& DataDir() const { return _dataDir; }

private:
    std::filesystem::path _root, _contentDir, _dataDir;
};
