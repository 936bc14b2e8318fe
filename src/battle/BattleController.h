#pragma once
#include <glm/vec2.hpp>

#include "engine/Component.h"
#include "engine/Notification.h"
#include "engine/Ref.h"

namespace engine {
class Camera;
}
class LevelSettings;
class UIStages;
class StageController;
class EnvironmentRandomizer;

// Turns a level into a sequence of stages and reports the end of the battle.
class BattleController : public engine::Component {
public:
    engine::Notification<bool> OnBattleCompleted;

    // Authored in the scene or template.
    engine::Camera* _camera = nullptr;
    UIStages* _uiStages = nullptr;
    StageController* _stageController = nullptr;
    EnvironmentRandomizer* _environmentRandomizer = nullptr;

    const LevelSettings* CurrentLevel() const { return _currentLevel; }
    int CurrentStage() const { return _currentStage; }

    // Once, before the scene's first frame.
    void Init(const LevelSettings& level);
    void OnStageCompleted(bool isVictory);
    void StartNextStage();
    void ScaleCameraProjection(glm::ivec2 fieldSize);
    void MoveCamera(int index);
    // The camera z that centres the view of stage index between its two grids.
    float CameraTargetZ(int index) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The controller subscribed to, so that unsubscribing never reaches one already gone.
    engine::Ref<StageController> _subscribedStage;
    const LevelSettings* _currentLevel = nullptr;
    int _currentStage = 0;
};
