#pragma once
#include "engine/Component.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine
class UITrophyPanel;
class UnitSettings;

// The result panel: a darkening overlay, the victory or defeat dialog, the money
// earned and, after a victory, the trophy soldiers.
class UIGameOverPanel : public engine::Component {
public:
    // Authored in the scene or template.
    engine::Image* _overlay = nullptr;
    engine::GameObject* _victoryDialog = nullptr;
    engine::GameObject* _defeatDialog = nullptr;
    UITrophyPanel* _trophyPanel = nullptr;
    engine::Text* _victoryMoney = nullptr;
    engine::Text* _defeatMoney = nullptr;

    void ShowVictory(const UnitSettings* trophyUnit, int trophyCount, int money);
    void ShowDefeat(int money);
    // The two result buttons.
    void RestartBattle();
    void QuitToSquadEditor();

private:
    void ShowOverlay();
    void ShowMoney(int money, engine::Text* textMoney);
};
