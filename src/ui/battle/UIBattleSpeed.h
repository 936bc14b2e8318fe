#pragma once
#include <string>

#include "engine/Component.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// The battle's speed button (1× / 2×): speeds up everything between taps through the
// clock's time scale, and remembers the choice for later battles. It also holds the
// pause of the leave dialog, so that continuing resumes at the chosen speed. The
// result panel and every other scene run at normal speed.
class UIBattleSpeed : public engine::Component {
public:
    // Authored in the scene or template.
    engine::Button* _button = nullptr;
    engine::Text* _label = nullptr;

    int Speed() const { return _speed; }
    bool IsPaused() const { return _paused; }
    // NORMAL ↔ FAST; saved at once.
    void Toggle();
    // Game time stands still until Resume.
    void Pause();
    void Resume();

    static std::string LabelFor(int speed);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void Apply() const;
    void OnGameOver();

    int _speed = 1;
    bool _paused = false;
    bool _gameOver = false;
};
