#pragma once
#include <glm/vec2.hpp>
#include <vector>

#include "engine/Component.h"
#include "engine/Notification.h"
#include "engine/Task.h"

namespace engine {
class GameObject;
}
class UnitManager;
class PlayerField;
class EnemyField;
class PlayerAttackPhase;
class EnemyAttackPhase;
class TutorialController;
class Stage;
class FieldCell;

// Runs the turns of the battle: one accepted tap on a soldier becomes one whole
// turn (the group attacks, ranks close, the reserve refills, the enemies strike back,
// ranks close and refill again). Taps that arrive during a turn are dropped.
class StageController : public engine::Component {
public:
    engine::Notification<bool> OnStageCompleted;

    // Authored in the scene or template.
    UnitManager* _unitManager = nullptr;
    PlayerField* _playerField = nullptr;
    EnemyField* _enemyField = nullptr;
    PlayerAttackPhase* _playerAttackPhase = nullptr;
    EnemyAttackPhase* _enemyAttackPhase = nullptr;
    TutorialController* _tutorial = nullptr;

    bool IsTurnInProgress() const { return _isTurnInProgress; }
    // From the enemies' first strike until the squad is ready for the next tap.
    bool IsEnemyTurn() const { return _isEnemyTurn; }
    bool IsStageCompleted() const { return _isStageCompleted; }
    // Soldiers sent per accepted tap over the battle so far (0 before the first tap).
    double AverageGroup() const {
        return _taps > 0 ? static_cast<double>(_soldiersSent) / static_cast<double>(_taps) : 0.0;
    }

    // Squad, player field, every enemy field and the first tutorial step.
    void Init(glm::ivec2 fieldSize, const std::vector<Stage>& stageList);
    // After a won stage: the squad walks onto the cleared grid and the next field becomes active.
    void Continue();
    // The tap handler; starts a turn when the tap is accepted and returns at once.
    void OnObjectClick(engine::GameObject* obj);
    engine::Task<> ReleseUnits(int unitsCount);

    // The turn started by the last accepted tap (done when no turn ran yet).
    const engine::Task<>& CurrentTurn() const { return _turn; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Task<> RunTurn(FieldCell* cell);
    void CompleteStage(bool isVictory);

    bool _isTurnInProgress = false;
    bool _isEnemyTurn = false;
    bool _isStageCompleted = false;
    int _taps = 0;
    long long _soldiersSent = 0;
    engine::Task<> _turn;
};
