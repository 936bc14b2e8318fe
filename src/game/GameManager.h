#pragma once
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Notification.h"
#include "engine/Template.h"

class AllLevelsSettings;
class BattleController;
class EnemyUnit;
class LevelSettings;
class MainConfig;

// Runs one game of the battle scene: picks the level, hands it to the battle and
// announces the start and the end of the game.
class GameManager : public engine::Component {
public:
    static inline engine::Notification<int> OnGameStart;
    static inline engine::Notification<bool> OnGameOver;
    static inline engine::Notification<> OnGameLeave;

    // Authored in the scene or template.
    const MainConfig* _mainConfig = nullptr;
    const AllLevelsSettings* _allLevelsSettings = nullptr;
    BattleController* _battleController = nullptr;

    int LevelIndex() const { return _levelIndex; }
    bool IsGameOver() const { return _isGameOver; }
    const std::vector<const LevelSettings*>& Levels() const;
    const std::vector<engine::Template<EnemyUnit>>& EnemyUnitList() const;

    void Init();
    const LevelSettings& LoadLevel();
    // Builds an in-memory level for an index past the authored ones; this manager keeps it.
    const LevelSettings& CreateRandomLevel(int levelIndex);
    static std::unique_ptr<LevelSettings> CreateRandomLevel(
        int levelIndex, const std::vector<engine::Template<EnemyUnit>>& enemyUnitList);
    void GameOver(bool isVictory);
    static void LeaveGame();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    int _levelIndex = 0;
    bool _isGameOver = false;
    std::unique_ptr<LevelSettings> _generatedLevel;
};
