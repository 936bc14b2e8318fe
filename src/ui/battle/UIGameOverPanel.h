#pragma once
#include "engine/Component.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine
struct DefeatAdvice;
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
    // The defeat dialog's line of advice and the box it sits in; hidden when there is none.
    engine::Text* _defeatAdvice = nullptr;
    engine::GameObject* _defeatAdvicePanel = nullptr;

    void ShowVictory(const UnitSettings* trophyUnit, int trophyCount, int money);
    void ShowDefeat(int money, const DefeatAdvice* advice = nullptr);
    // The two result buttons.
    void RestartBattle();
    void QuitToSquadEditor();

private:
    void ShowOverlay();
    void ShowMoney(int money, engine::Text* textMoney);
};
