/*
 * Loads the squad editor scene when its button, if one is set, is clicked.
 */
#include "squad/UISquadButton.h"

#include "engine/Button.h"
#include "game/SceneController.h"

void UISquadButton::Start() {
    if (_button) _button->onClick.Add([this] { OpenSquadEditor(); }, this);
}

void UISquadButton::OpenSquadEditor() {
    SceneController::LoadSquadEditorScene();
}
