#pragma once
#include "engine/Component.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
}  // namespace engine
class AllLevelsSettings;

// A developer panel: money on demand and skipping the level. Before the first frame
// it hides itself and switches off its own show/hide button, so players never see it.
class Cheats : public engine::Component {
public:
    static constexpr int MONEY_GIFT = 1000;

    // Authored in the scene or template.
    const AllLevelsSettings* _allLevels = nullptr;
    engine::GameObject* _panel = nullptr;
    engine::CanvasGroup* _canvasGroupButtonHide = nullptr;
    engine::Button* _buttonHide = nullptr;
    engine::Button* _buttonMoney = nullptr;
    engine::Button* _buttonOpenArena = nullptr;

    bool IsVisible() const;
    void SetVisibility(bool isVisible);
    void ToggleVisibility();
    // Unsaved: the gift is saved with the next money save of the scene.
    void GiveMoney();
    // Counts the current level as won (trophy included, no money) and loads the next battle.
    void OpenNextLevel();

protected:
    void Start() override;
};
