#pragma once
#include "engine/Notification.h"

// Switches between the three scenes; every switch first announces that the scene is closing.
class SceneController {
public:
    static inline engine::Notification<> OnSceneClose;

    static void LoadBattleScene();
    static void LoadSquadEditorScene();
    static void LoadMapScene();
};
