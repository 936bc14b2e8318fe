/*
 * Starts a battle from the saved level index and passes on its result. Start runs Init, which
 * loads the level, hands it to the battle controller and then announces the start; the result
 * comes back to GameOver through the subscription made in OnEnable. An index without an authored
 * level gets a generated one, which this object owns.
 */
#include "game/GameManager.h"

#include <stdexcept>
#include <string>

#include "battle/BattleController.h"
#include "core/HelperMethods.h"
#include "game/AllLevelsSettings.h"
#include "game/LevelDataStorage.h"
#include "game/LevelSettings.h"
#include "game/MainConfig.h"
#include "game/SceneController.h"
#include "game/SubtractiveRandom.h"

namespace {

// Lasting empty lists, so that the getters can return a reference even when no settings are
// assigned.
const std::vector<const LevelSettings*> NO_LEVELS;
const std::vector<engine::Template<EnemyUnit>> NO_ENEMIES;

}  // namespace

const std::vector<const LevelSettings*>& GameManager::Levels() const {
    return _allLevelsSettings ? _allLevelsSettings->Levels : NO_LEVELS;
}

const std::vector<engine::Template<EnemyUnit>>& GameManager::EnemyUnitList() const {
    return _mainConfig ? _mainConfig->EnemyUnitList() : NO_ENEMIES;
}

void GameManager::Awake() {
    HelperMethods::SetVsync0_60FPS();
}

void GameManager::OnEnable() {
    // The handler is registered under this, the same key by which OnDisable removes it.
    if (_battleController)
        _battleController->OnBattleCompleted.Add([this](bool isVictory) { GameOver(isVictory); }, this);
}

void GameManager::OnDisable() {
    if (_battleController) _battleController->OnBattleCompleted.Remove(static_cast<const void*>(this));
}

void GameManager::Start() {
    Init();
}

void GameManager::Init() {
    const LevelSettings& level = LoadLevel();
    if (!_battleController) throw std::logic_error("GameManager: no battle controller is set");
    _battleController->Init(level);
    // Raised after the battle has its level; LoadLevel has already set _levelIndex.
    OnGameStart.Raise(_levelIndex);
}

const LevelSettings& GameManager::LoadLevel() {
    const int index = LevelDataStorage::LoadData();
    _levelIndex = index;
    const auto& levels = Levels();
    // LoadData never returns a negative index, so the cast keeps its value. A null entry is
    // treated like a missing one and leads to a generated level.
    if (static_cast<size_t>(index) < levels.size() && levels[static_cast<size_t>(index)])
        return *levels[static_cast<size_t>(index)];
    return CreateRandomLevel(index);
}

const LevelSettings& GameManager::CreateRandomLevel(int levelIndex) {
    // The assignment destroys the level generated before, so references from an earlier call end
    // here.
    _generatedLevel = CreateRandomLevel(levelIndex, EnemyUnitList());
    return *_generatedLevel;
}

std::unique_ptr<LevelSettings> GameManager::CreateRandomLevel(
    int levelIndex, const std::vector<engine::Template<EnemyUnit>>& enemyUnitList) {
    // Without a pool there is nothing to draw from; content loading refuses such a configuration.
    if (enemyUnitList.empty())
        throw std::logic_error("cannot generate level " + std::to_string(levelIndex) +
                               ": the enemy unit list is empty");

    auto level = std::make_unique<LevelSettings>();
    level->FieldSize = {4, 4};
    level->TrophyUnit = nullptr;
    level->TrophyCount = 0;

    Stage stage;
    stage.HasWall = true;
    const int cellCount = level->FieldSize.x * level->FieldSize.y;
    stage.EnemyUnits.reserve(static_cast<size_t>(cellCount));

    // Seeded with the level index, so replaying a level draws the same enemies as long as the pool
    // and its order are unchanged.
    SubtractiveRandom random(levelIndex);
    for (int i = 0; i < cellCount; ++i) {
        const int n = static_cast<int>(enemyUnitList.size());
        // The result indexes the list directly, so the upper bound n has to be exclusive.
        const int k = random.Next(0, n);
        stage.EnemyUnits.push_back(enemyUnitList[static_cast<size_t>(k)]);
    }
    level->Stages().push_back(std::move(stage));
    return level;
}

void GameManager::GameOver(bool isVictory) {
    // Only the first result counts; the flag is not reset, so later ones raise nothing.
    if (_isGameOver) return;
    _isGameOver = true;
    OnGameOver.Raise(isVictory);
}

void GameManager::LeaveGame() {
    OnGameLeave.Raise();
    SceneController::LoadMapScene();
}
