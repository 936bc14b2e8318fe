#pragma once

namespace engine {
class GameObject;
class Button;
class Text;
}  // namespace engine
class UIBattle;
class UIStages;
class UIGameOverPanel;
class UISquadMoney;

// The battle's interface layout on a portrait phone screen: level number and stage
// markers at the top, reserve counters at the bottom, the combo message, the leave
// button and dialog, the result panel and the money display.
class BattleHud {
public:
    struct Parts {
        engine::GameObject* canvas = nullptr;
        UIBattle* battle = nullptr;
        UIStages* stages = nullptr;
        UIGameOverPanel* gameOverPanel = nullptr;
        UISquadMoney* squadMoney = nullptr;
        engine::Button* leaveButton = nullptr;
        engine::Button* speedButton = nullptr;
        // The tutorial step's line, above the reserve counters.
        engine::GameObject* tutorialHint = nullptr;
        engine::Text* tutorialHintText = nullptr;
        engine::GameObject* firstSightHint = nullptr;
        engine::Text* firstSightText = nullptr;
        engine::Button* restartButtons[2] = {nullptr, nullptr};
        engine::Button* squadEditorButtons[2] = {nullptr, nullptr};
    };
    static Parts Build();
};
