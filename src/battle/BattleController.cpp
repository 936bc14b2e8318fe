/*
 * Leads a battle through its stages. Init sets up the first stage, the camera and the stage
 * display; after that each result from the stage controller comes back through OnStageCompleted,
 * which either starts the next stage or raises OnBattleCompleted. The level is held by pointer, so
 * it must outlive the battle.
 */
#include "battle/BattleController.h"

#include <cmath>

#include "battle/StageController.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Tweens.h"
#include "field/EnvironmentRandomizer.h"
#include "game/LevelSettings.h"
#include "ui/battle/UIStages.h"

void BattleController::OnEnable() {
    if (!_stageController) return;
    _subscribedStage = _stageController;
    _stageController->OnStageCompleted.Add([this](bool isVictory) { OnStageCompleted(isVictory); }, this);
}

void BattleController::OnDisable() {
    if (StageController* stage = _subscribedStage.Get())
        stage->OnStageCompleted.Remove(static_cast<const void*>(this));
    _subscribedStage.Reset();
}

void BattleController::Init(const LevelSettings& level) {
    _currentLevel = &level;
    _currentStage = 0;
    _stageController->Init(level.FieldSize, level.Stages());
    ScaleCameraProjection(level.FieldSize);
    MoveCamera(0);
    if (_environmentRandomizer) _environmentRandomizer->Randomize(level.FieldSize, level.StageCount());
    if (_uiStages) _uiStages->Init(level.StageCount());
}

void BattleController::OnStageCompleted(bool isVictory) {
    // With three stages, wins at index 0 and 1 move on, while a win at index 2 ends the battle. A
    // defeat ends it at any index.
    if (isVictory && _currentLevel && _currentStage + 1 < _currentLevel->StageCount()) {
        StartNextStage();
        return;
    }
    OnBattleCompleted.Raise(isVictory);
}

void BattleController::StartNextStage() {
    // Advanced before Continue, which can report a defeat from inside the call.
    _currentStage += 1;
    if (_uiStages) _uiStages->SetStage(_currentStage);
    _stageController->Continue();
    MoveCamera(_currentStage);
}

void BattleController::ScaleCameraProjection(glm::ivec2 fieldSize) {
    if (!_camera) return;
    // Added to the current size, so it must run once per camera: a depth of 3 changes nothing, a
    // depth of 5 adds 2.2.
    _camera->orthographicSize += static_cast<float>(fieldSize.y - 3) * 1.1f;
}

float BattleController::CameraTargetZ(int index) const {
    const float h = static_cast<float>(_currentLevel->FieldSize.y);
    const engine::Transform& t = _camera->transform();
    const float pitch = t.EulerAngles().x;
    const float height = t.Position().y;
    const float d = height * std::tan(glm::radians(90.0f - pitch));
    // Each stage lies one field depth plus 2 further on. At depth 3 the centres are 2.5 and 7.5; a
    // camera 10 high with a pitch of 45 degrees stands 10 behind them, at -7.5 and -2.5.
    const float c = (h + 2.0f) * 0.5f + (h + 2.0f) * 0.5f * 2.0f * static_cast<float>(index);
    return c - d;
}

void BattleController::MoveCamera(int index) {
    if (!_camera || !_currentLevel) return;
    const float z = CameraTargetZ(index);
    engine::Transform& t = _camera->transform();
    if (index == 0) {
        glm::vec3 p = t.Position();
        t.SetPosition(glm::vec3(p.x, p.y, z));
    } else {
        engine::Tweens::MoveZ(t, z, 1.0f);
    }
}
