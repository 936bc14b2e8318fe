#pragma once
#include "engine/Component.h"

class AllLevelsSettings;
class AllUnitSettings;
class SquadManager;
class StageController;
class UIGameOverPanel;
class UISquadMoney;
class UnitSettings;

// Settles a finished battle: pays the reward, records a won level, adds the trophy
// soldiers to the saved squad and opens the result panel.
class GameOverController : public engine::Component {
public:
    // Authored in the scene or template.
    const AllLevelsSettings* _allLevels = nullptr;
    UIGameOverPanel* _uiGameOverPanel = nullptr;
    UISquadMoney* _uISquadMoney = nullptr;
    // For the defeat panel's advice (optional: without them it gives none).
    const AllUnitSettings* _allUnitSettings = nullptr;
    SquadManager* _squadManager = nullptr;
    StageController* _stageController = nullptr;

    void OnGameOver(bool isVictory);
    // Pays and saves the reward; returns the amount paid.
    int SaveMoney(bool isVictory);
    void SaveLevelCompleted(int levelIndex);
    static void SaveTrophyToSquad(const UnitSettings* trophyUnit, int trophyCount);

protected:
    void OnEnable() override;
    void OnDisable() override;
};
