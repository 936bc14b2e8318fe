/*
 * Runs the stages of a battle turn by turn. A tap on a cell starts RunTurn, which plays the
 * player's half, refills the field, judges the result, then does the same for the enemies' half.
 * _isTurnInProgress and _isStageCompleted together decide whether a tap counts. Init has to come
 * first; after a won stage, Continue moves both fields on and opens the next one to taps.
 */
#include "battle/StageController.h"

#include "battle/EnemyAttackPhase.h"
#include "battle/ObjectClicker.h"
#include "battle/PlayerAttackPhase.h"
#include "battle/TutorialController.h"
#include "battle/UnitManager.h"
#include "engine/GameObject.h"
#include "field/EnemyField.h"
#include "field/Field.h"
#include "field/FieldCell.h"
#include "field/PlayerField.h"
#include "game/Stage.h"

void StageController::OnEnable() {
    ObjectClicker::OnClick.Add([this](engine::GameObject* obj) { OnObjectClick(obj); }, this);
}

void StageController::OnDisable() {
    ObjectClicker::OnClick.Remove(static_cast<const void*>(this));
}

void StageController::Init(glm::ivec2 fieldSize, const std::vector<Stage>& stageList) {
    _isTurnInProgress = false;
    _isEnemyTurn = false;
    _isStageCompleted = false;
    _taps = 0;
    _soldiersSent = 0;

    // The first stage alone decides whether the level is a tutorial, which brings its own squad in
    // place of the usual one.
    const bool isTutorial = !stageList.empty() && stageList.front().IsTutorial();
    if (isTutorial)
        _unitManager->InitSquad(stageList.front().CustomSquad, false);
    else
        _unitManager->InitSquad();

    // One unit is asked for per cell: a 4 by 5 field asks for 20.
    std::vector<SquadUnit> units = _unitManager->PickUnits(fieldSize.x * fieldSize.y);
    _playerField->CreateField(fieldSize);
    _playerField->CreateUnits(units);
    // Needs the player's field to exist already, since the enemy fields are placed from its
    // centre.
    _enemyField->CreateFields(fieldSize, stageList, _playerField->CenterPosition());

    if (isTutorial && _tutorial) {
        _tutorial->Init(stageList.front().TutorialIterations);
        _tutorial->StartNextIteration();
    }
}

void StageController::Continue() {
    _isTurnInProgress = false;
    _isStageCompleted = false;
    // Must come before NextField, which changes the active field: the player moves onto the cells
    // of the stage just won.
    _playerField->SwitchField(_enemyField->ActiveField()->FieldCells());
    _enemyField->NextField();
    // A stage can be won by the last soldier of an exhausted reserve. The next stage
    // would then wait for a tap that can never come: it is lost at once instead.
    if (!_playerField->HasUnitsOnField()) {
        _isTurnInProgress = true;
        _isStageCompleted = true;
        OnStageCompleted.Raise(false);
    }
}

void StageController::OnObjectClick(engine::GameObject* obj) {
    if (_isStageCompleted || _isTurnInProgress || !obj) return;
    auto* cell = obj->GetComponent<FieldCell>();
    if (!cell) return;
    if (_tutorial && !_tutorial->IsCorrectClick(*cell)) return;
    if (_tutorial) _tutorial->CompleteCurrentIteration();
    // Raised before the turn starts, so a second tap cannot begin another one.
    _isTurnInProgress = true;
    _turn = RunTurn(cell);
}

engine::Task<> StageController::RunTurn(FieldCell* cell) {
    std::vector<FieldCell*> group = _playerField->FindAdjacentCells(cell);
    ++_taps;
    _soldiersSent += static_cast<long long>(group.size());
    co_await _playerAttackPhase->StartAttack(group);
    co_await _playerField->ShiftUnitsForward();
    // As many soldiers are asked for as the group sent: a group of 3 asks for 3.
    co_await ReleseUnits(static_cast<int>(group.size()));

    // Victory is judged first: clearing the enemies wins even when the squad is gone too.
    if (!_enemyField->ActiveField()->HasUnitsOnField()) {
        CompleteStage(true);
        co_return;
    }
    if (!_playerField->HasUnitsOnField()) {
        CompleteStage(false);
        co_return;
    }

    _isEnemyTurn = true;
    co_await _enemyAttackPhase->StartAttack(_enemyField->ActiveField()->GetAttackers());
    co_await _playerField->ShiftUnitsForward();
    // Losses are not known beforehand here, so the free cells are counted, after the shift has
    // settled who stands where.
    co_await ReleseUnits(static_cast<int>(_playerField->FindFreeCells().size()));
    _isEnemyTurn = false;

    if (!_playerField->HasUnitsOnField()) {
        CompleteStage(false);
        co_return;
    }

    _playerField->FitHitVolumes();
    // Reached only when both sides still have units; on the other ways out the flag stays up.
    _isTurnInProgress = false;
    if (_tutorial) _tutorial->StartNextIteration();
}

void StageController::CompleteStage(bool isVictory) {
    // The turn flag stays up: together with this one it holds off taps until Continue.
    _isStageCompleted = true;
    // Raised last, so that a listener calling Continue straight away does not have its cleared
    // flags set again.
    OnStageCompleted.Raise(isVictory);
}

engine::Task<> StageController::ReleseUnits(int unitsCount) {
    std::vector<SquadUnit> units = _unitManager->PickUnits(unitsCount);
    co_await _playerField->ReleaseUnits(std::move(units));
}
