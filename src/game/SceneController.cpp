/*
 * Raises the closing notification before it asks the current world for the next scene, so
 * listeners hear of the switch before the load is requested.
 */
#include "game/SceneController.h"

#include "engine/World.h"
#include "game/GlobalConstants.h"

namespace {

void Load(const char* sceneName) {
    SceneController::OnSceneClose.Raise();
    engine::World::Current().LoadScene(sceneName);
}

}  // namespace

void SceneController::LoadBattleScene() {
    Load(GlobalConstants::SCENE_BATTLE);
}
void SceneController::LoadSquadEditorScene() {
    Load(GlobalConstants::SCENE_SQUAD_EDITOR);
}
void SceneController::LoadMapScene() {
    Load(GlobalConstants::SCENE_MAP);
}
